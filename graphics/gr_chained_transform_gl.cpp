// GR_CHAINED_TRANSFORM_GL: the chained transform applied on the OpenGL modelview stack.
#include "graphics/gr_chained_transform_gl.h"

#include <GL/gl.h>

#include "core/fmat44.h"

void GR_CHAINED_TRANSFORM_GL::Begin() const {
  if (m_parent) m_parent->Begin();
  glPushMatrix();
  glMultMatrixf(m_matrix->GetData());
}

void GR_CHAINED_TRANSFORM_GL::End() const {
  glPopMatrix();
  if (m_parent) m_parent->End();
}
