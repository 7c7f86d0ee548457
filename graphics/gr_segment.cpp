// GR_SEGMENT: a coloured line segment between two points.
#include "graphics/gr_segment.h"

#include <cmath>

// Copies two end points and works out length and direction from them on each call, with nothing
// cached.
GR_SEGMENT::GR_SEGMENT(const float start[3], const float end[3]) {
  for (int i = 0; i < 3; ++i) {
    m_start[i] = start[i];
    m_end[i] = end[i];
  }
}

double GR_SEGMENT::Length() const {
  // The cast precedes the subtraction, so the difference itself is double; (0, 0, 0) to (3, 4, 0)
  // gives sqrt(9 + 16) = 5.
  const double dx = double(m_end[0]) - m_start[0];
  const double dy = double(m_end[1]) - m_start[1];
  const double dz = double(m_end[2]) - m_start[2];
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Not normalised; equal ends give the zero vector.
void GR_SEGMENT::Direction(float out[3]) const {
  for (int i = 0; i < 3; ++i) out[i] = m_end[i] - m_start[i];
}

void GR_SEGMENT::SetColor(float r, float g, float b, float a) {
  m_color[0] = r;
  m_color[1] = g;
  m_color[2] = b;
  m_color[3] = a;
}
