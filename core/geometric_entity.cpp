// GEOMETRIC_ENTITY: rigid placement of a point in a moving frame.
#include "core/geometric_entity.h"

// Plain entities move as points: the virtual frame operations pass straight to the header's inline
// point formulas, so virtual and direct calls agree.
GEOMETRIC_ENTITY::GEOMETRIC_ENTITY() = default;

GEOMETRIC_ENTITY::GEOMETRIC_ENTITY(const LABEL& name) : m_name(name) {}

GEOMETRIC_ENTITY::~GEOMETRIC_ENTITY() = default;

bool GEOMETRIC_ENTITY::IsPoint() const { return true; }

// Empty so that a call leaves the position and missing flag the model has set.
void GEOMETRIC_ENTITY::Compute() {}

// p_G = R_GF * p_F + o_G
void GEOMETRIC_ENTITY::FromFrame(const VECTOR3& origin, const MAT33& rotation,
                                 const VECTOR3& local) {
  PointFromFrame(origin, rotation, local);
}

void GEOMETRIC_ENTITY::VelocityFromFrame(const VECTOR3& origin, const VECTOR3& originVelocity,
                                         const VECTOR3& omega) {
  PointVelocityFromFrame(origin, originVelocity, omega);
}

void GEOMETRIC_ENTITY::AccelerationFromFrame(const VECTOR3& origin,
                                             const VECTOR3& originAcceleration,
                                             const VECTOR3& omega, const VECTOR3& alpha) {
  // With origin 0, alpha 0, omega (0, 0, 2) and position (1, 0, 0), omega x r is (0, 2, 0) and the
  // added term (-4, 0, 0), pointing back to the origin.
  PointAccelerationFromFrame(origin, originAcceleration, omega, alpha);
}

DERIVED_ENTITY::DERIVED_ENTITY(const LABEL& name) : GEOMETRIC_ENTITY(name) {}
