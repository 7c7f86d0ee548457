// GR_CHAINED_TRANSFORM_GL: the chained transform applied on the OpenGL modelview stack.
#pragma once

#include "graphics/gr_chained_transform.h"

class GR_CHAINED_TRANSFORM_GL : public GR_CHAINED_TRANSFORM {
 public:
  using GR_CHAINED_TRANSFORM::GR_CHAINED_TRANSFORM;

  // The parent's Begin first (when set), then glPushMatrix and glMultMatrixf
  // with the own matrix.
  void Begin() const override;
  // glPopMatrix, then the parent's End (when set): whatever the parent
  // pushed is popped again.
  void End() const override;
};
