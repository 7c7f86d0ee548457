// DRA_LINE: a straight sketch line from the start point to the end point.
#include "graphics/sketch/dra_line.h"

#include <GL/gl.h>

void DRA_LINE::Draw() {
  float x0, y0, x1, y1;
  if (!MapPoint(m_start, x0, y0) || !MapPoint(m_end, x1, y1)) return;
  glLineWidth(m_width);
  glBegin(GL_LINES);
  glColor3f(m_color[0], m_color[1], m_color[2]);
  glVertex2f(x0, y0);
  glVertex2f(x1, y1);
  glEnd();
}
