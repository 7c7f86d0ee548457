// GR_ORIENTED_SEGMENT: a segment that carries the rotation turning +z onto its direction.
#pragma once

#include <memory>

#include "graphics/gr_arrow_head.h"
#include "graphics/gr_segment.h"

// The rotation (axis, angle in degrees) turns +z onto end - start, so a head
// built along +z can be drawn at the end point. For a direction along the z
// axis the axis is (1, 0, 0), with angle 0 for +z and 180 for -z; a segment of
// zero length gets angle 0. Owns its head.
class GR_ORIENTED_SEGMENT : public GR_SEGMENT {
 public:
  GR_ORIENTED_SEGMENT(const float start[3], const float end[3]);

  const float* GetRotationAxis() const { return m_rotationAxis; }
  float GetRotationAngle() const { return m_rotationAngle; }
  GR_ARROW_HEAD* GetHead() const { return m_head.get(); }

 protected:
  std::unique_ptr<GR_ARROW_HEAD> m_head;
  float m_rotationAxis[3];
  float m_rotationAngle;
};
