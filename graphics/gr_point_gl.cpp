// GR_POINT_GL: the marker point drawn as one OpenGL point.
#include "graphics/gr_point_gl.h"

#include <GL/gl.h>

void GR_POINT_GL::Draw() const {
  glPointSize(static_cast<GLfloat>(m_size));
  glBegin(GL_POINTS);
  glVertex3fv(m_position);
  glEnd();
}
