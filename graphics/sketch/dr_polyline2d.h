// DR_POLYLINE2D: a sketch entity made of a growing list of points (freehand strokes).
#pragma once

#include <array>
#include <vector>

#include "graphics/sketch/dr_entity2d.h"

// Every point given, as start or end, is appended.
class DR_POLYLINE2D : public DR_ENTITY2D {
 public:
  void SetStartPoint(const float* point) override { AddPoint(point); }
  void SetEndPoint(const float* point) override { AddPoint(point); }
  void GetPointCount(int* count) const override;
  // x, y of the points in order, as many whole points as capacity floats hold.
  int GetPoints(int capacity, float* out) const override;

  // Appends a copy of the point (x, y in pixels); null is ignored.
  void AddPoint(const float* point);

 protected:
  DR_POLYLINE2D() = default;

  std::vector<std::array<float, 2>> m_points;
};
