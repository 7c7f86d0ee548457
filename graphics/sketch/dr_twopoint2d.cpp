// DR_TWOPOINT2D: a sketch entity given by a start and an end point (lines, rectangles, ellipses).
#include "graphics/sketch/dr_twopoint2d.h"

void DR_TWOPOINT2D::SetStartPoint(const float* point) {
  if (point == nullptr) return;
  m_start[0] = point[0];
  m_start[1] = point[1];
}

void DR_TWOPOINT2D::SetEndPoint(const float* point) {
  if (point == nullptr) return;
  m_end[0] = point[0];
  m_end[1] = point[1];
}

void DR_TWOPOINT2D::GetPointCount(int* count) const {
  if (count) *count = 2;
}

int DR_TWOPOINT2D::GetPoints(int capacity, float* out) const {
  if (out == nullptr) return 0;
  const float* points[2] = {m_start, m_end};
  int written = 0;
  for (; written < 2 && 2 * (written + 1) <= capacity; ++written) {
    out[2 * written] = points[written][0];
    out[2 * written + 1] = points[written][1];
  }
  return written;
}
