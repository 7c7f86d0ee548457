// DRA_RECTANGLE: a sketch rectangle outline with the start and end points as opposite corners.
#include "graphics/sketch/dra_rectangle.h"

#include <GL/gl.h>

// Outlines the box between the two points: each axis is sorted before mapping, so start (30, 10)
// and end (10, 40) give topLeft (10, 10) and bottomRight (30, 40). If either corner cannot be
// mapped, nothing is drawn.
void DRA_RECTANGLE::Draw() {
  const float topLeft[2] = {m_start[0] < m_end[0] ? m_start[0] : m_end[0],
                            m_start[1] < m_end[1] ? m_start[1] : m_end[1]};
  const float bottomRight[2] = {m_start[0] < m_end[0] ? m_end[0] : m_start[0],
                                m_start[1] < m_end[1] ? m_end[1] : m_start[1]};
  float left, top, right, bottom;
  if (!MapPoint(topLeft, left, top) || !MapPoint(bottomRight, right, bottom)) return;
  glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
  glLineWidth(m_width);
  glBegin(GL_QUADS);
  glColor3f(m_color[0], m_color[1], m_color[2]);
  glVertex2f(left, top);
  glVertex2f(left, bottom);
  glVertex2f(right, bottom);
  glVertex2f(right, top);
  glEnd();
}
