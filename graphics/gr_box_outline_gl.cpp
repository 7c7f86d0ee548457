// GR_BOX_OUTLINE_GL: the box outline drawn with OpenGL lines.
#include "graphics/gr_box_outline_gl.h"

#include <GL/gl.h>

// Draws the outline vertex by vertex from the inherited corners and owns one display list id,
// where 0 means no list.
GR_BOX_OUTLINE_GL::~GR_BOX_OUTLINE_GL() {
  if (m_list != 0 && glIsList(m_list)) glDeleteLists(m_list, 1);
}

void GR_BOX_OUTLINE_GL::Draw() const {
  // The strip covers seven edges without a repeat; the five pairs in the next table add the rest,
  // making twelve.
  static constexpr int kStrip[8] = {0, 3, 5, 1, 0, 2, 4, 1};
  static constexpr int kLines[10] = {3, 6, 6, 7, 7, 5, 4, 7, 6, 2};
  glPushAttrib(GL_LIGHTING_BIT);
  glPushAttrib(GL_CURRENT_BIT);
  glDisable(GL_LIGHTING);
  glColor3fv(m_color);
  glLineWidth(m_lineWidth);
  glBegin(GL_LINE_STRIP);
  for (int c : kStrip) glVertex3fv(m_corners[c]);
  glEnd();
  glBegin(GL_LINES);
  for (int c : kLines) glVertex3fv(m_corners[c]);
  glEnd();
  glPopAttrib();
  glPopAttrib();
}

void GR_BOX_OUTLINE_GL::Compile() {
  if (m_list != 0 && glIsList(m_list)) glDeleteLists(m_list, 1);
  m_list = glGenLists(1);
  // The id stays 0 here, so the destructor has nothing to delete.
  if (m_list == 0) return;
  glNewList(m_list, GL_COMPILE);
  glEndList();
}
