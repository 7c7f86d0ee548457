// GR_BOX_OUTLINE: the twelve edges of an axis-aligned box.
#include "graphics/gr_box_outline.h"

GR_BOX_OUTLINE::GR_BOX_OUTLINE(const float min[3], const float max[3]) {
  // Which of min (0) or max (1) each corner takes on x, y and z.
  static constexpr int kPick[8][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1},
                                      {1, 1, 0}, {1, 0, 1}, {0, 1, 1}, {1, 1, 1}};
  for (int c = 0; c < 8; ++c) {
    for (int a = 0; a < 3; ++a) m_corners[c][a] = kPick[c][a] ? max[a] : min[a];
  }
}

void GR_BOX_OUTLINE::SetColor(float r, float g, float b) {
  m_color[0] = r;
  m_color[1] = g;
  m_color[2] = b;
}
