// GR_MATRIX_TRANSFORM: a transform that applies a matrix owned by someone else.
#pragma once

#include "graphics/gr_transform.h"

// Holds the matrix by pointer and reads it at every use; never deletes it.
class GR_MATRIX_TRANSFORM : public GR_TRANSFORM {
 public:
  explicit GR_MATRIX_TRANSFORM(FMAT44* matrix) : m_matrix(matrix) {}

  FMAT44* GetMatrix() const override { return m_matrix; }
  void SetMatrix(FMAT44* matrix) override { m_matrix = matrix; }

 protected:
  FMAT44* m_matrix;
};
