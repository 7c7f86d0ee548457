// GR_MATRIX_REF_TRANSFORM_GL: the slot-following transform applied on the OpenGL modelview stack.
#include "graphics/gr_matrix_ref_transform_gl.h"

#include <GL/gl.h>

#include "core/fmat44.h"

void GR_MATRIX_REF_TRANSFORM_GL::Begin() const {
  const FMAT44* matrix = GetMatrix();
  glPushMatrix();
  if (matrix) glMultMatrixf(matrix->GetData());
}

void GR_MATRIX_REF_TRANSFORM_GL::End() const { glPopMatrix(); }
