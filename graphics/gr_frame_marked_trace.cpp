// GR_FRAME_MARKED_TRACE: the path of a point up to the shown frame with a red dot at its end.
#include "graphics/gr_frame_marked_trace.h"

#include <GL/gl.h>

GR_FRAME_MARKED_TRACE::GR_FRAME_MARKED_TRACE(const STRING& name) : GR_FRAME_PATH(name) {
  const float yellow[4] = {1.0f, 1.0f, 0.0f, 1.0f};
  SetColor(yellow);
}

void GR_FRAME_MARKED_TRACE::Draw(int frame) {
  if (!IsVisible()) return;
  const int end = EndIndex(frame, GetPointCount() - 1);
  if (end < 0) return;
  glPushAttrib(GL_POINT_BIT);
  glLineWidth(m_width);
  glColor4fv(m_color);
  glBegin(GL_LINE_STRIP);
  for (int i = StartIndex(); i <= end; ++i) {
    const FVECTOR3& p = m_points[std::size_t(i)];
    glVertex3f(p.x, p.y, p.z);
  }
  glEnd();
  const FVECTOR3& mark = m_points[std::size_t(end)];
  glColor4f(1.0f, 0.0f, 0.0f, 1.0f);
  glPointSize(2.5f);
  glBegin(GL_POINTS);
  glVertex3f(mark.x, mark.y, mark.z);
  glEnd();
  glPopAttrib();
}
