// GR_MATRIX_TRANSFORM_GL: the matrix transform applied on the OpenGL modelview stack.
#pragma once

#include "graphics/gr_matrix_transform.h"

class GR_MATRIX_TRANSFORM_GL : public GR_MATRIX_TRANSFORM {
 public:
  using GR_MATRIX_TRANSFORM::GR_MATRIX_TRANSFORM;

  // glPushMatrix, then glMultMatrixf with the matrix (nothing to multiply
  // while no matrix is set).
  void Begin() const override;
  void End() const override;
};
