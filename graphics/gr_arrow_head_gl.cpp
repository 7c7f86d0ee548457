// GR_ARROW_HEAD_GL: the arrow-head cone drawn with OpenGL.
#include "graphics/gr_arrow_head_gl.h"

#include <GL/gl.h>

// Draws the base octagon, then the sides as a fan around the apex that repeats vertex 0 to close
// the eighth side.
void GR_ARROW_HEAD_GL::Draw() const {
  glPushAttrib(GL_LIGHTING_BIT);
  glDisable(GL_LIGHTING);
  glColor4fv(m_color);
  glBegin(GL_POLYGON);
  for (int k = 7; k >= 0; --k) glVertex3fv(m_vertices[k]);
  glEnd();
  glBegin(GL_TRIANGLE_FAN);
  glVertex3fv(m_vertices[8]);
  for (int k = 0; k < 8; ++k) glVertex3fv(m_vertices[k]);
  glVertex3fv(m_vertices[0]);
  glEnd();
  glPopAttrib();
}
