// GR_FRAME_TRACE: the path of a point up to the shown frame.
#include "graphics/gr_frame_trace.h"

#include <GL/gl.h>

// Draws one point's path as a connected line from StartIndex up to and including EndIndex.
GR_FRAME_TRACE::GR_FRAME_TRACE(const STRING& name) : GR_FRAME_PATH(name) {
  const float yellow[4] = {1.0f, 1.0f, 0.0f, 1.0f};
  SetColor(yellow);
}

void GR_FRAME_TRACE::Draw(int frame) {
  if (!IsVisible()) return;
  const int start = StartIndex();
  const int end = EndIndex(frame, GetPointCount() - 1);
  // Here end is itself drawn, so equal indices pass; a strip of one vertex shows nothing.
  if (end < start) return;
  glColor4fv(m_color);
  glLineWidth(m_width);
  glBegin(GL_LINE_STRIP);
  for (int i = start; i <= end; ++i) {
    const FVECTOR3& p = m_points[std::size_t(i)];
    glVertex3f(p.x, p.y, p.z);
  }
  glEnd();
}
