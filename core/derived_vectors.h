// Derived vectors: DERIVED_VECTOR and the twelve direction methods of the multibody model.
#pragma once

#include "core/geometric_entity.h"

// A direction kept in m_position, recomputed every frame from earlier entities.
// Compute sets m_missing when any entity operand is missing (method 12: never)
// and computes the direction all the same.
//
// Continuity (methods 1 to 7 and 9): the candidate direction is normalised; it
// is reversed when it points against m_previous, unless m_firstFrame is set;
// a candidate of length 1e-16 or less repeats m_previous ((1, 0, 0) before the
// first success). The multibody model sets m_firstFrame before a pass over the
// frames so that the first computation keeps its raw sign.
//
// In a moving frame a direction turns with the frame: d = R * local, its rate
// omega x d and its second rate alpha x d + omega x (omega x d).
//
// Operands (P points, V directions) are public, non-owning and set by the
// model-definition reader; the constructors leave them null. Compute with an
// operand never bound raises ERROR_EXCEPTION -2 and changes nothing.
class DERIVED_VECTOR : public DERIVED_ENTITY {
 public:
  explicit DERIVED_VECTOR(const LABEL& name);

  bool IsPoint() const override;
  void FromFrame(const VECTOR3& origin, const MAT33& rotation, const VECTOR3& local) override;
  void VelocityFromFrame(const VECTOR3& origin, const VECTOR3& originVelocity,
                         const VECTOR3& omega) override;
  void AccelerationFromFrame(const VECTOR3& origin, const VECTOR3& originAcceleration,
                             const VECTOR3& omega, const VECTOR3& alpha) override;

  VECTOR3 m_previous{1.0, 0.0, 0.0};
  unsigned char m_firstFrame = 1;

 protected:
  // Inline, defined in derived_vectors.cpp where every method calls them.
  // The continuity rule above applied to a candidate, then Store.
  inline void StoreContinuous(const VECTOR3& candidate);
  // m_firstFrame = 0, m_previous = m_position = result.
  inline void Store(const VECTOR3& result);
};

// Method 1: unit((P1 - P2) x (P3 - P4)). Nearly parallel lines
// (|c| <= 0.001 |a| |b|) repeat the previous direction; a product of length
// 1e-6 or less is taken as it is, not normalised.
class CROSS_PAIR_VECTOR : public DERIVED_VECTOR {
 public:
  explicit CROSS_PAIR_VECTOR(const LABEL& name);
  void Compute() override;

  const GEOMETRIC_ENTITY* m_p1 = nullptr;
  const GEOMETRIC_ENTITY* m_p2 = nullptr;
  const GEOMETRIC_ENTITY* m_p3 = nullptr;
  const GEOMETRIC_ENTITY* m_p4 = nullptr;
};

// Method 2: unit((P1 - P2) x V).
class POINT_PAIR_CROSS_VECTOR : public DERIVED_VECTOR {
 public:
  explicit POINT_PAIR_CROSS_VECTOR(const LABEL& name);
  void Compute() override;

  const GEOMETRIC_ENTITY* m_p1 = nullptr;
  const GEOMETRIC_ENTITY* m_p2 = nullptr;
  const GEOMETRIC_ENTITY* m_v = nullptr;
};

// Method 3: unit(P1 - P2), the direction from P2 to P1.
class DIRECTION_VECTOR : public DERIVED_VECTOR {
 public:
  explicit DIRECTION_VECTOR(const LABEL& name);
  void Compute() override;

  const GEOMETRIC_ENTITY* m_p1 = nullptr;
  const GEOMETRIC_ENTITY* m_p2 = nullptr;
};

// Method 4: V2 turned towards V1 by the fraction |d| of the angle theta =
// atan2(n . V1, n . V2), n = V3 (or -V3 when d < 0). theta is unwrapped by whole
// turns against m_previousAngle (radians) unless m_firstFrame is set.
class ANGLE_FRACTION_VECTOR : public DERIVED_VECTOR {
 public:
  explicit ANGLE_FRACTION_VECTOR(const LABEL& name);
  void Compute() override;

  const GEOMETRIC_ENTITY* m_v1 = nullptr;
  const GEOMETRIC_ENTITY* m_v2 = nullptr;
  const GEOMETRIC_ENTITY* m_v3 = nullptr;
  double m_d = 0.0;
  double m_previousAngle = 0.0;

 private:
  // The model computes every vector twice a frame from the same operands: the
  // last atan2 and the last cosine and sine are kept with their arguments and
  // taken again for the same bits.
  bool m_angleKept = false;
  double m_keptY = 0.0, m_keptX = 0.0, m_keptAngle = 0.0;
  bool m_turnKept = false;
  double m_keptPhi = 0.0, m_keptCos = 0.0, m_keptSin = 0.0;
};

// Method 5: the unit component of P2 - P1 perpendicular to P3 - P1.
class PLANE_PERPENDICULAR_VECTOR : public DERIVED_VECTOR {
 public:
  explicit PLANE_PERPENDICULAR_VECTOR(const LABEL& name);
  void Compute() override;

  const GEOMETRIC_ENTITY* m_p1 = nullptr;
  const GEOMETRIC_ENTITY* m_p2 = nullptr;
  const GEOMETRIC_ENTITY* m_p3 = nullptr;
};

// Method 6: unit(V1 x V2).
class CROSS_VECTOR : public DERIVED_VECTOR {
 public:
  explicit CROSS_VECTOR(const LABEL& name);
  void Compute() override;

  const GEOMETRIC_ENTITY* m_v1 = nullptr;
  const GEOMETRIC_ENTITY* m_v2 = nullptr;
};

// Method 7: unit(w V1 + (1 - w) V2), w in [0, 1].
class BLEND_VECTOR : public DERIVED_VECTOR {
 public:
  explicit BLEND_VECTOR(const LABEL& name);
  void Compute() override;
  // Stores w limited to [0, 1] (a weight that is not a number counts as 1).
  void SetWeight(double w);
  double GetWeight() const { return m_weight; }

  const GEOMETRIC_ENTITY* m_v1 = nullptr;
  const GEOMETRIC_ENTITY* m_v2 = nullptr;

 private:
  double m_weight = 0.0;
};

// Method 8: unit(-V). No continuity step; a zero V raises 9002.
class OPPOSITE_VECTOR : public DERIVED_VECTOR {
 public:
  explicit OPPOSITE_VECTOR(const LABEL& name);
  void Compute() override;

  const GEOMETRIC_ENTITY* m_v = nullptr;
};

// Method 9: the blend m = w V1 + (1 - w) V2 with its component along the unit
// vector V3 removed, normalised.
class PROJECTED_BLEND_VECTOR : public DERIVED_VECTOR {
 public:
  explicit PROJECTED_BLEND_VECTOR(const LABEL& name);
  void Compute() override;
  // As BLEND_VECTOR::SetWeight.
  void SetWeight(double w);
  double GetWeight() const { return m_weight; }

  const GEOMETRIC_ENTITY* m_v1 = nullptr;
  const GEOMETRIC_ENTITY* m_v2 = nullptr;
  const GEOMETRIC_ENTITY* m_v3 = nullptr;

 private:
  double m_weight = 0.0;
};

// Method 10: the normal of the lines P1-P2 and P3-P4 (oriented like V) when the
// sine s of their angle reaches sin(a2); V as it stands when s is below sin(a1)
// or either line has no length; a linear blend of unit(V) and the normal in
// between. Not normalised after the blend, no continuity test.
class HINGE_AXIS_VECTOR : public DERIVED_VECTOR {
 public:
  explicit HINGE_AXIS_VECTOR(const LABEL& name);
  void Compute() override;

  const GEOMETRIC_ENTITY* m_p1 = nullptr;
  const GEOMETRIC_ENTITY* m_p2 = nullptr;
  const GEOMETRIC_ENTITY* m_p3 = nullptr;
  const GEOMETRIC_ENTITY* m_p4 = nullptr;
  const GEOMETRIC_ENTITY* m_v = nullptr;
  // sin(a1), sin(a2) of the definition's angles a1, a2 (degrees).
  double m_sinAngle1 = 0.0;
  double m_sinAngle2 = 0.0;
};

// Method 11: V1 as it stands, reversed when it points against V2.
class ORIENTED_VECTOR : public DERIVED_VECTOR {
 public:
  explicit ORIENTED_VECTOR(const LABEL& name);
  void Compute() override;

  const GEOMETRIC_ENTITY* m_v1 = nullptr;
  const GEOMETRIC_ENTITY* m_v2 = nullptr;
};

// Method 12: the constant (x, y, z) as given, never normalised, never missing.
class CONSTANT_VECTOR : public DERIVED_VECTOR {
 public:
  explicit CONSTANT_VECTOR(const LABEL& name);
  void Compute() override;

  VECTOR3 m_constant;
};
