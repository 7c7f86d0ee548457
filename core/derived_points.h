// Derived points: DERIVED_POINT and the eight point construction methods of the multibody model.
#pragma once

#include "core/geometric_entity.h"

// A point recomputed every frame from earlier entities of the model. Compute
// sets m_missing when an operand consulted by the method is missing and
// computes the position all the same; a degenerate normalisation raises
// ERROR_EXCEPTION 9002 ("Vector of norm zero") and leaves the position as it
// was. Placed in a moving frame exactly like a plain point.
//
// Operands (P points, V directions, d numbers) are public, non-owning and set
// by the model-definition reader in the order the definition gives them; the
// constructors leave them null and the numbers 0.
class DERIVED_POINT : public DERIVED_ENTITY {
 public:
  explicit DERIVED_POINT(const LABEL& name);

  bool IsPoint() const override;
  void FromFrame(const VECTOR3& origin, const MAT33& rotation, const VECTOR3& local) override;
  void VelocityFromFrame(const VECTOR3& origin, const VECTOR3& originVelocity,
                         const VECTOR3& omega) override;
  void AccelerationFromFrame(const VECTOR3& origin, const VECTOR3& originAcceleration,
                             const VECTOR3& omega, const VECTOR3& alpha) override;
};

// Method 1: X = P1 + d ((P2 + P3) / 2 - P1). P1 = P2, d = 1: midpoint of P2 and P3.
class MIDPOINT_RATIO_POINT : public DERIVED_POINT {
 public:
  explicit MIDPOINT_RATIO_POINT(const LABEL& name);
  void Compute() override;

  const GEOMETRIC_ENTITY* m_p1 = nullptr;
  const GEOMETRIC_ENTITY* m_p2 = nullptr;
  const GEOMETRIC_ENTITY* m_p3 = nullptr;
  double m_d = 0.0;
};

// Method 2: X = P + d V (V as it stands, not normalised).
class OFFSET_POINT : public DERIVED_POINT {
 public:
  explicit OFFSET_POINT(const LABEL& name);
  void Compute() override;

  const GEOMETRIC_ENTITY* m_p = nullptr;
  const GEOMETRIC_ENTITY* m_v = nullptr;
  double m_d = 0.0;
};

// Method 3: the point (d1, d2, d3) in the right-handed triad of P1, P2, P3: first
// axis towards P2, second in the plane on the side of P3, third normal to it.
// The position depends on nothing else, and the model computes the same
// triad several times a frame from the same points (the wrists and the neck,
// while it places the markers, then with every derived entity): the last
// result is kept with what it came from and taken again for the same bits.
class TRIAD_POINT : public DERIVED_POINT {
 public:
  explicit TRIAD_POINT(const LABEL& name);
  void Compute() override;

  const GEOMETRIC_ENTITY* m_p1 = nullptr;
  const GEOMETRIC_ENTITY* m_p2 = nullptr;
  const GEOMETRIC_ENTITY* m_p3 = nullptr;
  double m_d1 = 0.0;
  double m_d2 = 0.0;
  double m_d3 = 0.0;

 private:
  bool m_kept = false;
  VECTOR3 m_keptP1, m_keptP2, m_keptP3;
  double m_keptD1 = 0.0, m_keptD2 = 0.0, m_keptD3 = 0.0;
  VECTOR3 m_keptPosition;
};

// Method 4: foot of the perpendicular from P2 on the line through P1 along V.
// V's missing flag is not consulted.
class PROJECTED_POINT : public DERIVED_POINT {
 public:
  explicit PROJECTED_POINT(const LABEL& name);
  void Compute() override;

  const GEOMETRIC_ENTITY* m_p1 = nullptr;
  const GEOMETRIC_ENTITY* m_p2 = nullptr;
  const GEOMETRIC_ENTITY* m_v = nullptr;
};

// Method 5: X = P + d1 unit(V1) + d2 unit(V2) + d3 (unit(V1) x unit(V2)).
class DIRECTION_PAIR_POINT : public DERIVED_POINT {
 public:
  explicit DIRECTION_PAIR_POINT(const LABEL& name);
  void Compute() override;

  const GEOMETRIC_ENTITY* m_p = nullptr;
  const GEOMETRIC_ENTITY* m_v1 = nullptr;
  const GEOMETRIC_ENTITY* m_v2 = nullptr;
  double m_d1 = 0.0;
  double m_d2 = 0.0;
  double m_d3 = 0.0;
};

// Method 6: a point between P1 and P2 pushed against V. With P1 on P2 there is
// no line: the point is flagged missing and keeps its previous position.
class ISOSCELES_POINT : public DERIVED_POINT {
 public:
  explicit ISOSCELES_POINT(const LABEL& name);
  void Compute() override;

  const GEOMETRIC_ENTITY* m_p1 = nullptr;
  const GEOMETRIC_ENTITY* m_p2 = nullptr;
  const GEOMETRIC_ENTITY* m_v = nullptr;
  double m_d = 0.0;
};

// Method 7: the point at distance d from P1, beside the line P2 -> P1, towards
// the global y axis (the z axis when the line is nearly vertical).
class SIDE_OFFSET_POINT : public DERIVED_POINT {
 public:
  explicit SIDE_OFFSET_POINT(const LABEL& name);
  void Compute() override;

  const GEOMETRIC_ENTITY* m_p1 = nullptr;
  const GEOMETRIC_ENTITY* m_p2 = nullptr;
  double m_d = 0.0;
};

// Method 8: a point at distance d1 from P1 on the circle of centre P2, normal
// V * d2 (radius |V| d2). Of the two solutions the one nearer to the previous
// result is kept (the origin before the first computation); when the sphere
// misses the circle, the circle point towards P1. A circle of radius zero (zero
// V or d2) gives no point: flagged missing, the previous position is kept.
class SPHERE_CIRCLE_POINT : public DERIVED_POINT {
 public:
  explicit SPHERE_CIRCLE_POINT(const LABEL& name);
  void Compute() override;

  const GEOMETRIC_ENTITY* m_p1 = nullptr;
  double m_d1 = 0.0;
  const GEOMETRIC_ENTITY* m_p2 = nullptr;
  const GEOMETRIC_ENTITY* m_v = nullptr;
  double m_d2 = 0.0;
  VECTOR3 m_previousPosition;
};
