// Derived vectors: the twelve direction methods and their continuity rules.
#include "core/derived_vectors.h"

#include <cmath>
#include <initializer_list>

#include "core/entity_math.h"

using namespace orvex::detail;

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kMinusInversePi = -0.3183098861837907;

void RequireOperands(std::initializer_list<const GEOMETRIC_ENTITY*> operands) {
  for (const GEOMETRIC_ENTITY* e : operands)
    if (!e) RaiseModelError(-2);
}

unsigned char AnyMissing(std::initializer_list<const GEOMETRIC_ENTITY*> operands) {
  for (const GEOMETRIC_ENTITY* e : operands)
    if (e->m_missing) return 1;
  return 0;
}

// min(w, 1), then 0 when negative; a weight that is not a number counts as 1.
double LimitWeight(double w) {
  if (!(w <= 1.0)) w = 1.0;
  if (w < 0.0) w = 0.0;
  return w;
}

// atan2(y, x) of the last call, for the blends of one angle by several
// fractions, which follow one another in a model (the torso and pectoral
// directions of each side) and ask for the same angle.
struct LAST_ANGLE {
  bool kept = false;
  double y = 0.0, x = 0.0, angle = 0.0;
};
thread_local LAST_ANGLE t_lastAngle;

}  // namespace

DERIVED_VECTOR::DERIVED_VECTOR(const LABEL& name) : DERIVED_ENTITY(name) {}

bool DERIVED_VECTOR::IsPoint() const { return false; }

// The origin does not move a direction.
void DERIVED_VECTOR::FromFrame(const VECTOR3& /*origin*/, const MAT33& rotation,
                               const VECTOR3& local) {
  DirectionFromFrame(rotation, local);
}

void DERIVED_VECTOR::VelocityFromFrame(const VECTOR3& /*origin*/, const VECTOR3& /*originVelocity*/,
                                       const VECTOR3& omega) {
  DirectionVelocityFromFrame(omega);
}

void DERIVED_VECTOR::AccelerationFromFrame(const VECTOR3& /*origin*/,
                                           const VECTOR3& /*originAcceleration*/,
                                           const VECTOR3& omega, const VECTOR3& alpha) {
  DirectionAccelerationFromFrame(omega, alpha);
}

inline void DERIVED_VECTOR::Store(const VECTOR3& result) {
  m_firstFrame = 0;
  m_previous = result;
  m_position = result;
}

inline void DERIVED_VECTOR::StoreContinuous(const VECTOR3& candidate) {
  const double length = Norm(candidate);
  if (!(length > kZeroNorm)) {
    Store(m_previous);
    return;
  }
  VECTOR3 result = candidate * (1.0 / length);
  if (Dot(m_previous, result) < 0.0 && !m_firstFrame) result = -result;
  Store(result);
}

CROSS_PAIR_VECTOR::CROSS_PAIR_VECTOR(const LABEL& name) : DERIVED_VECTOR(name) {}

// c = (P1 - P2) x (P3 - P4), with its own continuity rule for nearly parallel lines.
void CROSS_PAIR_VECTOR::Compute() {
  RequireOperands({m_p1, m_p2, m_p3, m_p4});
  m_missing = AnyMissing({m_p1, m_p2, m_p3, m_p4});
  const VECTOR3 a = m_p1->m_position - m_p2->m_position;
  const VECTOR3 b = m_p3->m_position - m_p4->m_position;
  const VECTOR3 c = Cross(a, b);
  const double length = Norm(c);
  VECTOR3 result;
  if (length <= 0.001 * Norm(a) * Norm(b)) {
    result = m_previous;
  } else if (length > 1e-6) {
    result = c * (1.0 / length);
    if (Dot(m_previous, result) < 0.0 && !m_firstFrame) result = -result;
  } else {
    result = c;
  }
  Store(result);
}

POINT_PAIR_CROSS_VECTOR::POINT_PAIR_CROSS_VECTOR(const LABEL& name) : DERIVED_VECTOR(name) {}

// c = (P1 - P2) x V
void POINT_PAIR_CROSS_VECTOR::Compute() {
  RequireOperands({m_p1, m_p2, m_v});
  m_missing = AnyMissing({m_p1, m_p2, m_v});
  StoreContinuous(Cross(m_p1->m_position - m_p2->m_position, m_v->m_position));
}

DIRECTION_VECTOR::DIRECTION_VECTOR(const LABEL& name) : DERIVED_VECTOR(name) {}

// c = P1 - P2
void DIRECTION_VECTOR::Compute() {
  RequireOperands({m_p1, m_p2});
  m_missing = AnyMissing({m_p1, m_p2});
  StoreContinuous(m_p1->m_position - m_p2->m_position);
}

ANGLE_FRACTION_VECTOR::ANGLE_FRACTION_VECTOR(const LABEL& name) : DERIVED_VECTOR(name) {}

// n = +-V3, k = |d|, theta = atan2(n . V1, n . V2) unwrapped by m whole turns,
// m = (1 - trunc(-|theta - previous| / pi)) div 2; c = cos(k theta) V2 + sin(k theta) V1.
void ANGLE_FRACTION_VECTOR::Compute() {
  RequireOperands({m_v1, m_v2, m_v3});
  m_missing = AnyMissing({m_v1, m_v2, m_v3});
  const VECTOR3 n = m_d >= 0.0 ? m_v3->m_position : -m_v3->m_position;
  const double k = std::fabs(m_d);
  const double y = Dot(n, m_v1->m_position), x = Dot(n, m_v2->m_position);
  if (!m_angleKept || !SameBits(y, m_keptY) || !SameBits(x, m_keptX)) {
    LAST_ANGLE& last = t_lastAngle;
    if (!last.kept || !SameBits(y, last.y) || !SameBits(x, last.x))
      last = {true, y, x, std::atan2(y, x)};
    m_angleKept = true;
    m_keptY = y;
    m_keptX = x;
    m_keptAngle = last.angle;
  }
  double theta = m_keptAngle;
  // Whole turns counted in doubles: an angle far from the previous one must not
  // overflow an integer.
  const double j = std::trunc(std::fabs(theta - m_previousAngle) * kMinusInversePi);
  const double turns = std::trunc((1.0 - j) / 2.0);
  if (turns >= 1.0 && !m_firstFrame) {
    const double e = 2.0 * turns * kPi;
    if (std::fabs(theta - e - m_previousAngle) >= kPi)
      theta += e;
    else
      theta -= e;
  }
  const double phi = k * theta;
  if (!m_turnKept || !SameBits(phi, m_keptPhi)) {
    // Side by side, so that one sincos gives both.
    const double cosine = std::cos(phi), sine = std::sin(phi);
    m_turnKept = true;
    m_keptPhi = phi;
    m_keptCos = cosine;
    m_keptSin = sine;
  }
  StoreContinuous(m_keptCos * m_v2->m_position + m_keptSin * m_v1->m_position);
  m_previousAngle = theta;
}

PLANE_PERPENDICULAR_VECTOR::PLANE_PERPENDICULAR_VECTOR(const LABEL& name) : DERIVED_VECTOR(name) {}

// a = P3 - P1, b = P1 - P2, c = a x (a x b)
void PLANE_PERPENDICULAR_VECTOR::Compute() {
  RequireOperands({m_p1, m_p2, m_p3});
  m_missing = AnyMissing({m_p1, m_p2, m_p3});
  const VECTOR3 a = m_p3->m_position - m_p1->m_position;
  const VECTOR3 b = m_p1->m_position - m_p2->m_position;
  StoreContinuous(Cross(a, Cross(a, b)));
}

CROSS_VECTOR::CROSS_VECTOR(const LABEL& name) : DERIVED_VECTOR(name) {}

// c = V1 x V2
void CROSS_VECTOR::Compute() {
  RequireOperands({m_v1, m_v2});
  m_missing = AnyMissing({m_v1, m_v2});
  StoreContinuous(Cross(m_v1->m_position, m_v2->m_position));
}

BLEND_VECTOR::BLEND_VECTOR(const LABEL& name) : DERIVED_VECTOR(name) {}

void BLEND_VECTOR::SetWeight(double w) { m_weight = LimitWeight(w); }

// c = w V1 + (1 - w) V2
void BLEND_VECTOR::Compute() {
  RequireOperands({m_v1, m_v2});
  m_missing = AnyMissing({m_v1, m_v2});
  StoreContinuous(m_weight * m_v1->m_position + (1.0 - m_weight) * m_v2->m_position);
}

OPPOSITE_VECTOR::OPPOSITE_VECTOR(const LABEL& name) : DERIVED_VECTOR(name) {}

// d = unit(V * -1)
void OPPOSITE_VECTOR::Compute() {
  RequireOperands({m_v});
  m_missing = AnyMissing({m_v});
  m_position = Unit(m_v->m_position * -1.0);
}

PROJECTED_BLEND_VECTOR::PROJECTED_BLEND_VECTOR(const LABEL& name) : DERIVED_VECTOR(name) {}

void PROJECTED_BLEND_VECTOR::SetWeight(double w) { m_weight = LimitWeight(w); }

// m = w V1 + (1 - w) V2; c = m - (V3 . m) V3
void PROJECTED_BLEND_VECTOR::Compute() {
  RequireOperands({m_v1, m_v2, m_v3});
  m_missing = AnyMissing({m_v1, m_v2, m_v3});
  const VECTOR3 m = m_weight * m_v1->m_position + (1.0 - m_weight) * m_v2->m_position;
  const VECTOR3& v3 = m_v3->m_position;
  StoreContinuous(m - Dot(v3, m) * v3);
}

HINGE_AXIS_VECTOR::HINGE_AXIS_VECTOR(const LABEL& name) : DERIVED_VECTOR(name) {}

// a = P1 - P2, b = P3 - P4, c = a x b, s = |c| / |b| / |a|;
// s < sin a1: V; s < sin a2: f ch + (1 - f) unit(V), f = (s - sin a1) / (sin a2 - sin a1);
// else ch; ch = unit(c) oriented like V.
void HINGE_AXIS_VECTOR::Compute() {
  RequireOperands({m_p1, m_p2, m_p3, m_p4, m_v});
  m_missing = AnyMissing({m_p1, m_p2, m_p3, m_p4, m_v});
  const VECTOR3 a = m_p1->m_position - m_p2->m_position;
  const VECTOR3 b = m_p3->m_position - m_p4->m_position;
  const VECTOR3 c = Cross(a, b);
  const VECTOR3& v = m_v->m_position;
  const double lengthA = Norm(a), lengthB = Norm(b);
  VECTOR3 result;
  if (!(lengthA > kZeroNorm) || !(lengthB > kZeroNorm)) {
    result = v;  // a line without length has no angle: the reference direction
  } else {
    const double s = (Norm(c) / lengthB) / lengthA;
    if (s < m_sinAngle1) {
      result = v;
    } else if (s < m_sinAngle2) {
      const double f = (s - m_sinAngle1) / (m_sinAngle2 - m_sinAngle1);
      const VECTOR3 u = Unit(v);
      VECTOR3 ch = Unit(c);
      if (Dot(u, ch) < 0.0) ch = -ch;
      result = f * ch + (1.0 - f) * u;
    } else {
      VECTOR3 ch = Unit(c);
      if (Dot(ch, v) < 0.0) ch = -ch;
      result = ch;
    }
  }
  Store(result);
}

ORIENTED_VECTOR::ORIENTED_VECTOR(const LABEL& name) : DERIVED_VECTOR(name) {}

// V1, negated when V1 . V2 < 0
void ORIENTED_VECTOR::Compute() {
  RequireOperands({m_v1, m_v2});
  m_missing = AnyMissing({m_v1, m_v2});
  const VECTOR3& v1 = m_v1->m_position;
  Store(Dot(v1, m_v2->m_position) < 0.0 ? -v1 : v1);
}

CONSTANT_VECTOR::CONSTANT_VECTOR(const LABEL& name) : DERIVED_VECTOR(name) {}

void CONSTANT_VECTOR::Compute() {
  m_missing = 0;
  Store(m_constant);
}
