// GR_SEGMENT: a coloured line segment between two points.
#pragma once

// Points are floats in the caller's modelview frame; colour r, g, b, a in 0..1
// (yellow by default); width in pixels.
class GR_SEGMENT {
 public:
  GR_SEGMENT(const float start[3], const float end[3]);
  virtual ~GR_SEGMENT() = default;

  virtual void Draw() = 0;

  // |end - start|, computed in double precision.
  double Length() const;
  // end - start.
  void Direction(float out[3]) const;

  const float* GetStart() const { return m_start; }
  const float* GetEnd() const { return m_end; }
  int GetWidth() const { return m_width; }
  void SetWidth(int width) { m_width = width; }
  const float* GetColor() const { return m_color; }
  void SetColor(float r, float g, float b, float a);

 protected:
  float m_start[3];
  float m_end[3];
  int m_width = 1;
  float m_color[4] = {1.0f, 1.0f, 0.0f, 1.0f};
};
