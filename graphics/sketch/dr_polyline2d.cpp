// DR_POLYLINE2D: a sketch entity made of a growing list of points (freehand strokes).
#include "graphics/sketch/dr_polyline2d.h"

void DR_POLYLINE2D::AddPoint(const float* point) {
  if (point) m_points.push_back({point[0], point[1]});
}

void DR_POLYLINE2D::GetPointCount(int* count) const {
  if (count) *count = int(m_points.size());
}

int DR_POLYLINE2D::GetPoints(int capacity, float* out) const {
  if (out == nullptr) return 0;
  int written = 0;
  const int count = int(m_points.size());
  for (; written < count && 2 * (written + 1) <= capacity; ++written) {
    out[2 * written] = m_points[std::size_t(written)][0];
    out[2 * written + 1] = m_points[std::size_t(written)][1];
  }
  return written;
}
