// GR_MATRIX_TRANSFORM_GL: the matrix transform applied on the OpenGL modelview stack.
#include "graphics/gr_matrix_transform_gl.h"

#include <GL/gl.h>

#include "core/fmat44.h"

void GR_MATRIX_TRANSFORM_GL::Begin() const {
  glPushMatrix();
  if (m_matrix) glMultMatrixf(m_matrix->GetData());
}

void GR_MATRIX_TRANSFORM_GL::End() const { glPopMatrix(); }
