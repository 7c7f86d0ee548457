// GR_BOX_OUTLINE: the twelve edges of an axis-aligned box.
#pragma once

// Corners from min m and max M: c0 (m.x, m.y, m.z), c1 (M.x, m.y, m.z),
// c2 (m.x, M.y, m.z), c3 (m.x, m.y, M.z), c4 (M.x, M.y, m.z), c5 (M.x, m.y, M.z),
// c6 (m.x, M.y, M.z), c7 (M.x, M.y, M.z). Green, 1 pixel wide by default.
class GR_BOX_OUTLINE {
 public:
  GR_BOX_OUTLINE(const float min[3], const float max[3]);
  virtual ~GR_BOX_OUTLINE() = default;

  virtual void Draw() const = 0;
  virtual void Compile() = 0;

  const float* GetCorner(int i) const { return m_corners[i]; }
  float GetLineWidth() const { return m_lineWidth; }
  void SetLineWidth(float width) { m_lineWidth = width; }
  const float* GetColor() const { return m_color; }
  void SetColor(float r, float g, float b);

 protected:
  float m_corners[8][3];
  float m_lineWidth = 1.0f;
  float m_color[3] = {0.0f, 1.0f, 0.0f};
};
