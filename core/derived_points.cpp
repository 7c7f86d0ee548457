// Derived points: the eight construction methods.
#include "core/derived_points.h"

#include <cmath>
#include <initializer_list>

#include "core/entity_math.h"
#include "core/num.h"

using namespace orvex::detail;

namespace {

// Every operand must have been bound by the reader.
void RequireOperands(std::initializer_list<const GEOMETRIC_ENTITY*> operands) {
  for (const GEOMETRIC_ENTITY* e : operands)
    if (!e) RaiseModelError(-2);
}

unsigned char AnyMissing(std::initializer_list<const GEOMETRIC_ENTITY*> operands) {
  for (const GEOMETRIC_ENTITY* e : operands)
    if (e->m_missing) return 1;
  return 0;
}

double SquaredDistance(const VECTOR3& a, const VECTOR3& b) {
  const VECTOR3 d = a - b;
  return Dot(d, d);
}

}  // namespace

DERIVED_POINT::DERIVED_POINT(const LABEL& name) : DERIVED_ENTITY(name) {}

bool DERIVED_POINT::IsPoint() const { return true; }

void DERIVED_POINT::FromFrame(const VECTOR3& origin, const MAT33& rotation, const VECTOR3& local) {
  GEOMETRIC_ENTITY::FromFrame(origin, rotation, local);
}

void DERIVED_POINT::VelocityFromFrame(const VECTOR3& origin, const VECTOR3& originVelocity,
                                      const VECTOR3& omega) {
  GEOMETRIC_ENTITY::VelocityFromFrame(origin, originVelocity, omega);
}

void DERIVED_POINT::AccelerationFromFrame(const VECTOR3& origin, const VECTOR3& originAcceleration,
                                          const VECTOR3& omega, const VECTOR3& alpha) {
  GEOMETRIC_ENTITY::AccelerationFromFrame(origin, originAcceleration, omega, alpha);
}

MIDPOINT_RATIO_POINT::MIDPOINT_RATIO_POINT(const LABEL& name) : DERIVED_POINT(name) {}

// M = (P2 + P3) * 0.5; X = (M - P1) * d + P1
void MIDPOINT_RATIO_POINT::Compute() {
  RequireOperands({m_p1, m_p2, m_p3});
  m_missing = AnyMissing({m_p1, m_p2, m_p3});
  const VECTOR3 mid = (m_p2->m_position + m_p3->m_position) * 0.5;
  m_position = (mid - m_p1->m_position) * m_d + m_p1->m_position;
}

OFFSET_POINT::OFFSET_POINT(const LABEL& name) : DERIVED_POINT(name) {}

// X = P + d * V
void OFFSET_POINT::Compute() {
  RequireOperands({m_p, m_v});
  m_missing = AnyMissing({m_p, m_v});
  m_position = m_p->m_position + m_d * m_v->m_position;
}

TRIAD_POINT::TRIAD_POINT(const LABEL& name) : DERIVED_POINT(name) {}

// a = P2 - P1, b = P3 - P1, c = a x b, e = c x a;
// X = P1 + d1 unit(a) + d2 unit(e) + d3 unit(c)
void TRIAD_POINT::Compute() {
  RequireOperands({m_p1, m_p2, m_p3});
  m_missing = AnyMissing({m_p1, m_p2, m_p3});
  const VECTOR3& p1 = m_p1->m_position;
  const VECTOR3& p2 = m_p2->m_position;
  const VECTOR3& p3 = m_p3->m_position;
  if (m_kept && SameBits(p1, m_keptP1) && SameBits(p2, m_keptP2) && SameBits(p3, m_keptP3) &&
      SameBits(m_d1, m_keptD1) && SameBits(m_d2, m_keptD2) && SameBits(m_d3, m_keptD3)) {
    m_position = m_keptPosition;
    return;
  }
  const VECTOR3 a = p2 - p1;
  const VECTOR3 b = p3 - p1;
  const VECTOR3 c = Cross(a, b);
  const VECTOR3 e = Cross(c, a);
  const VECTOR3 ua = Unit(a), ue = Unit(e), uc = Unit(c);
  const VECTOR3 x = p1 + m_d1 * ua + m_d2 * ue + m_d3 * uc;
  m_keptP1 = p1;
  m_keptP2 = p2;
  m_keptP3 = p3;
  m_keptD1 = m_d1;
  m_keptD2 = m_d2;
  m_keptD3 = m_d3;
  m_keptPosition = x;
  m_kept = true;
  m_position = x;
}

PROJECTED_POINT::PROJECTED_POINT(const LABEL& name) : DERIVED_POINT(name) {}

// v = unit(V); X = P1 + ((P2 - P1) . v) v
void PROJECTED_POINT::Compute() {
  RequireOperands({m_p1, m_p2, m_v});
  m_missing = AnyMissing({m_p1, m_p2});
  const VECTOR3 v = Unit(m_v->m_position);
  m_position = m_p1->m_position + Dot(m_p2->m_position - m_p1->m_position, v) * v;
}

DIRECTION_PAIR_POINT::DIRECTION_PAIR_POINT(const LABEL& name) : DERIVED_POINT(name) {}

// u1 = unit(V1), u2 = unit(V2); X = ((P + d1 u1) + d2 u2) + d3 (u1 x u2)
void DIRECTION_PAIR_POINT::Compute() {
  RequireOperands({m_p, m_v1, m_v2});
  m_missing = AnyMissing({m_p, m_v1, m_v2});
  const VECTOR3 u1 = Unit(m_v1->m_position);
  const VECTOR3 u2 = Unit(m_v2->m_position);
  m_position = ((m_p->m_position + m_d1 * u1) + m_d2 * u2) + m_d3 * Cross(u1, u2);
}

ISOSCELES_POINT::ISOSCELES_POINT(const LABEL& name) : DERIVED_POINT(name) {}

// w = P2 - P1, L = |w|, t = L - d, q = 4 d^2 - t^2, h = sqrt(q) / 2 (0 when q < 0);
// X = (P1 + (t / (2 L)) w) - (V / 2) h
void ISOSCELES_POINT::Compute() {
  RequireOperands({m_p1, m_p2, m_v});
  m_missing = AnyMissing({m_p1, m_p2, m_v});
  const VECTOR3 w = m_p2->m_position - m_p1->m_position;
  const double length = Norm(w);
  if (!(length > kZeroNorm)) {
    m_missing = 1;  // no line through P1 and P2: keep the previous position
    return;
  }
  const double t = length - m_d;
  const double q = 4.0 * m_d * m_d - t * t;
  const double h = q >= 0.0 ? 0.5 * std::sqrt(q) : 0.0;
  m_position = (m_p1->m_position + (t * 0.5 / length) * w) - (m_v->m_position * 0.5) * h;
}

SIDE_OFFSET_POINT::SIDE_OFFSET_POINT(const LABEL& name) : DERIVED_POINT(name) {}

// u = unit(P1 - P2); w = Y - (u . Y) u, or Z - (u . Z) u when |w| < 0.001;
// X = P1 + d unit(w)
void SIDE_OFFSET_POINT::Compute() {
  RequireOperands({m_p1, m_p2});
  m_missing = AnyMissing({m_p1, m_p2});
  const VECTOR3 u = Unit(m_p1->m_position - m_p2->m_position);
  const VECTOR3 globalY{0.0, 1.0, 0.0}, globalZ{0.0, 0.0, 1.0};
  VECTOR3 w = globalY - Dot(u, globalY) * u;
  if (Norm(w) < 0.001) w = globalZ - Dot(u, globalZ) * u;
  m_position = m_p1->m_position + m_d * Unit(w);
}

SPHERE_CIRCLE_POINT::SPHERE_CIRCLE_POINT(const LABEL& name) : DERIVED_POINT(name) {}

// n = V d2. Sphere (P1, d1) against circle (P2, |n|, normal n): of the two
// solutions the nearer to the previous result (s1 on a tie); no intersection:
// X = P2 + |n| unit(wh - (wh . nh) nh), nh = unit(n), wh = unit(P1 - P2).
void SPHERE_CIRCLE_POINT::Compute() {
  RequireOperands({m_p1, m_p2, m_v});
  m_missing = AnyMissing({m_p1, m_p2, m_v});
  const VECTOR3 n = m_v->m_position * m_d2;
  const double radius = Norm(n);
  if (!(radius > kZeroNorm)) {
    m_missing = 1;  // a circle of radius zero: keep the previous position
    return;
  }
  const VECTOR3& p1 = m_p1->m_position;
  const VECTOR3& p2 = m_p2->m_position;
  const double centre[3] = {p1.x, p1.y, p1.z};
  const double circleCentre[3] = {p2.x, p2.y, p2.z};
  const double axis[3] = {n.x, n.y, n.z};
  double s1[3], s2[3];
  VECTOR3 x;
  if (NumIntersectSphereCircle(centre, m_d1, circleCentre, axis, s1, s2)) {
    const VECTOR3 first{s1[0], s1[1], s1[2]}, second{s2[0], s2[1], s2[2]};
    const bool secondNearer =
        SquaredDistance(first, m_previousPosition) > SquaredDistance(second, m_previousPosition);
    x = secondNearer ? second : first;
  } else {
    const VECTOR3 nh = Unit(n);
    const VECTOR3 wh = Unit(p1 - p2);
    const VECTOR3 p = Unit(wh - Dot(wh, nh) * nh);
    x = p2 + radius * p;
  }
  m_position = x;
  m_previousPosition = x;
}
