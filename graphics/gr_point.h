// GR_POINT: a selectable marker point of a given pixel size.
#pragma once

// Position in the caller's current modelview frame; size in pixels; the
// colour is kept for callers (drawing does not set it: the caller sets the
// OpenGL colour). Owned by whoever creates it, usually on the stack.
class GR_POINT {
 public:
  GR_POINT() = default;
  virtual ~GR_POINT() = default;

  virtual void SetSize(int size) { m_size = size; }
  virtual int GetSize() const { return m_size; }
  virtual void SetColor(const float* rgb);
  virtual void SetColor(float r, float g, float b);
  virtual const float* GetColor() const { return m_color; }
  virtual void Draw() const = 0;

  void SetPosition(float x, float y, float z);
  const float* GetPosition() const { return m_position; }

 protected:
  float m_position[3] = {0.0f, 0.0f, 0.0f};
  int m_size = 3;
  float m_color[3] = {1.0f, 1.0f, 1.0f};
};
