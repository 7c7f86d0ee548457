// ATTACHED_ENTITY: binds a model entity to fixed local coordinates in a moving frame.
#pragma once

#include "core/geometric_entity.h"
#include "core/label.h"
#include "core/vector3.h"

class MAT33;

// m_local is, for a point, its offset from the frame origin and, for a vector,
// its direction, both in the frame's axes. m_entity is not owned. The Update
// operations re-place the entity from the frame's origin, rotation (local to
// global) and rates; call them in the order position, velocity, acceleration.
// A record without an entity places nothing.
class ATTACHED_ENTITY {
 public:
  ATTACHED_ENTITY();
  ATTACHED_ENTITY(const LABEL& name, GEOMETRIC_ENTITY* entity);

  void SetLocal(const VECTOR3& local) { m_local = local; }
  void SetLocal(double x, double y, double z) { m_local.Set(x, y, z); }

  void SetEntityPosition(const VECTOR3& p);
  void SetEntityPosition(double x, double y, double z);
  void SetEntityVelocity(const VECTOR3& v);
  void SetEntityVelocity(double x, double y, double z);
  void SetEntityAcceleration(const VECTOR3& a);
  void SetEntityAcceleration(double x, double y, double z);

  // Inline: every body re-places its records through these, frame after frame.
  void UpdatePosition(const VECTOR3& origin, const MAT33& rotation) {
    if (m_entity) m_entity->FromFrame(origin, rotation, m_local);
  }
  void UpdateVelocity(const VECTOR3& origin, const VECTOR3& originVelocity, const VECTOR3& omega) {
    if (m_entity) m_entity->VelocityFromFrame(origin, originVelocity, omega);
  }
  void UpdateAcceleration(const VECTOR3& origin, const VECTOR3& originAcceleration,
                          const VECTOR3& omega, const VECTOR3& alpha) {
    if (m_entity) m_entity->AccelerationFromFrame(origin, originAcceleration, omega, alpha);
  }

  LABEL m_name;
  VECTOR3 m_local;
  GEOMETRIC_ENTITY* m_entity = nullptr;
};
