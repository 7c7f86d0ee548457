// GR_ARROW_GL: a line from start to end with a cone head at the end.
#include "graphics/gr_arrow_gl.h"

#include <GL/gl.h>

#include "graphics/gr_arrow_head_gl.h"

// Draws a line and a cone head that is sized once from the segment's length, then moved into place
// at each draw; a length of 10 gives a head 0.4 high with a radius of about 0.133.
GR_ARROW_GL::GR_ARROW_GL(const float start[3], const float end[3]) : GR_ORIENTED_SEGMENT(start, end) {
  const double height = 0.04 * Length();
  m_head = std::make_unique<GR_ARROW_HEAD_GL>(static_cast<float>(height),
                                              static_cast<float>(height * 0.3333333333333333));
}

void GR_ARROW_GL::Draw() {
  glPushAttrib(GL_LIGHTING_BIT);
  glPushAttrib(GL_CURRENT_BIT);
  glDisable(GL_LIGHTING);
  glColor4f(m_color[0], m_color[1], m_color[2], m_color[3]);
  glLineWidth(static_cast<GLfloat>(m_width));
  glBegin(GL_LINES);
  glVertex3fv(m_start);
  glVertex3fv(m_end);
  glEnd();
  m_head->SetColor(m_color);
  glPushMatrix();
  // The cone is turned about its own origin first and translated last, although the calls read the
  // other way, so its base centre lands on m_end.
  glTranslatef(m_end[0], m_end[1], m_end[2]);
  glRotatef(m_rotationAngle, m_rotationAxis[0], m_rotationAxis[1], m_rotationAxis[2]);
  m_head->Draw();
  glPopMatrix();
  glPopAttrib();
  glPopAttrib();
}
