// GR_FRAME_RIBBON: the translucent band swept by two moving points up to the shown frame.
#include "graphics/gr_frame_ribbon.h"

#include <GL/gl.h>

// Fills the strip between the paths m_a and m_b with one quad per pair of neighbouring frames,
// blended additively so that overlapping quads brighten.
GR_FRAME_RIBBON::GR_FRAME_RIBBON(const STRING& name) : GR_FRAME_PATH2(name) {
  const float red[4] = {1.0f, 0.0f, 0.0f, 0.5f};
  SetColor(red);
}

void GR_FRAME_RIBBON::Draw(int frame) {
  if (!IsVisible()) return;
  const int start = StartIndex();
  const int end = EndIndex(frame, GetPointCount() - 1);
  if (end - start < 1) return;
  glPushAttrib(GL_COLOR_BUFFER_BIT);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  glColor4fv(m_color);
  glLineWidth(m_width);
  glBegin(GL_QUADS);
  for (int i = start; i < end; ++i) {
    // Going out along b and back along a walks round the outline; a[i], b[i], a[i+1], b[i+1] would
    // cross its sides.
    const FVECTOR3* corners[4] = {&m_a[std::size_t(i)], &m_b[std::size_t(i)], &m_b[std::size_t(i) + 1],
                                  &m_a[std::size_t(i) + 1]};
    for (const FVECTOR3* p : corners) glVertex3f(p->x, p->y, p->z);
  }
  glEnd();
  glPopAttrib();
}
