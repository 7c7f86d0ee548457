// JOINT and its five types: coordinate extraction and forward kinematics.
#include "core/joint.h"

#include <cmath>
#include <numbers>

#include "core/body_segment.h"
#include "core/entity_math.h"
#include "core/geometric_entity.h"
#include "core/local_frame.h"
#include "core/model_coordinate.h"

using namespace orvex::detail;

namespace {

constexpr double kPi = std::numbers::pi;

// A component of the hinge axis at least this large (slightly above 1/sqrt(3))
// divides the skew part of the rotation in the revolute extraction.
constexpr double kAxisComponent = 0.57735027;

// Below this q = cos^2(phi/2) a rotation is within about 0.002 rad of a half
// turn, where sqrt(q) and the division by it lose their digits.
constexpr double kNearHalfTurn = 1e-6;

// Rot(u, phi) = c I + (1 - c) u u^T + s [u]x (Rodrigues, right-handed), with
// c = cos phi, s = sin phi; u is used as it stands. Written into m, which
// every joint keeps.
inline void SetAxisRotation(MAT33& m, const VECTOR3& u, double c, double s) {
  const double t = 1.0 - c;
  m.Set(c + u.x * u.x * t, u.x * u.y * t - u.z * s, u.x * u.z * t + u.y * s,  //
        u.x * u.y * t + u.z * s, c + u.y * u.y * t, u.y * u.z * t - u.x * s,  //
        u.x * u.z * t - u.y * s, u.y * u.z * t + u.x * s, c + u.z * u.z * t);
}

inline void SetAxisRotation(MAT33& m, const VECTOR3& u, double phi) {
  SetAxisRotation(m, u, std::cos(phi), std::sin(phi));
}

// A(e) = 2 M(e, e) - I with the bilinear form M(a, b) whose rows are
// (a0b0 + a1b1, a1b2 - a0b3, a1b3 + a0b2), (a1b2 + a0b3, a0b0 + a2b2, a2b3 - a0b1),
// (a1b3 - a0b2, a2b3 + a0b1, a0b0 + a3b3); the parameters are used as they
// stand. For unit e = (e0, v) it is the rotation (2 e0^2 - 1) I + 2 v v^T + 2 e0 [v]x.
MAT33 EulerRotation(const double e[4]) {
  const double e00 = e[0] * e[0];
  MAT33 m;
  m.Set(2.0 * (e00 + e[1] * e[1]) - 1.0, 2.0 * (e[1] * e[2] - e[0] * e[3]),
        2.0 * (e[1] * e[3] + e[0] * e[2]),  //
        2.0 * (e[1] * e[2] + e[0] * e[3]), 2.0 * (e00 + e[2] * e[2]) - 1.0,
        2.0 * (e[2] * e[3] - e[0] * e[1]),  //
        2.0 * (e[1] * e[3] - e[0] * e[2]), 2.0 * (e[2] * e[3] + e[0] * e[1]),
        2.0 * (e00 + e[3] * e[3]) - 1.0);
  return m;
}

// The vector part of 2 a e*, e* = (e0, -v) the conjugate of e = (e0, v),
// a = (a0, w): 2 (e0 w - a0 v + v x w).
VECTOR3 TwiceVectorTimesConjugate(const double a[4], const double e[4]) {
  return {2.0 * (e[0] * a[1] - a[0] * e[1] + (e[2] * a[3] - e[3] * a[2])),
          2.0 * (e[0] * a[2] - a[0] * e[2] + (e[3] * a[1] - e[1] * a[3])),
          2.0 * (e[0] * a[3] - a[0] * e[3] + (e[1] * a[2] - e[2] * a[1]))};
}

// The angular velocity of A(e(t)): vee(dA/dt A^T) = 2 vec(e' e*) for unit
// parameters and rates tangent to them, dA/dt = 2 (M(e', e) + M(e, e')).
VECTOR3 EulerAngularVelocity(const double e[4], const double rate[4]) {
  return TwiceVectorTimesConjugate(rate, e);
}

// vee(d2A/dt2 A^T), d2A/dt2 = 2 (M(e'', e) + 2 M(e', e') + M(e, e'')), for
// unit e and tangent e', the second rates as they stand:
// 2 vec(e'' e*) - 4 e0 (e . e'' + e' . e') v. The last term vanishes for
// parameters that stay unit (then e . e'' = -e' . e'); differentiated curves
// keep a little of it. (The part of M(e', e') is symmetric after A^T and does
// not contribute.)
VECTOR3 EulerAngularAcceleration(const double e[4], const double rate[4],
                                 const double rate2[4]) {
  const double off = e[0] * rate2[0] + e[1] * rate2[1] + e[2] * rate2[2] + e[3] * rate2[3] +
                     (rate[0] * rate[0] + rate[1] * rate[1] + rate[2] * rate[2] +
                      rate[3] * rate[3]);
  const double k = 4.0 * e[0] * off;
  const VECTOR3 alpha = TwiceVectorTimesConjugate(rate2, e);
  return {alpha.x - k * e[1], alpha.y - k * e[2], alpha.z - k * e[3]};
}

// The closed forms above hold for a unit set of parameters, which the analysis
// makes of every set it normalises; a set it leaves alone (all zero where a
// coordinate never had a value) gives a matrix A(e) that is no rotation, and
// there the child's rotation rates are formed as matrices, as for any e:
// dR_c/dt = dA/dt R_p + B [w_p]x R_p and
// d2R_c/dt2 = d2A/dt2 R_p + 2 dA/dt [w_p]x R_p + B ([alpha_p]x + [w_p]x^2) R_p,
// B = R_c R_p^T, each read through vee(. R_c^T).
constexpr double kUnitTolerance = 1e-12;

double SquaredNorm(const double e[4]) {
  return e[0] * e[0] + e[1] * e[1] + e[2] * e[2] + e[3] * e[3];
}

bool IsUnit(double squaredNorm) { return std::fabs(squaredNorm - 1.0) <= kUnitTolerance; }

// [w]x: rows (0, -wz, wy), (wz, 0, -wx), (-wy, wx, 0).
MAT33 Skew(const VECTOR3& w) {
  MAT33 m;
  m.Set(0.0, -w.z, w.y, w.z, 0.0, -w.x, -w.y, w.x, 0.0);
  return m;
}

// vee(A B^T) = ((S21 - S12)/2, (S02 - S20)/2, (S10 - S01)/2), S = A B^T, of
// which only the six elements off the diagonal are formed.
VECTOR3 VeeTimesTransposed(const MAT33& a, const MAT33& b) {
  const double s21 = a(2, 0) * b(1, 0) + a(2, 1) * b(1, 1) + a(2, 2) * b(1, 2);
  const double s12 = a(1, 0) * b(2, 0) + a(1, 1) * b(2, 1) + a(1, 2) * b(2, 2);
  const double s02 = a(0, 0) * b(2, 0) + a(0, 1) * b(2, 1) + a(0, 2) * b(2, 2);
  const double s20 = a(2, 0) * b(0, 0) + a(2, 1) * b(0, 1) + a(2, 2) * b(0, 2);
  const double s10 = a(1, 0) * b(0, 0) + a(1, 1) * b(0, 1) + a(1, 2) * b(0, 2);
  const double s01 = a(0, 0) * b(1, 0) + a(0, 1) * b(1, 1) + a(0, 2) * b(1, 2);
  return {(s21 - s12) * 0.5, (s02 - s20) * 0.5, (s10 - s01) * 0.5};
}

// The bilinear form M(a, b) of A(e) = 2 M(e, e) - I.
MAT33 Bilinear(const double a[4], const double b[4]) {
  MAT33 m;
  m.Set(a[0] * b[0] + a[1] * b[1], a[1] * b[2] - a[0] * b[3], a[1] * b[3] + a[0] * b[2],  //
        a[1] * b[2] + a[0] * b[3], a[0] * b[0] + a[2] * b[2], a[2] * b[3] - a[0] * b[1],  //
        a[1] * b[3] - a[0] * b[2], a[2] * b[3] + a[0] * b[1], a[0] * b[0] + a[3] * b[3]);
  return m;
}

// dA/dt = 2 (M(e', e) + M(e, e')).
MAT33 EulerRotationRate(const double e[4], const double rate[4]) {
  return (Bilinear(rate, e) + Bilinear(e, rate)) * 2.0;
}

// d2A/dt2 = 2 (M(e'', e) + 2 M(e', e') + M(e, e'')).
MAT33 EulerRotationRate2(const double e[4], const double rate[4], const double rate2[4]) {
  return (Bilinear(rate2, e) + Bilinear(rate, rate) * 2.0 + Bilinear(e, rate2)) * 2.0;
}

// omega_rel = vee(dR_c/dt R_c^T) - w_p for any parameters; rp is the identity
// and wp zero without a parent.
VECTOR3 MatrixAngularVelocity(const double e[4], const double rate[4], const MAT33& rc,
                              const MAT33& rp, const VECTOR3& wp) {
  const MAT33 relative = rc.TimesTransposed(rp);
  const MAT33 rcRate = EulerRotationRate(e, rate) * rp + relative * Skew(wp) * rp;
  return VeeTimesTransposed(rcRate, rc) - wp;
}

// alpha_rel = vee(d2R_c/dt2 R_c^T) - alpha_p for any parameters.
VECTOR3 MatrixAngularAcceleration(const double e[4], const double rate[4], const double rate2[4],
                                  const MAT33& rc, const MAT33& rp, const VECTOR3& wp,
                                  const VECTOR3& ap) {
  const MAT33 relative = rc.TimesTransposed(rp);
  const MAT33 skewWp = Skew(wp);
  const MAT33 rcRate2 = EulerRotationRate2(e, rate, rate2) * rp +
                        EulerRotationRate(e, rate) * skewWp * rp * 2.0 +
                        relative * (Skew(ap) + skewWp * skewWp) * rp;
  return VeeTimesTransposed(rcRate2, rc) - ap;
}

// The relative rotation A = R_c R_p^T (R_c alone without a parent), formed
// element by element where read: each element is the sum
// MAT33::TimesTransposed forms.
struct RELATIVE_ROTATION {
  const MAT33& rc;
  const MAT33* rp;

  double operator()(int i, int j) const {
    if (!rp) return rc(i, j);
    return rc(i, 0) * (*rp)(j, 0) + rc(i, 1) * (*rp)(j, 1) + rc(i, 2) * (*rp)(j, 2);
  }
  // Component i of the skew part (A21 - A12, A02 - A20, A10 - A01) / 2.
  double Skew(int i) const {
    if (i == 0) return ((*this)(2, 1) - (*this)(1, 2)) * 0.5;
    if (i == 1) return ((*this)(0, 2) - (*this)(2, 0)) * 0.5;
    return ((*this)(1, 0) - (*this)(0, 1)) * 0.5;
  }
};

// sin(theta) of the rotation A by theta about u, from the skew part
// (A21 - A12, A02 - A20, A10 - A01) / 2 = sin(theta) u, divided by the first
// component of u that reaches kAxisComponent in magnitude. A unit axis always
// has one, except within rounding of the diagonals, where the largest component
// serves instead; an axis of no length gives 0.
inline double SineAboutAxis(const RELATIVE_ROTATION& a, const VECTOR3& u) {
  const double axis[3] = {u.x, u.y, u.z};
  int i = 0;
  while (i < 3 && !(std::fabs(axis[i]) >= kAxisComponent)) ++i;
  if (i == 3) {
    i = 0;
    for (int k = 1; k < 3; ++k)
      if (std::fabs(axis[k]) > std::fabs(axis[i])) i = k;
    if (!(std::fabs(axis[i]) > kZeroNorm)) return 0.0;
  }
  return a.Skew(i) / axis[i];
}

// Continues theta (in (-pi, pi]) from the previous frame's angle: whole turns
// D = 2 n pi, n = (1 + k) div 2, k = int(|theta - prev| / pi), are added or
// removed, whichever lands within pi of prev; then a remaining jump within
// pi/4 of a half turn is taken as a reversed axis and undone by pi.
double ContinueAngle(double theta, double previous) {
  // Below a quarter turn neither rule applies (k = 0 and the jump is more than
  // pi/4 from a half turn): the usual case, frame after frame.
  if (std::fabs(theta - previous) < kPi / 2.0) return theta;
  const double k = std::floor(std::fabs(theta - previous) / kPi);
  const double n = std::floor((1.0 + k) / 2.0);
  if (n >= 1.0) {
    const double turns = 2.0 * n * kPi;
    if (std::fabs(theta - turns - previous) < kPi)
      theta -= turns;
    else
      theta += turns;
  }
  if (std::fabs(std::fabs(theta - previous) - kPi) < kPi / 4.0)
    theta = theta > previous ? theta - kPi : theta + kPi;
  return theta;
}

// Euler parameters of a rotation within kNearHalfTurn of a half turn, from
// the diagonal (Shepperd): the largest of e1^2, e2^2, e3^2 is taken from
// 1 + 2 A_ii - trace, the others from the symmetric and skew parts, and the
// signs are chosen so that e0 >= 0. False when A has no such component.
bool HalfTurnParameters(const MAT33& a, double e[4]) {
  int i = 0;
  if (a(1, 1) > a(i, i)) i = 1;
  if (a(2, 2) > a(i, i)) i = 2;
  const int j = (i + 1) % 3, k = (i + 2) % 3;
  const double square = 1.0 + a(i, i) - a(j, j) - a(k, k);
  if (!(square > 1e-12)) return false;
  const double pivot = 0.5 * std::sqrt(square);
  const double d = 4.0 * pivot;
  e[1 + i] = pivot;
  e[1 + j] = (a(i, j) + a(j, i)) / d;
  e[1 + k] = (a(i, k) + a(k, i)) / d;
  e[0] = (a(k, j) - a(j, k)) / d;
  if (e[0] < 0.0)
    for (int n = 0; n < 4; ++n) e[n] = -e[n];
  return true;
}

// The displacement d along u of the child's origin from the parent's: |r|
// with the sign of u . r, r = o_c - o_p.
double MeasureDisplacement(const LOCAL_FRAME& child, const LOCAL_FRAME& parent) {
  const VECTOR3 u = child.AxisDirection();
  const VECTOR3 r = *child.GetOrigin() - *parent.GetOrigin();
  const double length = Norm(r);
  return Dot(u, r) >= 0.0 ? length : -length;
}

GEOMETRIC_ENTITY& OriginEntity(const LOCAL_FRAME& frame) {
  if (!frame.m_origin.m_entity) RaiseModelError(-2);
  return *frame.m_origin.m_entity;
}

// Child origin carried by a displacement along the axis, t = d u:
// o_c = o_p + t
void PlaceSlidingOrigin(const LOCAL_FRAME& child, const LOCAL_FRAME& parent,
                        const MODEL_COORDINATE& d) {
  VECTOR3 u;
  child.GetAxisDirection(u);
  OriginEntity(child).SetPosition(OriginEntity(parent).m_position + d.m_value * u);
}

// v_c = v_p + w_p x t + d' u
void PlaceSlidingOriginVelocity(const LOCAL_FRAME& child, const LOCAL_FRAME& parent,
                                const MODEL_COORDINATE& d) {
  VECTOR3 u;
  child.GetAxisDirection(u);
  const VECTOR3 t = d.m_value * u;
  const VECTOR3& wp = parent.m_angularVelocity;
  OriginEntity(child).SetVelocity(OriginEntity(parent).m_velocity + Cross(wp, t) + d.m_rate * u);
}

// a_c = a_p + alpha_p x t + w_p x (w_p x t) + 2 w_p x (d' u) + d'' u
void PlaceSlidingOriginAcceleration(const LOCAL_FRAME& child, const LOCAL_FRAME& parent,
                                    const MODEL_COORDINATE& d) {
  VECTOR3 u;
  child.GetAxisDirection(u);
  const VECTOR3 t = d.m_value * u;
  const VECTOR3& wp = parent.m_angularVelocity;
  const VECTOR3& ap = parent.m_angularAcceleration;
  OriginEntity(child).SetAcceleration(OriginEntity(parent).m_acceleration + Cross(ap, t) +
                                      Cross(wp, Cross(wp, t)) + 2.0 * Cross(wp, d.m_rate * u) +
                                      d.m_rate2 * u);
}

// The flags are or-ed without a branch per entity: frames are complete far
// more often than not.
unsigned char EntitiesMissing(const LOCAL_FRAME& frame) {
  const GEOMETRIC_ENTITY* entities[3] = {frame.m_origin.m_entity, frame.m_axis.m_entity,
                                         frame.m_plane.m_entity};
  unsigned char missing = 0;
  for (const GEOMETRIC_ENTITY* e : entities)
    if (e) missing |= e->m_missing;
  return missing ? 1 : 0;
}

}  // namespace

// ---------------------------------------------------------------- JOINT

JOINT::JOINT(const LABEL& name, BODY_SEGMENT* parent, BODY_SEGMENT* child)
    : m_name(name), m_parent(parent), m_child(child) {
  if (!child) RaiseModelError(-2);
}

JOINT::~JOINT() = default;

inline LOCAL_FRAME& JOINT::ChildFrame() const {
  LOCAL_FRAME* frame = m_child->GetFrame();
  if (!frame) RaiseModelError(-2);
  return *frame;
}

inline LOCAL_FRAME* JOINT::ParentFrame() const {
  if (!m_parent) return nullptr;
  LOCAL_FRAME* frame = m_parent->GetFrame();
  if (!frame) RaiseModelError(-2);
  return frame;
}

inline VECTOR3 JOINT::ParentAngularVelocity() const {
  const LOCAL_FRAME* parent = ParentFrame();
  return parent ? parent->m_angularVelocity : VECTOR3{};
}

inline VECTOR3 JOINT::ParentAngularAcceleration() const {
  const LOCAL_FRAME* parent = ParentFrame();
  return parent ? parent->m_angularAcceleration : VECTOR3{};
}

inline unsigned char JOINT::FramesMissing(const LOCAL_FRAME& child, const LOCAL_FRAME* parent) {
  if (EntitiesMissing(child)) return 1;
  return parent ? EntitiesMissing(*parent) : 0;
}

inline void JOINT::RequireParent() const {
  if (!m_parent) RaiseModelError(-2);
}

void JOINT::UpdateKinematics(bool /*directionRates*/) {
  UpdatePosition();
  UpdateVelocity();
  UpdateAcceleration();
}

// ---------------------------------------------------------------- REVOLUTE_JOINT

REVOLUTE_JOINT::REVOLUTE_JOINT(const LABEL& name, BODY_SEGMENT* parent, BODY_SEGMENT* child)
    : JOINT(name, parent, child) {}

void REVOLUTE_JOINT::SetCoordinate(MODEL_COORDINATE* angle) {
  if (!angle) RaiseModelError(-2);
  m_angle = angle;
  m_previousAngle = 0.0;
  m_firstFrame = 1;
}

inline void REVOLUTE_JOINT::RequireAngle() const {
  if (!m_angle) RaiseModelError(-2);
}

// A = Rot(u, theta)
inline const MAT33& REVOLUTE_JOINT::UpdateRelativeRotation(const LOCAL_FRAME& child) {
  RequireAngle();
  SetAxisRotation(m_rotation, child.AxisDirection(), m_angle->m_value);
  return m_rotation;
}

// omega_rel = theta' u
inline const VECTOR3& REVOLUTE_JOINT::UpdateRelativeAngularVelocity(const LOCAL_FRAME& child) {
  RequireAngle();
  m_angularVelocity = m_angle->m_rate * child.AxisDirection();
  return m_angularVelocity;
}

// alpha_rel = theta'' u + theta' (omega_c x u), omega_c the child's current
// angular velocity (equal to theta'' u + theta' (omega_p x u)).
inline const VECTOR3& REVOLUTE_JOINT::UpdateRelativeAngularAcceleration(const LOCAL_FRAME& child,
                                                                        const VECTOR3& omegaC) {
  RequireAngle();
  const VECTOR3 u = child.AxisDirection();
  m_angularAcceleration = m_angle->m_rate2 * u + m_angle->m_rate * Cross(omegaC, u);
  return m_angularAcceleration;
}

MAT33 REVOLUTE_JOINT::RelativeRotation(const LOCAL_FRAME& child) {
  return UpdateRelativeRotation(child);
}

VECTOR3 REVOLUTE_JOINT::RelativeAngularVelocity(const LOCAL_FRAME& child) {
  return UpdateRelativeAngularVelocity(child);
}

VECTOR3 REVOLUTE_JOINT::RelativeAngularAcceleration(const LOCAL_FRAME& child) {
  return UpdateRelativeAngularAcceleration(child, child.m_angularVelocity);
}

// R_c = A R_p, or A itself without a parent.
inline void REVOLUTE_JOINT::PlaceChildPosition(LOCAL_FRAME& frame, const LOCAL_FRAME* parent) {
  const MAT33& a = UpdateRelativeRotation(frame);
  if (parent)
    SetProduct(frame.m_rotation, a, parent->m_rotation);
  else
    frame.m_rotation = a;
  frame.UpdatePlanePosition();
  m_child->UpdatePositions();
}

// omega_c = omega_rel + omega_p (omega_rel alone without a parent).
inline VECTOR3 REVOLUTE_JOINT::PlaceChildVelocity(LOCAL_FRAME& frame, const LOCAL_FRAME* parent) {
  const VECTOR3 wp = parent ? parent->m_angularVelocity : VECTOR3{};
  const VECTOR3 omegaC = UpdateRelativeAngularVelocity(frame) + wp;
  frame.m_angularVelocity = omegaC;
  return omegaC;
}

inline void REVOLUTE_JOINT::PlaceChildAcceleration(LOCAL_FRAME& frame, const LOCAL_FRAME* parent,
                                                   const VECTOR3& omegaC) {
  const VECTOR3 ap = parent ? parent->m_angularAcceleration : VECTOR3{};
  frame.m_angularAcceleration = UpdateRelativeAngularAcceleration(frame, omegaC) + ap;
}

void REVOLUTE_JOINT::UpdatePosition() {
  RequireAngle();
  LOCAL_FRAME& frame = ChildFrame();
  PlaceChildPosition(frame, ParentFrame());
}

void REVOLUTE_JOINT::UpdateVelocity() {
  RequireAngle();
  LOCAL_FRAME& frame = ChildFrame();
  PlaceChildVelocity(frame, ParentFrame());
  frame.UpdatePlaneVelocity();
  m_child->UpdateVelocities();
}

void REVOLUTE_JOINT::UpdateAcceleration() {
  RequireAngle();
  LOCAL_FRAME& frame = ChildFrame();
  PlaceChildAcceleration(frame, ParentFrame(), frame.m_angularVelocity);
  frame.UpdatePlaneAcceleration();
  m_child->UpdateAccelerations();
}

// The child's angular velocity goes from the velocity step to the acceleration
// step as it was formed: nothing the child's entities do in between writes it.
void REVOLUTE_JOINT::UpdateKinematics(bool directionRates) {
  RequireAngle();
  LOCAL_FRAME& frame = ChildFrame();
  const LOCAL_FRAME* parent = ParentFrame();
  PlaceChildPosition(frame, parent);
  const VECTOR3 omegaC = PlaceChildVelocity(frame, parent);
  PlaceChildAcceleration(frame, parent, omegaC);
  frame.UpdatePlaneRates(directionRates);
  m_child->UpdateRates(directionRates);
}

// theta = atan2(s, c): c = (trace A - 1) / 2, s from the skew part of A along
// u (SineAboutAxis); after the first frame continued from the previous angle.
// Of A = R_c R_p^T only the five elements these read are formed.
inline void REVOLUTE_JOINT::ExtractAngle(LOCAL_FRAME& child, LOCAL_FRAME* parent) {
  const VECTOR3 u = child.AxisDirection();
  const MAT33& rc = child.MeasuredRotation();
  const RELATIVE_ROTATION a{rc, parent ? &parent->MeasuredRotation() : nullptr};
  const double c = (a(0, 0) + a(1, 1) + a(2, 2) - 1.0) * 0.5;
  const double s = SineAboutAxis(a, u);
  double theta = std::atan2(s, c);
  if (!m_firstFrame) theta = ContinueAngle(theta, m_previousAngle);
  m_angle->m_value = theta;
  m_previousAngle = theta;
  m_firstFrame = 0;
}

void REVOLUTE_JOINT::ExtractCoordinates() {
  RequireAngle();
  LOCAL_FRAME& child = ChildFrame();
  LOCAL_FRAME* parent = ParentFrame();
  m_angle->m_missing = FramesMissing(child, parent);
  ExtractAngle(child, parent);
}

// ---------------------------------------------------------------- CYLINDRICAL_JOINT

CYLINDRICAL_JOINT::CYLINDRICAL_JOINT(const LABEL& name, BODY_SEGMENT* parent, BODY_SEGMENT* child)
    : REVOLUTE_JOINT(name, parent, child) {}

void CYLINDRICAL_JOINT::SetCoordinates(MODEL_COORDINATE* angle, MODEL_COORDINATE* displacement) {
  if (!angle || !displacement) RaiseModelError(-2);
  m_displacement = displacement;
  SetCoordinate(angle);
}

void CYLINDRICAL_JOINT::UpdatePosition() {
  RequireParent();
  RequireAngle();
  if (!m_displacement) RaiseModelError(-2);
  LOCAL_FRAME& frame = ChildFrame();
  const LOCAL_FRAME& parent = *ParentFrame();
  PlaceSlidingOrigin(frame, parent, *m_displacement);
  SetProduct(frame.m_rotation, UpdateRelativeRotation(frame), parent.m_rotation);
  frame.UpdatePlanePosition();
  m_child->UpdatePositions();
}

void CYLINDRICAL_JOINT::UpdateVelocity() {
  RequireParent();
  RequireAngle();
  if (!m_displacement) RaiseModelError(-2);
  LOCAL_FRAME& frame = ChildFrame();
  const LOCAL_FRAME& parent = *ParentFrame();
  PlaceSlidingOriginVelocity(frame, parent, *m_displacement);
  frame.m_angularVelocity = UpdateRelativeAngularVelocity(frame) + parent.m_angularVelocity;
  frame.UpdateVelocities();
  m_child->UpdateVelocities();
}

void CYLINDRICAL_JOINT::UpdateAcceleration() {
  RequireParent();
  RequireAngle();
  if (!m_displacement) RaiseModelError(-2);
  LOCAL_FRAME& frame = ChildFrame();
  const LOCAL_FRAME& parent = *ParentFrame();
  PlaceSlidingOriginAcceleration(frame, parent, *m_displacement);
  frame.m_angularAcceleration =
      UpdateRelativeAngularAcceleration(frame, frame.m_angularVelocity) +
      parent.m_angularAcceleration;
  frame.UpdateAccelerations();
  m_child->UpdateAccelerations();
}

void CYLINDRICAL_JOINT::UpdateKinematics(bool directionRates) {
  JOINT::UpdateKinematics(directionRates);
}

void CYLINDRICAL_JOINT::ExtractCoordinates() {
  RequireParent();
  RequireAngle();
  if (!m_displacement) RaiseModelError(-2);
  LOCAL_FRAME& child = ChildFrame();
  LOCAL_FRAME* parent = ParentFrame();
  const unsigned char missing = FramesMissing(child, parent);
  m_angle->m_missing = missing;
  m_displacement->m_missing = missing;
  m_displacement->m_value = MeasureDisplacement(child, *parent);
  ExtractAngle(child, parent);
}

// ---------------------------------------------------------------- SPHERICAL_JOINT

SPHERICAL_JOINT::SPHERICAL_JOINT(const LABEL& name, BODY_SEGMENT* parent, BODY_SEGMENT* child)
    : JOINT(name, parent, child) {}

void SPHERICAL_JOINT::SetCoordinates(MODEL_COORDINATE* e0, MODEL_COORDINATE* e1,
                                     MODEL_COORDINATE* e2, MODEL_COORDINATE* e3) {
  if (!e0 || !e1 || !e2 || !e3) RaiseModelError(-2);
  MODEL_COORDINATE* parameters[4] = {e0, e1, e2, e3};
  for (int i = 0; i < 4; ++i) {
    m_parameters[i] = parameters[i];
    m_previousParameters[i] = parameters[i]->m_value;
  }
  m_firstFrame = 1;
}

inline void SPHERICAL_JOINT::RequireParameters() const {
  for (const MODEL_COORDINATE* e : m_parameters)
    if (!e) RaiseModelError(-2);
}

// A(e), the parameters as they stand.
inline const MAT33& SPHERICAL_JOINT::UpdateRelativeRotation() {
  const double e[4] = {m_parameters[0]->m_value, m_parameters[1]->m_value, m_parameters[2]->m_value,
                       m_parameters[3]->m_value};
  m_rotation = EulerRotation(e);
  return m_rotation;
}

// The rates are first made tangent to the parameters, e' := e' - e (e . e') /
// (e . e), and written back: a unit set of parameters can only turn, and a
// radial part left in the rates (filtered curves have one) would otherwise
// enter dA/dt as a spurious stretch. With R_c = A R_p (A as UpdatePosition
// set it in m_rotation) and R_p a rotation,
// omega_rel = vee(dR_c/dt R_c^T) - w_p = vee(dA/dt A^T) + A w_p - w_p, where
// vee(dA/dt A^T) = 2 vec(e' e*) (EulerAngularVelocity).
inline const VECTOR3& SPHERICAL_JOINT::UpdateRelativeAngularVelocity(const LOCAL_FRAME* parent) {
  double e[4], rate[4];
  for (int i = 0; i < 4; ++i) {
    e[i] = m_parameters[i]->m_value;
    rate[i] = m_parameters[i]->m_rate;
  }
  const double ee = SquaredNorm(e);
  if (ee > kZeroNorm * kZeroNorm) {
    const double radial = (e[0] * rate[0] + e[1] * rate[1] + e[2] * rate[2] + e[3] * rate[3]) / ee;
    for (int i = 0; i < 4; ++i) {
      rate[i] -= radial * e[i];
      m_parameters[i]->m_rate = rate[i];
    }
  }
  if (!IsUnit(ee)) {
    m_angularVelocity =
        MatrixAngularVelocity(e, rate, ChildFrame().m_rotation,
                              parent ? parent->m_rotation : Identity33(),
                              parent ? parent->m_angularVelocity : VECTOR3{});
    return m_angularVelocity;
  }
  m_angularVelocity = EulerAngularVelocity(e, rate);
  if (parent) {
    const VECTOR3& wp = parent->m_angularVelocity;
    m_angularVelocity += m_rotation * wp - wp;
  }
  return m_angularVelocity;
}

// d2R_c/dt2 = d2A/dt2 R_p + 2 dA/dt [w_p]x R_p + A ([alpha_p]x + [w_p]x^2) R_p
// with the rates as corrected by the velocity step and the second rates as
// they stand, so that
// alpha_rel = vee(d2R_c/dt2 R_c^T) - alpha_p
//           = vee(d2A/dt2 A^T) + omega_A x (A w_p) + A alpha_p - alpha_p:
// vee(dA/dt [w]x A^T) = vee([omega_A]x [A w]x) = omega_A x (A w) / 2,
// vee(A [x]x A^T) = A x, and A [w_p]x^2 A^T is symmetric.
inline const VECTOR3& SPHERICAL_JOINT::UpdateRelativeAngularAcceleration(
    const LOCAL_FRAME* parent) {
  double e[4], rate[4], rate2[4];
  for (int i = 0; i < 4; ++i) {
    e[i] = m_parameters[i]->m_value;
    rate[i] = m_parameters[i]->m_rate;
    rate2[i] = m_parameters[i]->m_rate2;
  }
  if (!IsUnit(SquaredNorm(e))) {
    m_angularAcceleration = MatrixAngularAcceleration(
        e, rate, rate2, ChildFrame().m_rotation, parent ? parent->m_rotation : Identity33(),
        parent ? parent->m_angularVelocity : VECTOR3{},
        parent ? parent->m_angularAcceleration : VECTOR3{});
    return m_angularAcceleration;
  }
  m_angularAcceleration = EulerAngularAcceleration(e, rate, rate2);
  if (parent) {
    const VECTOR3& ap = parent->m_angularAcceleration;
    const VECTOR3 aw = m_rotation * parent->m_angularVelocity;
    m_angularAcceleration += Cross(EulerAngularVelocity(e, rate), aw) + (m_rotation * ap - ap);
  }
  return m_angularAcceleration;
}

MAT33 SPHERICAL_JOINT::RelativeRotation(const LOCAL_FRAME&) {
  RequireParameters();
  return UpdateRelativeRotation();
}

VECTOR3 SPHERICAL_JOINT::RelativeAngularVelocity(const LOCAL_FRAME&) {
  RequireParameters();
  return UpdateRelativeAngularVelocity(ParentFrame());
}

VECTOR3 SPHERICAL_JOINT::RelativeAngularAcceleration(const LOCAL_FRAME&) {
  RequireParameters();
  return UpdateRelativeAngularAcceleration(ParentFrame());
}

// R_c = A R_p, or A itself without a parent.
inline void SPHERICAL_JOINT::PlaceChildPosition(LOCAL_FRAME& frame, const LOCAL_FRAME* parent) {
  const MAT33& a = UpdateRelativeRotation();
  if (parent)
    SetProduct(frame.m_rotation, a, parent->m_rotation);
  else
    frame.m_rotation = a;
  frame.UpdatePositions();
  m_child->UpdatePositions();
}

inline void SPHERICAL_JOINT::PlaceChildVelocity(LOCAL_FRAME& frame, const LOCAL_FRAME* parent) {
  const VECTOR3& relative = UpdateRelativeAngularVelocity(parent);
  frame.m_angularVelocity = parent ? relative + parent->m_angularVelocity : relative;
}

inline void SPHERICAL_JOINT::PlaceChildAcceleration(LOCAL_FRAME& frame,
                                                    const LOCAL_FRAME* parent) {
  const VECTOR3& relative = UpdateRelativeAngularAcceleration(parent);
  frame.m_angularAcceleration = parent ? relative + parent->m_angularAcceleration : relative;
}

void SPHERICAL_JOINT::UpdatePosition() {
  RequireParameters();
  LOCAL_FRAME& frame = ChildFrame();
  PlaceChildPosition(frame, ParentFrame());
}

void SPHERICAL_JOINT::UpdateVelocity() {
  RequireParameters();
  LOCAL_FRAME& frame = ChildFrame();
  PlaceChildVelocity(frame, ParentFrame());
  frame.UpdateVelocities();
  m_child->UpdateVelocities();
}

void SPHERICAL_JOINT::UpdateAcceleration() {
  RequireParameters();
  LOCAL_FRAME& frame = ChildFrame();
  PlaceChildAcceleration(frame, ParentFrame());
  frame.UpdateAccelerations();
  m_child->UpdateAccelerations();
}

void SPHERICAL_JOINT::UpdateKinematics(bool directionRates) {
  RequireParameters();
  LOCAL_FRAME& frame = ChildFrame();
  const LOCAL_FRAME* parent = ParentFrame();
  PlaceChildPosition(frame, parent);
  PlaceChildVelocity(frame, parent);
  PlaceChildAcceleration(frame, parent);
  frame.UpdateRates(directionRates);
  m_child->UpdateRates(directionRates);
}

// Euler parameters of the measured A = R_c R_p^T: q = (trace A + 1) / 4,
// e0 = sqrt(q), (e1, e2, e3) = (A21 - A12, A02 - A20, A10 - A01) / (4 e0).
// Near a half turn (q <= kNearHalfTurn) the vector part is taken from the
// diagonal instead (HalfTurnParameters); only when A has no rotation axis
// there either does e0 = 0 take the previous vector part ((1, 0, 0) at the
// first frame). Then, after the first frame, all four signs change when the
// vector part points against the previous one, and again whenever e0 lies more
// than 1 from the previous e0.
inline void SPHERICAL_JOINT::ExtractParameters(LOCAL_FRAME& child, LOCAL_FRAME* parent) {
  const MAT33& rc = child.MeasuredRotation();
  m_rotation = parent ? rc.TimesTransposed(parent->MeasuredRotation()) : rc;
  const MAT33& a = m_rotation;

  double e[4];
  const double q = (a(0, 0) + a(1, 1) + a(2, 2) + 1.0) * 0.25;
  if (q > kNearHalfTurn) {
    e[0] = std::sqrt(q);
    const double d = 4.0 * e[0];
    e[1] = (a(2, 1) - a(1, 2)) / d;
    e[2] = (a(0, 2) - a(2, 0)) / d;
    e[3] = (a(1, 0) - a(0, 1)) / d;
  } else if (!HalfTurnParameters(a, e)) {
    e[0] = 0.0;
    for (int i = 1; i < 4; ++i)
      e[i] = m_firstFrame ? (i == 1 ? 1.0 : 0.0) : m_previousParameters[i];
  }
  if (!m_firstFrame) {
    const double along = e[1] * m_previousParameters[1] + e[2] * m_previousParameters[2] +
                         e[3] * m_previousParameters[3];
    if (along < 0.0)
      for (double& v : e) v = -v;
  }
  if (std::fabs(e[0] - m_previousParameters[0]) > 1.0)
    for (double& v : e) v = -v;
  for (int i = 0; i < 4; ++i) {
    m_parameters[i]->m_value = e[i];
    m_previousParameters[i] = e[i];
  }
  m_firstFrame = 0;
}

void SPHERICAL_JOINT::ExtractCoordinates() {
  RequireParameters();
  LOCAL_FRAME& child = ChildFrame();
  LOCAL_FRAME* parent = ParentFrame();
  const unsigned char missing = FramesMissing(child, parent);
  for (MODEL_COORDINATE* e : m_parameters) e->m_missing = missing;
  ExtractParameters(child, parent);
}

// ---------------------------------------------------------------- FREE_JOINT

FREE_JOINT::FREE_JOINT(const LABEL& name, BODY_SEGMENT* parent, BODY_SEGMENT* child)
    : SPHERICAL_JOINT(name, parent, child) {}

void FREE_JOINT::SetCoordinates(MODEL_COORDINATE* tx, MODEL_COORDINATE* ty, MODEL_COORDINATE* tz,
                                MODEL_COORDINATE* e0, MODEL_COORDINATE* e1, MODEL_COORDINATE* e2,
                                MODEL_COORDINATE* e3) {
  if (!tx || !ty || !tz) RaiseModelError(-2);
  SPHERICAL_JOINT::SetCoordinates(e0, e1, e2, e3);
  m_translation[0] = tx;
  m_translation[1] = ty;
  m_translation[2] = tz;
}

namespace {

void RequireTranslation(MODEL_COORDINATE* const t[3]) {
  for (int i = 0; i < 3; ++i)
    if (!t[i]) RaiseModelError(-2);
}

}  // namespace

void FREE_JOINT::UpdatePosition() {
  RequireTranslation(m_translation);
  RequireParameters();
  LOCAL_FRAME& frame = ChildFrame();
  OriginEntity(frame).SetPosition(m_translation[0]->m_value, m_translation[1]->m_value,
                                  m_translation[2]->m_value);
  PlaceChildPosition(frame, ParentFrame());
}

void FREE_JOINT::UpdateVelocity() {
  RequireTranslation(m_translation);
  RequireParameters();
  LOCAL_FRAME& frame = ChildFrame();
  OriginEntity(frame).SetVelocity(m_translation[0]->m_rate, m_translation[1]->m_rate,
                                  m_translation[2]->m_rate);
  PlaceChildVelocity(frame, ParentFrame());
  frame.UpdateVelocities();
  m_child->UpdateVelocities();
}

void FREE_JOINT::UpdateAcceleration() {
  RequireTranslation(m_translation);
  RequireParameters();
  LOCAL_FRAME& frame = ChildFrame();
  OriginEntity(frame).SetAcceleration(m_translation[0]->m_rate2, m_translation[1]->m_rate2,
                                      m_translation[2]->m_rate2);
  PlaceChildAcceleration(frame, ParentFrame());
  frame.UpdateAccelerations();
  m_child->UpdateAccelerations();
}

void FREE_JOINT::UpdateKinematics(bool directionRates) {
  RequireTranslation(m_translation);
  RequireParameters();
  LOCAL_FRAME& frame = ChildFrame();
  GEOMETRIC_ENTITY& origin = OriginEntity(frame);
  const LOCAL_FRAME* parent = ParentFrame();
  origin.SetPosition(m_translation[0]->m_value, m_translation[1]->m_value,
                     m_translation[2]->m_value);
  PlaceChildPosition(frame, parent);
  origin.SetVelocity(m_translation[0]->m_rate, m_translation[1]->m_rate, m_translation[2]->m_rate);
  PlaceChildVelocity(frame, parent);
  origin.SetAcceleration(m_translation[0]->m_rate2, m_translation[1]->m_rate2,
                         m_translation[2]->m_rate2);
  PlaceChildAcceleration(frame, parent);
  frame.UpdateRates(directionRates);
  m_child->UpdateRates(directionRates);
}

void FREE_JOINT::ExtractCoordinates() {
  RequireTranslation(m_translation);
  RequireParameters();
  LOCAL_FRAME& frame = ChildFrame();
  LOCAL_FRAME* parent = ParentFrame();
  const unsigned char childMissing = FramesMissing(frame, nullptr);
  const VECTOR3 origin = OriginEntity(frame).m_position;
  const double t[3] = {origin.x, origin.y, origin.z};
  for (int i = 0; i < 3; ++i) {
    m_translation[i]->m_missing = childMissing;
    m_translation[i]->m_value = t[i];
  }
  const unsigned char missing = childMissing ? 1 : FramesMissing(frame, parent);
  for (MODEL_COORDINATE* e : m_parameters) e->m_missing = missing;
  ExtractParameters(frame, parent);
}

// ---------------------------------------------------------------- PRISMATIC_JOINT

PRISMATIC_JOINT::PRISMATIC_JOINT(const LABEL& name, BODY_SEGMENT* parent, BODY_SEGMENT* child)
    : JOINT(name, parent, child) {}

void PRISMATIC_JOINT::SetCoordinate(MODEL_COORDINATE* displacement, double fixedAngle) {
  if (!displacement) RaiseModelError(-2);
  m_displacement = displacement;
  m_fixedAngle = fixedAngle;
}

// A = Rot(u, fixed angle); its cosine and sine are kept with the angle they
// came from.
MAT33 PRISMATIC_JOINT::RelativeRotation(const LOCAL_FRAME& child) {
  if (!(m_fixedAngle == m_keptAngle)) {
    m_keptCos = std::cos(m_fixedAngle);
    m_keptSin = std::sin(m_fixedAngle);
    m_keptAngle = m_fixedAngle;
  }
  SetAxisRotation(m_rotation, child.AxisDirection(), m_keptCos, m_keptSin);
  return m_rotation;
}

VECTOR3 PRISMATIC_JOINT::RelativeAngularVelocity(const LOCAL_FRAME&) {
  m_angularVelocity = VECTOR3{};
  return m_angularVelocity;
}

VECTOR3 PRISMATIC_JOINT::RelativeAngularAcceleration(const LOCAL_FRAME&) {
  m_angularAcceleration = VECTOR3{};
  return m_angularAcceleration;
}

void PRISMATIC_JOINT::UpdatePosition() {
  RequireParent();
  if (!m_displacement) RaiseModelError(-2);
  LOCAL_FRAME& frame = ChildFrame();
  const LOCAL_FRAME& parent = *ParentFrame();
  PlaceSlidingOrigin(frame, parent, *m_displacement);
  if (m_fixedAngle == 0.0) {
    // Rot(u, 0) is the identity: the child takes the parent's rotation as it
    // stands (what the product gives for a finite axis and rotation).
    m_rotation = Identity33();
    frame.m_rotation = parent.m_rotation;
  } else {
    SetProduct(frame.m_rotation, RelativeRotation(frame), parent.m_rotation);
  }
  frame.UpdatePlanePosition();
  m_child->UpdatePositions();
}

void PRISMATIC_JOINT::UpdateVelocity() {
  RequireParent();
  if (!m_displacement) RaiseModelError(-2);
  LOCAL_FRAME& frame = ChildFrame();
  const LOCAL_FRAME& parent = *ParentFrame();
  PlaceSlidingOriginVelocity(frame, parent, *m_displacement);
  frame.m_angularVelocity = RelativeAngularVelocity(frame) + parent.m_angularVelocity;
  frame.UpdatePlaneVelocity();
  m_child->UpdateVelocities();
}

void PRISMATIC_JOINT::UpdateAcceleration() {
  RequireParent();
  if (!m_displacement) RaiseModelError(-2);
  LOCAL_FRAME& frame = ChildFrame();
  const LOCAL_FRAME& parent = *ParentFrame();
  PlaceSlidingOriginAcceleration(frame, parent, *m_displacement);
  frame.m_angularAcceleration = RelativeAngularAcceleration(frame) + parent.m_angularAcceleration;
  frame.UpdatePlaneAcceleration();
  m_child->UpdateAccelerations();
}

void PRISMATIC_JOINT::ExtractCoordinates() {
  RequireParent();
  if (!m_displacement) RaiseModelError(-2);
  const LOCAL_FRAME& child = ChildFrame();
  const LOCAL_FRAME* parent = ParentFrame();
  m_displacement->m_missing = FramesMissing(child, parent);
  m_displacement->m_value = MeasureDisplacement(child, *parent);
}
