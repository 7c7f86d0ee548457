// GR_POINT: a selectable marker point of a given pixel size.
#include "graphics/gr_point.h"

void GR_POINT::SetColor(const float* rgb) {
  if (rgb == nullptr) return;
  SetColor(rgb[0], rgb[1], rgb[2]);
}

void GR_POINT::SetColor(float r, float g, float b) {
  m_color[0] = r;
  m_color[1] = g;
  m_color[2] = b;
}

void GR_POINT::SetPosition(float x, float y, float z) {
  m_position[0] = x;
  m_position[1] = y;
  m_position[2] = z;
}
