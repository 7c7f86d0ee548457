// DR_ENTITY2D: one 2D sketch stroke over a view, its points in window pixels.
#include "graphics/sketch/dr_entity2d.h"

#include <GL/gl.h>

#include <cmath>

// Gives sketch entities their number, name, colour and window size, and maps window pixels to
// drawing coordinates for the derived kinds that supply Draw.
int g_drEntityCounter = 1;

DR_ENTITY2D::DR_ENTITY2D() : m_pickId(g_drEntityCounter) {
  m_name.Format("DR_ENTITY2D%d", g_drEntityCounter);
  // Advanced last, so the pick id and the name carry the same number.
  ++g_drEntityCounter;
}

void DR_ENTITY2D::SetWindowSize(const float* size) {
  if (size == nullptr) return;
  m_windowSize[0] = size[0];
  m_windowSize[1] = size[1];
}

void DR_ENTITY2D::DrawForPick() {
  // OpenGL needs a name already on the selection stack to replace.
  glLoadName(GLuint(m_pickId));
  Draw();
}

const float* DR_ENTITY2D::GetDescription(STRING* typeName, int* count, float* color, float* width,
                                         float* windowSize) const {
  if (typeName) *typeName = GetTypeName();
  if (count) GetPointCount(count);
  if (color) {
    for (int i = 0; i < 3; ++i) color[i] = m_color[i];
  }
  if (width) *width = m_width;
  if (windowSize) {
    windowSize[0] = m_windowSize[0];
    windowSize[1] = m_windowSize[1];
  }
  return m_windowSize;
}

void DR_ENTITY2D::SetColor(float r, float g, float b) {
  m_color[0] = r;
  m_color[1] = g;
  m_color[2] = b;
}

// X = 2x / W - 1, Y = 1 - 2y / H, in double precision.
bool DR_ENTITY2D::MapPoint(const float* point, float& x, float& y) const {
  const double w = m_windowSize[0], h = m_windowSize[1];
  // Written as negated comparisons so that NaN is refused too.
  if (!(w > 0.0) || !(h > 0.0) || !std::isfinite(w) || !std::isfinite(h)) return false;
  // In an 800 by 400 window, the point (600, 100) maps to (0.5, 0.5).
  x = float(2.0 * point[0] / w - 1.0);
  y = float(1.0 - 2.0 * point[1] / h);
  return true;
}
