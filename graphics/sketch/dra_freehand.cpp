// DRA_FREEHAND: a freehand sketch stroke through every point the mouse passed.
#include "graphics/sketch/dra_freehand.h"

#include <GL/gl.h>

void DRA_FREEHAND::Draw() {
  for (std::size_t i = 1; i < m_points.size(); ++i) {
    float x0, y0, x1, y1;
    if (!MapPoint(m_points[i - 1].data(), x0, y0) || !MapPoint(m_points[i].data(), x1, y1)) return;
    glLineWidth(m_width);
    glBegin(GL_LINES);
    glColor3f(m_color[0], m_color[1], m_color[2]);
    glVertex2f(x0, y0);
    glVertex2f(x1, y1);
    glEnd();
  }
}
