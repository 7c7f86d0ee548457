// GR_AXES: a coordinate-axes triad with coloured axes of one length.
#pragma once

// Axes x, y, z in red, green and blue from the origin of the caller's frame,
// each length long, drawn with lines of the line width; "on top" draws them
// without the depth test.
class GR_AXES {
 public:
  explicit GR_AXES(float length) : m_length(length) {}
  virtual ~GR_AXES() = default;

  virtual void Draw() const = 0;

  float GetLength() const { return m_length; }
  void SetLength(float length) { m_length = length; }
  float GetLineWidth() const { return m_lineWidth; }
  void SetLineWidth(float width) { m_lineWidth = width; }
  int GetOnTop() const { return m_onTop; }
  void SetOnTop(int onTop) { m_onTop = onTop; }
  // axis 0, 1 or 2: x, y or z; four floats r, g, b, a.
  const float* GetColor(int axis) const { return m_colors[axis]; }
  void SetColor(int axis, const float rgba[4]);

 protected:
  float m_colors[3][4] = {{1.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 1.0f, 1.0f}};
  float m_length;
  float m_lineWidth = 1.0f;
  int m_onTop = 0;
};
