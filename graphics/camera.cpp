// CAMERA: eye, target and up of a scene's viewer, its mouse moves, projection and constraint.
#include "graphics/camera.h"

#include <cmath>

#include "graphics/gr_chained_transform.h"
#include "graphics/light.h"

namespace {

// The program's own degree factors: turns take pi as 3.1416, the extents'
// half angle pi as 3.141592, the fit's half angle pi as 3.1415926535.
constexpr double kTurnPerDegree = 0.017453333333333335;
constexpr double kExtentHalfAnglePerDegree = 0.008726644444444445;
constexpr double kFitHalfAnglePerDegree = 0.008726646259722222;

// Below this a length counts as zero for the view matrix and the moves.
constexpr float kTiny = 1e-30f;
// Below this the constraint's points count as degenerate.
constexpr float kConstraintTiny = 1e-7f;

// Rodrigues: p turned about direction k by angle radians, right-handed:
// p' = p cos a + (k x p) sin a + k (k . p)(1 - cos a), k normalised first.
// A zero direction turns nothing (p is returned as it is).
FVECTOR3 TurnAbout(const FVECTOR3& p, const FVECTOR3& axis, double angle) {
  const float length = axis.Length();
  if (!(length > kTiny)) return p;
  const FVECTOR3 k = axis / length;
  const float c = float(std::cos(angle));
  const float s = float(std::sin(angle));
  return p * c + k.Cross(p) * s + k * (k.Dot(p) * (1.0f - c));
}

FVECTOR3 ToLocal(const FMAT44& m, const FVECTOR3& p) {
  FVECTOR3 q = p;
  m.TransformPoint(q.x, q.y, q.z);
  return q;
}

}  // namespace

int CAMERA::s_counter = 0;

CAMERA::CAMERA(const STRING& name, LIGHT* light) {
  ++s_counter;
  if (name.GetLength() == 0) {
    m_name.Format("%s%d", "CAMERA", s_counter);
  } else {
    m_name = name;
  }
  m_light = light;
  if (m_light) m_light->AddRef();
}

CAMERA::~CAMERA() {
  m_view.reset();
  if (m_light) m_light->Release();
}

void CAMERA::SetStandardView(int view) {
  struct PLACEMENT {
    FVECTOR3 eye;
    FVECTOR3 up;
  };
  static const PLACEMENT kViews[6] = {
      {{1, 0, 0}, {0, 0, 1}},  {{0, 1, 0}, {0, 0, 1}},  {{0, 0, 1}, {0, 1, 0}},
      {{-1, 0, 0}, {0, 0, 1}}, {{0, -1, 0}, {0, 0, 1}}, {{0, 0, -1}, {0, 1, 0}},
  };
  if (view == 6) return;
  m_target = FVECTOR3();
  if (view >= 0 && view < 6) {
    m_eye = kViews[view].eye;
    m_up = kViews[view].up;
  } else {
    m_eye = FVECTOR3();
    m_up = FVECTOR3();
  }
  m_changed = 1;
}

void CAMERA::SetSceneBox(const FVECTOR3& min, const FVECTOR3& max) {
  m_sceneCentre = (min + max) * 0.5f;
  m_sceneRadius = (max - min).Length() * 0.5f;
  if (!m_constrained) UpdateClipPlanes(2.0f * m_sceneRadius);
}

// distance = R / sin(45 deg / 2): the sphere touches the 45 degree cone.
void CAMERA::FitView() {
  Translate(m_sceneCentre - m_target);
  m_fov = 45.0f;
  SetDistance(float(m_sceneRadius / std::sin(45.0 * kFitHalfAnglePerDegree)));
  if (!m_constrained) UpdateClipPlanes(2.0f * m_sceneRadius);
  m_changed = 1;
}

void CAMERA::Pan(float dx, float dy) {
  m_changed = 1;
  const FVECTOR3 d = m_target - m_eye;
  const FVECTOR3 side = m_up.Cross(d);
  UpdateExtents();
  // A zero side (up along d) or a zero up moves nothing along that axis.
  const float sideLength = side.Length();
  const float upLength = m_up.Length();
  const float a = sideLength > kTiny ? dx / sideLength * (m_right - m_left) * 0.25f : 0.0f;
  const float b = upLength > kTiny ? dy / upLength * (m_top - m_bottom) * 0.25f : 0.0f;
  const FVECTOR3 move = side * a + m_up * b;
  if (!m_constrained) {
    m_target += move;
    m_eye += move;
    UpdateClipPlanes(2.0f * m_sceneRadius);
  } else if (IsInside(m_eye + move) && IsInside(m_target + move)) {
    m_target += move;
    m_eye += move;
  }
  if (m_projection != kPerspective) UpdateExtents();
}

void CAMERA::Orbit(float yaw, float pitch) {
  m_changed = 1;
  FVECTOR3 d = TurnAbout(m_target - m_eye, m_up, -yaw * kTurnPerDegree);
  const FVECTOR3 side = m_up.Cross(d);
  d = TurnAbout(d, side, pitch * kTurnPerDegree);
  const FVECTOR3 up = TurnAbout(m_up, side, pitch * kTurnPerDegree);
  const FVECTOR3 eye = m_target - d;
  if (!m_constrained) {
    m_eye = eye;
    m_up = up;
    UpdateClipPlanes(2.0f * m_sceneRadius);
  } else if (IsInside(eye)) {
    m_eye = eye;
    m_up = up;
  }
  if (m_projection != kPerspective) UpdateExtents();
}

void CAMERA::Roll(float angle) {
  m_changed = 1;
  m_up = TurnAbout(m_up, m_target - m_eye, angle * kTurnPerDegree);
  if (m_projection != kPerspective) UpdateExtents();
}

void CAMERA::Zoom(float delta) {
  m_fov += delta;
  if (m_fov > m_fovMax) m_fov = m_fovMax;
  if (m_fov < m_fovMin) m_fov = m_fovMin;
  m_changed = 1;
}

void CAMERA::SetDistance(float distance) {
  const FVECTOR3 back = m_eye - m_target;
  const float length = back.Length();
  // With the eye on the target there is no direction to move along.
  if (length > kTiny) {
    const FVECTOR3 wanted = m_target + back * (distance / length);
    if (!m_constrained || IsInside(wanted)) {
      m_eye = wanted;
    } else {
      // The eye stops where the line of sight leaves the cylinder: on its
      // side, or on an end (a view along the axis, as from overhead).
      FVECTOR3 onSide;
      if (ClipToConstraint(m_target, wanted, onSide) || ClipToConstraintEnds(m_target, wanted, onSide))
        m_eye = onSide;
    }
  }
  m_changed = 1;
  if (m_projection != kPerspective) UpdateExtents();
}

void CAMERA::Translate(const FVECTOR3& delta) {
  if (!m_constrained) {
    m_target += delta;
    m_eye += delta;
    return;
  }
  const FVECTOR3 target = m_target + delta;
  const FVECTOR3 eye = m_eye + delta;
  if (!IsInside(target)) return;
  if (IsInside(eye)) {
    m_target = target;
    m_eye = eye;
    return;
  }
  FVECTOR3 onSide;
  if (ClipToConstraint(target, eye, onSide)) {
    m_target = target;
    m_eye = onSide;
  }
}

bool CAMERA::SetConstraint(const FVECTOR3& a, const FVECTOR3& b, const FVECTOR3& c, float distance) {
  const FVECTOR3 rim = c - a;
  const FVECTOR3 axis = b - a;
  FVECTOR3 n = rim.Cross(axis);
  if (n.Length() < kConstraintTiny || rim.Length() < kConstraintTiny || axis.Length() < kConstraintTiny) return false;
  m_constraintRadius = (a - c).Length();
  m_constraintHeight = axis.Length();

  // Local x along n, local y towards c, local z along the axis, origin a.
  FVECTOR3 x = n, y = rim, z = axis;
  x.Normalize();
  y.Normalize();
  z.Normalize();
  m_constraintFrame.Set(x.x, x.y, x.z, y.x, y.y, y.z, z.x, z.y, z.z, a.x, a.y, a.z);
  m_constraintInverse = m_constraintFrame;
  m_constraintInverse.InvertTranslation();
  m_constraintInverse.TransposeRotation();

  m_constrained = 1;
  UpdateClipPlanes(2.0f * distance);
  FitView();
  return true;
}

bool CAMERA::IsInside(const FVECTOR3& p) const {
  const FVECTOR3 q = ToLocal(m_constraintInverse, p);
  return q.z >= 0.0f && q.z <= m_constraintHeight && q.x * q.x + q.y * q.y <= m_constraintRadius * m_constraintRadius;
}

// Solves |(A + t D)_xy| = radius in local coordinates:
// qa t^2 + 2 qb t + qc = 0, t = (+-sqrt(qb^2 - qa qc) - qb) / qa, the root
// with the larger t tried first; only 0 < t < 1 counts.
bool CAMERA::ClipToConstraint(const FVECTOR3& a, const FVECTOR3& b, FVECTOR3& out) const {
  const FVECTOR3 la = ToLocal(m_constraintInverse, a);
  const FVECTOR3 lb = ToLocal(m_constraintInverse, b);
  const FVECTOR3 d = lb - la;
  const double qa = double(d.x) * d.x + double(d.y) * d.y;
  const double qb = double(d.x) * la.x + double(d.y) * la.y;
  const double qc = double(la.x) * la.x + double(la.y) * la.y - double(m_constraintRadius) * m_constraintRadius;
  const double disc = qb * qb - qa * qc;
  if (disc < 0.0 || !(qa > 0.0)) return false;  // no crossing, or a segment along the axis
  double t = (std::sqrt(disc) - qb) / qa;
  if (!(t > 0.0 && t < 1.0)) {
    t = (-std::sqrt(disc) - qb) / qa;
    if (!(t > 0.0 && t < 1.0)) return false;
  }
  out = la + d * float(t);
  m_constraintFrame.TransformPoint(out.x, out.y, out.z);
  return true;
}

bool CAMERA::ClipToConstraintEnds(const FVECTOR3& a, const FVECTOR3& b, FVECTOR3& out) const {
  const FVECTOR3 la = ToLocal(m_constraintInverse, a);
  const FVECTOR3 d = ToLocal(m_constraintInverse, b) - la;
  if (d.z == 0.0f) return false;
  const double t = ((d.z > 0.0f ? m_constraintHeight : 0.0f) - la.z) / double(d.z);
  if (!(t > 0.0 && t < 1.0)) return false;
  out = la + d * float(t);
  if (out.x * out.x + out.y * out.y > m_constraintRadius * m_constraintRadius) return false;
  m_constraintFrame.TransformPoint(out.x, out.y, out.z);
  return true;
}

void CAMERA::UpdateClipPlanes(float far) {
  if (m_constrained) {
    m_near = 200.0f;
    m_far = far;
    return;
  }
  const float e = (m_eye - m_sceneCentre).Length();
  const float r = m_sceneRadius;
  if (e <= r) {
    m_near = 0.1f;
    m_far = e + r;
  } else {
    m_near = e - r;
    if (m_near < 0.1f) m_near = 0.1f;
    m_far = m_near + 2.0f * r;
  }
}

// h = distance x tan(fov / 2): half the view height at the target.
void CAMERA::UpdateExtents() {
  const float h = float(GetDistance() * std::tan(m_fov * kExtentHalfAnglePerDegree));
  m_left = -h * m_aspect;
  m_right = h * m_aspect;
  m_bottom = -h;
  m_top = h;
  m_changed = 1;
}

// Translate by -eye, turn d onto -Z (about X, then about Y), then turn the
// up vector onto +Y about Z. Each turn post-multiplies the matrix.
void CAMERA::UpdateViewMatrix() {
  FMAT44& m = *m_view->GetMatrix();
  m.SetIdentity();
  m.Translate(-m_eye.x, -m_eye.y, -m_eye.z);
  const FVECTOR3 d = m_target - m_eye;
  const float r = std::sqrt(d.y * d.y + d.z * d.z);
  if (r > kTiny) m.RotateX(-d.y / r, -d.z / r);
  const float length = d.Length();
  if (length > kTiny) m.RotateY(d.x / length, r / length);
  FVECTOR3 up = m_up;
  m.TransformVector(up.x, up.y, up.z);
  const float n = std::sqrt(up.x * up.x + up.y * up.y);
  if (n > kTiny) m.RotateZ(up.x / n, up.y / n);
  if (m_projection != kPerspective) UpdateExtents();
  m_changed = 0;
}

const float* CAMERA::GetViewMatrix() const { return m_view->GetMatrix()->GetData(); }

void CAMERA::SetFov(float fov) {
  m_fov = fov;
  m_changed = 1;
}

void CAMERA::SetLight(LIGHT* light) {
  if (light) light->AddRef();
  if (m_light) m_light->Release();
  m_light = light;
}

void CAMERA::SetFrame(const FVECTOR3& position, const FVECTOR3& direction, const FVECTOR3& up) {
  m_eye = position;
  m_target = position + direction;
  m_up = up;
  m_changed = 1;
}

void CAMERA::SetFovRange(float min, float max) {
  m_fovMin = min;
  m_fovMax = max;
}

void CAMERA::SetProjectionKind(int kind) {
  m_projection = kind;
  m_changed = 1;
}

void CAMERA::GetExtents(float out[4]) const {
  out[0] = m_left;
  out[1] = m_right;
  out[2] = m_bottom;
  out[3] = m_top;
}
