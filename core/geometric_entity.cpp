// GEOMETRIC_ENTITY: rigid placement of a point in a moving frame.
#include "core/geometric_entity.h"

#include "core/entity_math.h"

using namespace orvex::detail;

GEOMETRIC_ENTITY::GEOMETRIC_ENTITY() = default;

GEOMETRIC_ENTITY::GEOMETRIC_ENTITY(const LABEL& name) : m_name(name) {}

GEOMETRIC_ENTITY::~GEOMETRIC_ENTITY() = default;

bool GEOMETRIC_ENTITY::IsPoint() const { return true; }

void GEOMETRIC_ENTITY::Compute() {}

// p_G = R_GF * p_F + o_G
void GEOMETRIC_ENTITY::FromFrame(const VECTOR3& origin, const MAT33& rotation,
                                 const VECTOR3& local) {
  m_position = rotation * local + origin;
}

// v = v_o + omega x r, r = p - o
void GEOMETRIC_ENTITY::VelocityFromFrame(const VECTOR3& origin, const VECTOR3& originVelocity,
                                         const VECTOR3& omega) {
  const VECTOR3 r = m_position - origin;
  m_velocity = originVelocity + Cross(omega, r);
}

// a = a_o + alpha x r + omega x (omega x r), r = p - o
void GEOMETRIC_ENTITY::AccelerationFromFrame(const VECTOR3& origin,
                                             const VECTOR3& originAcceleration,
                                             const VECTOR3& omega, const VECTOR3& alpha) {
  const VECTOR3 r = m_position - origin;
  m_acceleration = originAcceleration + Cross(alpha, r) + Cross(omega, Cross(omega, r));
}

DERIVED_ENTITY::DERIVED_ENTITY(const LABEL& name) : GEOMETRIC_ENTITY(name) {}
