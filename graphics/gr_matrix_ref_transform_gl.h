// GR_MATRIX_REF_TRANSFORM_GL: the slot-following transform applied on the OpenGL modelview stack.
#pragma once

#include "graphics/gr_matrix_ref_transform.h"

class GR_MATRIX_REF_TRANSFORM_GL : public GR_MATRIX_REF_TRANSFORM {
 public:
  using GR_MATRIX_REF_TRANSFORM::GR_MATRIX_REF_TRANSFORM;

  // Reads the slot, glPushMatrix, then glMultMatrixf with that matrix (nothing
  // to multiply while the slot is empty).
  void Begin() const override;
  void End() const override;
};
