// GEOMETRIC_ENTITY, a named point or direction of the multibody model, and DERIVED_ENTITY.
#pragma once

#include <bit>
#include <cstdint>

#include "core/label.h"
#include "core/mat33.h"
#include "core/vector3.h"

// A point of the multibody model in global coordinates, in the length unit of
// the marker data (mm for the built-in models); the derived vectors keep a
// direction in m_position instead. m_missing is 1 when the value rests on a
// marker that was not seen in the current frame, else 0.
//
// Basic points are plain entities: the model sets their position and flag every
// frame, Compute does nothing. Velocity and acceleration change only through the
// setters and the frame operations, which place the entity rigidly in a moving
// frame (FromFrame first, then VelocityFromFrame and AccelerationFromFrame use
// the position it placed). The model reads and writes the fields directly.
class GEOMETRIC_ENTITY {
 public:
  GEOMETRIC_ENTITY();
  explicit GEOMETRIC_ENTITY(const LABEL& name);
  GEOMETRIC_ENTITY(const GEOMETRIC_ENTITY&) = default;
  GEOMETRIC_ENTITY& operator=(const GEOMETRIC_ENTITY&) = default;
  virtual ~GEOMETRIC_ENTITY();

  // True for plain entities and derived points, false for derived vectors.
  virtual bool IsPoint() const;
  // Recomputes m_position and m_missing from the operands; never touches the
  // velocity or acceleration.
  virtual void Compute();
  // p = R * local + origin
  virtual void FromFrame(const VECTOR3& origin, const MAT33& rotation, const VECTOR3& local);
  // v = originVelocity + omega x (p - origin)
  virtual void VelocityFromFrame(const VECTOR3& origin, const VECTOR3& originVelocity,
                                 const VECTOR3& omega);
  // a = originAcceleration + alpha x r + omega x (omega x r), r = p - origin
  virtual void AccelerationFromFrame(const VECTOR3& origin, const VECTOR3& originAcceleration,
                                     const VECTOR3& omega, const VECTOR3& alpha);

  // The rigid motion itself, for a point and for a direction (what the frame
  // operations of points and of derived vectors do), inline and without the
  // virtual call, for the bodies that re-place their points and vectors frame
  // after frame.
  // p = R * local + origin
  void PointFromFrame(const VECTOR3& origin, const MAT33& rotation, VECTOR3 local) {
    m_position = rotation.Transform(local) + origin;
  }
  // v = originVelocity + omega x (p - origin)
  void PointVelocityFromFrame(const VECTOR3& origin, const VECTOR3& originVelocity,
                              const VECTOR3& omega) {
    const VECTOR3 r = m_position - origin;
    m_velocity = originVelocity + Cross(omega, r);
  }
  // a = originAcceleration + alpha x r + omega x (omega x r), r = p - origin
  void PointAccelerationFromFrame(const VECTOR3& origin, const VECTOR3& originAcceleration,
                                  const VECTOR3& omega, const VECTOR3& alpha) {
    const VECTOR3 r = m_position - origin;
    m_acceleration = originAcceleration + Cross(alpha, r) + Cross(omega, Cross(omega, r));
  }
  // Both rates of a point at once, with omega x r formed once:
  // v = originVelocity + omega x r, a = originAcceleration + alpha x r + omega x (omega x r)
  void PointRatesFromFrame(const VECTOR3& origin, const VECTOR3& originVelocity,
                           const VECTOR3& originAcceleration, const VECTOR3& omega,
                           const VECTOR3& alpha) {
    const VECTOR3 r = m_position - origin;
    const VECTOR3 turn = Cross(omega, r);
    m_velocity = originVelocity + turn;
    m_acceleration = originAcceleration + Cross(alpha, r) + Cross(omega, turn);
  }
  // d = R * local
  void DirectionFromFrame(const MAT33& rotation, VECTOR3 local) {
    m_position = rotation.Transform(local);
  }
  // d' = omega x d
  void DirectionVelocityFromFrame(const VECTOR3& omega) { m_velocity = Cross(omega, m_position); }
  // d'' = alpha x d + omega x (omega x d)
  void DirectionAccelerationFromFrame(const VECTOR3& omega, const VECTOR3& alpha) {
    const VECTOR3 d = m_position;
    m_acceleration = Cross(alpha, d) + Cross(omega, Cross(omega, d));
  }
  // Both rates of a direction at once: d' = omega x d, d'' = alpha x d + omega x d'
  void DirectionRatesFromFrame(const VECTOR3& omega, const VECTOR3& alpha) {
    const VECTOR3 d = m_position;
    const VECTOR3 turn = Cross(omega, d);
    m_velocity = turn;
    m_acceleration = Cross(alpha, d) + Cross(omega, turn);
  }

  void SetPosition(const VECTOR3& p) { m_position = p; }
  void SetPosition(double x, double y, double z) { m_position.Set(x, y, z); }
  void SetVelocity(const VECTOR3& v) { m_velocity = v; }
  void SetVelocity(double x, double y, double z) { m_velocity.Set(x, y, z); }
  void SetAcceleration(const VECTOR3& a) { m_acceleration = a; }
  void SetAcceleration(double x, double y, double z) { m_acceleration.Set(x, y, z); }

  LABEL m_name;
  VECTOR3 m_position;
  VECTOR3 m_velocity;
  VECTOR3 m_acceleration;
  unsigned char m_missing = 0;
};

// Equal bits, so that a computation from a and from b gives the same result
// (-0 and +0, or two NaNs, are told apart). Inline and stopping at the first
// coordinate that differs: entities compare their operands on every frame.
inline bool SameBits(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}
inline bool SameBits(const VECTOR3& a, const VECTOR3& b) {
  return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z);
}

// Base of every derived point (derived_points.h) and derived vector
// (derived_vectors.h). Operands are non-owning pointers to entities of the same
// model, stored by the model-definition reader after construction; Compute of a
// derived entity with an operand never bound raises ERROR_EXCEPTION -2 with the
// default texts.
class DERIVED_ENTITY : public GEOMETRIC_ENTITY {
 public:
  explicit DERIVED_ENTITY(const LABEL& name);

  bool IsPoint() const override = 0;
  void Compute() override = 0;
  void FromFrame(const VECTOR3& origin, const MAT33& rotation, const VECTOR3& local) override = 0;
  void VelocityFromFrame(const VECTOR3& origin, const VECTOR3& originVelocity,
                         const VECTOR3& omega) override = 0;
  void AccelerationFromFrame(const VECTOR3& origin, const VECTOR3& originAcceleration,
                             const VECTOR3& omega, const VECTOR3& alpha) override = 0;
};
