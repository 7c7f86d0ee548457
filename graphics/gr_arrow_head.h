// GR_ARROW_HEAD: an eight-sided cone standing on z = 0 with its apex on +z.
#pragma once

// Vertices 0..7 are the base points w (cos(-45 k), sin(-45 k), 0), written
// with 0.7071 for cos 45; vertex 8 is the apex (0, 0, h). A head built with a
// height or radius of 0 or below has every vertex at the origin and keeps
// height and radius 0. Colour r, g, b, a (red by default).
class GR_ARROW_HEAD {
 public:
  static constexpr int kVertexCount = 9;

  GR_ARROW_HEAD() : GR_ARROW_HEAD(2.0f, 1.0f) {}
  GR_ARROW_HEAD(float height, float radius);
  virtual ~GR_ARROW_HEAD() = default;

  virtual void Draw() const = 0;

  // Only when both are above 0: scales x and y of every vertex by the radius
  // ratio and z by the height ratio (a head that had no size is built anew).
  void Rescale(float height, float radius);
  // r, g, b; alpha unchanged. A null pointer changes nothing.
  void SetColor(const float* rgb);

  float GetHeight() const { return m_height; }
  float GetRadius() const { return m_radius; }
  const float* GetVertex(int k) const { return m_vertices[k]; }
  const float* GetColor() const { return m_color; }

 protected:
  void Build(float height, float radius);

  float m_vertices[kVertexCount][3] = {};
  float m_color[4] = {1.0f, 0.0f, 0.0f, 1.0f};
  float m_radius = 0.0f;
  float m_height = 0.0f;
};
