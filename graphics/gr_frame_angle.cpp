// GR_FRAME_ANGLE: the translucent sector between two arms at a vertex, with an arrow along each arm.
#include "graphics/gr_frame_angle.h"

#include <GL/gl.h>

#include <cmath>

#include "core/vector3.h"
#include "graphics/gr_arrow_gl.h"

namespace {

// The arms are worked in double precision.
VECTOR3 InDouble(const FVECTOR3& a) { return {a.x, a.y, a.z}; }

// A unit vector square to the unit vector u: u crossed with the axis along
// which u is shortest.
VECTOR3 AnyPerpendicular(const VECTOR3& u) {
  const double ax = std::fabs(u.x), ay = std::fabs(u.y), az = std::fabs(u.z);
  VECTOR3 p;
  if (ax <= ay && ax <= az) {
    p = {0.0, u.z, -u.y};  // u x (1, 0, 0)
  } else if (ay <= az) {
    p = {-u.z, 0.0, u.x};  // u x (0, 1, 0)
  } else {
    p = {u.y, -u.x, 0.0};  // u x (0, 0, 1)
  }
  return p * (1.0 / Norm(p));
}

void Vertex(const FVECTOR3& p) { glVertex3f(p.x, p.y, p.z); }

}  // namespace

GR_FRAME_ANGLE::GR_FRAME_ANGLE(const STRING& name) : GR_FRAME_PATH3(name) {
  const float magenta[4] = {1.0f, 0.0f, 1.0f, 0.5f};
  SetColor(magenta);
}

int GR_FRAME_ANGLE::ArcPointCount(double theta) {
  if (theta < 0.7853981633975) return 3;
  if (theta < 1.570796326795) return 5;
  return 10;
}

void GR_FRAME_ANGLE::Draw(int frame) {
  if (!IsVisible()) return;
  const int f = EndIndex(frame, GetPointCount() - 1);
  if (f < 0) return;
  const FVECTOR3& o = m_a[std::size_t(f)];
  const FVECTOR3& p = m_b[std::size_t(f)];
  const FVECTOR3& q = m_c[std::size_t(f)];
  const VECTOR3 u = InDouble(p) - InDouble(o), v = InDouble(q) - InDouble(o);
  const double lu = Norm(u), lv = Norm(v);
  if (!(lu > 0.0) || !(lv > 0.0) || !std::isfinite(lu) || !std::isfinite(lv)) return;

  // Rounding can take the cosine of (anti)parallel arms beyond +-1.
  double cosine = Dot(u, v) / (lu * lv);
  cosine = cosine > 1.0 ? 1.0 : (cosine < -1.0 ? -1.0 : cosine);
  const double theta = std::acos(cosine);
  const int n = ArcPointCount(theta);
  // In-plane frame: e1 along u, e2 square to it towards v.
  const VECTOR3 e1 = u * (1.0 / lu);
  VECTOR3 e2 = v + e1 * -Dot(v, e1);
  const double l2 = Norm(e2);
  e2 = l2 > 1e-9 * lv ? e2 * (1.0 / l2) : AnyPerpendicular(e1);

  glPushAttrib(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_POLYGON_BIT | GL_LINE_BIT);
  glEnable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glLineWidth(m_width);
  glColor4fv(m_color);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  glBegin(GL_TRIANGLE_FAN);
  Vertex(o);
  Vertex(p);
  for (int k = 1; k <= n; ++k) {
    const double angle = k * theta / n;
    const VECTOR3 w = e1 * (lu * std::cos(angle)) + e2 * (lu * std::sin(angle));
    glVertex3f(float(o.x + w.x), float(o.y + w.y), float(o.z + w.z));
  }
  glEnd();
  glPopAttrib();

  const float origin[3] = {o.x, o.y, o.z};
  const float armP[3] = {p.x, p.y, p.z};
  const float armQ[3] = {q.x, q.y, q.z};
  GR_ARROW_GL toP(origin, armP);
  toP.Draw();
  GR_ARROW_GL toQ(origin, armQ);
  toQ.Draw();
}
