// GR_ORIENTED_SEGMENT: a segment that carries the rotation turning +z onto its direction.
#include "graphics/gr_oriented_segment.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kDegreesPerRadian = 57.29577951307855;
}

// axis = z x D = (-D.y, D.x, 0), angle = acos(D.z / L).
GR_ORIENTED_SEGMENT::GR_ORIENTED_SEGMENT(const float start[3], const float end[3])
    : GR_SEGMENT(start, end) {
  float d[3];
  Direction(d);
  const double length = Length();
  m_rotationAxis[0] = -d[1];
  m_rotationAxis[1] = d[0];
  m_rotationAxis[2] = 0.0f;
  if (m_rotationAxis[0] == 0.0f && m_rotationAxis[1] == 0.0f) {
    // Along the z axis the cross product vanishes: any axis in the xy plane
    // will do, and -z needs half a turn.
    m_rotationAxis[0] = 1.0f;
    m_rotationAngle = d[2] < 0.0f ? 180.0f : 0.0f;
    return;
  }
  const double cosine = std::clamp(double(d[2]) / length, -1.0, 1.0);
  m_rotationAngle = static_cast<float>(std::acos(cosine) * kDegreesPerRadian);
}
