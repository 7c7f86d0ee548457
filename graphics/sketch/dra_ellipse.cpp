// DRA_ELLIPSE: the sketch ellipse inscribed in the box of the start and end points.
#include "graphics/sketch/dra_ellipse.h"

#include <GL/gl.h>

#include <cmath>

namespace {

constexpr float kStep = 0.1f;
constexpr float kLastAngle = 9.4245f;  // three half turns

}  // namespace

void DRA_ELLIPSE::Draw() {
  float x0, y0, x1, y1;
  if (!MapPoint(m_start, x0, y0) || !MapPoint(m_end, x1, y1)) return;
  glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
  glTranslatef(x0, y0, 0.0f);
  glLineWidth(m_width);
  glBegin(GL_LINE_STRIP);
  glColor3f(m_color[0], m_color[1], m_color[2]);
  for (float t = 0.0f; t <= kLastAngle; t += kStep) {
    glVertex2f(float((std::cos(t) + 1.0f) * (x1 - x0) * 0.5f), float((std::sin(t) + 1.0f) * (y1 - y0) * 0.5f));
  }
  glEnd();
  glTranslatef(-x0, -y0, 0.0f);
}
