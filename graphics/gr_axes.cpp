// GR_AXES: a coordinate-axes triad with coloured axes of one length.
#include "graphics/gr_axes.h"

void GR_AXES::SetColor(int axis, const float rgba[4]) {
  for (int i = 0; i < 4; ++i) m_colors[axis][i] = rgba[i];
}
