// GR_FRAME_PLANE: the translucent quad that a moving segment sweeps along a fixed direction.
#include "graphics/gr_frame_plane.h"

#include <GL/gl.h>

#include <cmath>

// Keeps a fixed direction and, for a frame in range, builds a quad from that direction and the
// segment between the two points, then blends it into the scene. A null direction leaves the zero
// vector, for which nothing is drawn.
GR_FRAME_PLANE::GR_FRAME_PLANE(const STRING& name, const float direction[3]) : GR_FRAME_PATH2(name) {
  const float magenta[4] = {1.0f, 0.0f, 1.0f, 0.5f};
  SetColor(magenta);
  m_extent = 0.1f;
  if (direction) {
    for (int i = 0; i < 3; ++i) m_direction[i] = direction[i];
  }
}

void GR_FRAME_PLANE::Draw(int frame) {
  if (!IsVisible() || !FrameInRange(frame, GetPointCount())) return;
  const FVECTOR3& a = m_a[std::size_t(frame)];
  const FVECTOR3 d = m_b[std::size_t(frame)] - a;
  const FVECTOR3 s = FVECTOR3(m_direction[0], m_direction[1], m_direction[2]) * m_width;
  const float e = m_extent;
  const float k = 1.0f + 2.0f * e;
  // Leaves the part of d square to s, scaled by |s| squared: s = (1, 0, 0) and d = (1, 1, 0) give
  // (0, 1, 0).
  FVECTOR3 c = s.Cross(d).Cross(s);
  const float cLength = c.Length();
  const float dLength = d.Length();
  // The negated comparisons also reject NaN, and this must come before the division by cLength.
  if (!(cLength > 0.0f) || !(dLength > 0.0f) || !std::isfinite(cLength)) return;
  c = c * (dLength / cLength);
  // With e = 0.1 the corner moves back 0.1 of each edge and k = 1.2 leaves 0.1 beyond the far
  // side.
  const FVECTOR3 p0 = a - (s + c) * e;
  const FVECTOR3 p1 = p0 + c * k;
  const FVECTOR3 p2 = p1 + s * k;
  const FVECTOR3 p3 = p0 + s * k;

  glPushAttrib(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  glColor4fv(m_color);
  glBegin(GL_QUADS);
  for (const FVECTOR3* p : {&p0, &p1, &p2, &p3}) glVertex3f(p->x, p->y, p->z);
  glEnd();
  glPopAttrib();
}
