// DR_TWOPOINT2D: a sketch entity given by a start and an end point (lines, rectangles, ellipses).
#pragma once

#include "graphics/sketch/dr_entity2d.h"

class DR_TWOPOINT2D : public DR_ENTITY2D {
 public:
  void SetStartPoint(const float* point) override;
  void SetEndPoint(const float* point) override;
  // 2.
  void GetPointCount(int* count) const override;
  // start x, start y, end x, end y, as far as capacity floats hold whole points.
  int GetPoints(int capacity, float* out) const override;

  const float* GetStartPoint() const { return m_start; }
  const float* GetEndPoint() const { return m_end; }

 protected:
  DR_TWOPOINT2D() = default;

  float m_start[2] = {0.0f, 0.0f};
  float m_end[2] = {0.0f, 0.0f};
};
