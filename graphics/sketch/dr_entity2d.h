// DR_ENTITY2D: one 2D sketch stroke over a view, its points in window pixels.
#pragma once

#include "core/str.h"

// Program-wide counter of sketch entities: each construction takes its
// value for the pick id and the name "DR_ENTITY2D%d", then advances it (the
// first entity of a run is DR_ENTITY2D1 with pick id 1).
extern int g_drEntityCounter;

// Points are window pixels (origin top left, y downwards) against the
// window size of the stroke, which the entity keeps: a point (x, y) is
// drawn at X = 2x / W - 1, Y = 1 - 2y / H in the -1..1 square of its
// scene. An entity without a positive window size draws nothing. Colour r,
// g, b (white) and line width in pixels (0.5) are the entity's own. Owned by
// its sketch scene; drawing runs inside the scene's Draw.
class DR_ENTITY2D {
 public:
  DR_ENTITY2D(const DR_ENTITY2D&) = delete;
  DR_ENTITY2D& operator=(const DR_ENTITY2D&) = delete;
  virtual ~DR_ENTITY2D() = default;

  // Two-point kinds set their first or second point; strokes append the
  // point each time. point: x, y in pixels.
  virtual void SetStartPoint(const float* point) = 0;
  virtual void SetEndPoint(const float* point) = 0;
  // width, height in pixels.
  virtual void SetWindowSize(const float* size);
  virtual void Draw() = 0;
  // Loads the pick id as the OpenGL selection name, then Draw.
  virtual void DrawForPick();
  virtual STRING GetTypeName() const = 0;
  virtual void GetPointCount(int* count) const = 0;
  // Writes x, y of each point in order, as many whole points as capacity
  // floats hold; answers the number of points written.
  virtual int GetPoints(int capacity, float* out) const = 0;
  // Copies the type name, point count, colour (3 floats), width and window
  // size (2 floats) to the outputs that are not null; answers the entity's
  // own window size.
  virtual const float* GetDescription(STRING* typeName, int* count, float* color, float* width,
                                      float* windowSize) const;

  void SetWidth(float width) { m_width = width; }
  void SetColor(float r, float g, float b);
  int GetPickId() const { return m_pickId; }
  const STRING& GetName() const { return m_name; }
  const float* GetColor() const { return m_color; }
  float GetWidth() const { return m_width; }
  const float* GetWindowSize() const { return m_windowSize; }

 protected:
  DR_ENTITY2D();

  // The point's place in the -1..1 square; false without a positive window size.
  bool MapPoint(const float* point, float& x, float& y) const;

  int m_pickId;
  STRING m_name;
  float m_color[3] = {1.0f, 1.0f, 1.0f};
  float m_width = 0.5f;
  float m_windowSize[2] = {0.0f, 0.0f};
};
