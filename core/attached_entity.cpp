// ATTACHED_ENTITY: forwards to the entity's setters and frame operations.
#include "core/attached_entity.h"

#include "core/geometric_entity.h"

// Passes positions, velocities and accelerations on to the bound entity, as a vector or as three
// components. Each setter does nothing when no entity is bound.
ATTACHED_ENTITY::ATTACHED_ENTITY() = default;

// Leaves m_local to its own default; BODY_SEGMENT::Calibrate later fills it through SetLocal for
// carried points and vectors.
ATTACHED_ENTITY::ATTACHED_ENTITY(const LABEL& name, GEOMETRIC_ENTITY* entity)
    : m_name(name), m_entity(entity) {}

void ATTACHED_ENTITY::SetEntityPosition(const VECTOR3& p) {
  if (m_entity) m_entity->SetPosition(p);
}

void ATTACHED_ENTITY::SetEntityPosition(double x, double y, double z) {
  if (m_entity) m_entity->SetPosition(x, y, z);
}

void ATTACHED_ENTITY::SetEntityVelocity(const VECTOR3& v) {
  if (m_entity) m_entity->SetVelocity(v);
}

void ATTACHED_ENTITY::SetEntityVelocity(double x, double y, double z) {
  if (m_entity) m_entity->SetVelocity(x, y, z);
}

void ATTACHED_ENTITY::SetEntityAcceleration(const VECTOR3& a) {
  if (m_entity) m_entity->SetAcceleration(a);
}

void ATTACHED_ENTITY::SetEntityAcceleration(double x, double y, double z) {
  if (m_entity) m_entity->SetAcceleration(x, y, z);
}
