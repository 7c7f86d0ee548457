// BODY_SEGMENT: frame construction, carried entities, calibration and inertial torque.
#include "core/body_segment.h"

#include <iostream>
#include <new>
#include <stdexcept>

#include "core/entity_math.h"
#include "core/local_frame.h"

using namespace orvex::detail;

BODY_SEGMENT::BODY_SEGMENT()
    : m_cog(LABEL("COG", 0), &m_cogEntity), m_cogEntity(LABEL("COGGEnt", 0)) {}

BODY_SEGMENT::~BODY_SEGMENT() = default;

void BODY_SEGMENT::BuildLocalFrame(GEOMETRIC_ENTITY* origin, GEOMETRIC_ENTITY* axis,
                                   GEOMETRIC_ENTITY* plane) {
  if (!origin || !axis || !plane || !origin->IsPoint()) RaiseModelError(-2);
  LABEL name = m_name;
  name += LABEL("_localFrame", 0);
  std::unique_ptr<LOCAL_FRAME> frame;
  try {
    if (axis->IsPoint()) {
      if (plane->IsPoint())
        frame = std::make_unique<LOCAL_FRAME_PPP>(name, origin, axis, plane);
      else
        frame = std::make_unique<LOCAL_FRAME_PPV>(name, origin, axis, plane);
    } else {
      if (plane->IsPoint())
        frame = std::make_unique<LOCAL_FRAME_PVP>(name, origin, axis, plane);
      else
        frame = std::make_unique<LOCAL_FRAME_PVV>(name, origin, axis, plane);
    }
  } catch (const std::bad_alloc&) {
    RaiseModelError(-1);
  }
  m_frame = std::move(frame);
}

void BODY_SEGMENT::Allocate(std::vector<ATTACHED_ENTITY>& records, int& capacity, int n) {
  if (n < 0) RaiseModelError(-2);
  std::vector<ATTACHED_ENTITY> fresh;
  try {
    fresh.reserve(size_t(n));
  } catch (const std::bad_alloc&) {
    RaiseModelError(-1);
  } catch (const std::length_error&) {
    RaiseModelError(-1);
  }
  records.swap(fresh);
  capacity = n;
}

void BODY_SEGMENT::Add(std::vector<ATTACHED_ENTITY>& records, int capacity,
                       GEOMETRIC_ENTITY* entity) {
  // Room for capacity records was reserved, so push_back does not allocate.
  if (int(records.size()) >= capacity) RaiseModelError(-2);
  records.push_back(ATTACHED_ENTITY(LABEL(), entity));
}

void BODY_SEGMENT::AllocatePoints(int n) { Allocate(m_points, m_pointCapacity, n); }

void BODY_SEGMENT::AllocateVectors(int n) { Allocate(m_vectors, m_vectorCapacity, n); }

void BODY_SEGMENT::AddPoint(GEOMETRIC_ENTITY* entity) {
  if (int(m_points.size()) >= m_pointCapacity || !entity) RaiseModelError(-2);
  if (!entity->IsPoint()) {
    std::cout << "Geometric entity: " << entity->m_name << " is not a point." << std::endl;
    RaiseModelError(-2);
  }
  Add(m_points, m_pointCapacity, entity);
}

void BODY_SEGMENT::AddVector(GEOMETRIC_ENTITY* entity) {
  if (!entity || entity->IsPoint()) RaiseModelError(-2);
  Add(m_vectors, m_vectorCapacity, entity);
}

void BODY_SEGMENT::SetInertia(double ixx, double iyy, double izz, double ixy, double ixz,
                              double iyz) {
  m_inertia.Set(ixx, -ixy, -ixz, -ixy, iyy, -iyz, -ixz, -iyz, izz);
}

// The carried records hold points and vectors only (AddPoint and AddVector
// check), so they move as points and as directions without the virtual call;
// so does the centre of gravity while m_cog carries m_cogEntity, a plain point.
void BODY_SEGMENT::UpdatePositions() {
  if (!m_frame) return;
  // A copy: the origin entity may itself be one of the carried points.
  const VECTOR3 o = m_frame->m_origin.m_entity->m_position;
  const MAT33& rotation = m_frame->m_rotation;
  if (m_cog.m_entity == &m_cogEntity)
    m_cogEntity.PointFromFrame(o, rotation, m_cog.m_local);
  else
    m_cog.UpdatePosition(o, rotation);
  for (ATTACHED_ENTITY& record : m_points)
    record.m_entity->PointFromFrame(o, rotation, record.m_local);
  for (ATTACHED_ENTITY& record : m_vectors)
    record.m_entity->DirectionFromFrame(rotation, record.m_local);
}

void BODY_SEGMENT::UpdateVelocities() {
  if (!m_frame) return;
  const GEOMETRIC_ENTITY* origin = m_frame->m_origin.m_entity;
  const VECTOR3 o = origin->m_position, vo = origin->m_velocity;
  const VECTOR3& omega = m_frame->m_angularVelocity;
  if (m_cog.m_entity == &m_cogEntity)
    m_cogEntity.PointVelocityFromFrame(o, vo, omega);
  else
    m_cog.UpdateVelocity(o, vo, omega);
  for (ATTACHED_ENTITY& record : m_points) record.m_entity->PointVelocityFromFrame(o, vo, omega);
  for (ATTACHED_ENTITY& record : m_vectors) record.m_entity->DirectionVelocityFromFrame(omega);
}

void BODY_SEGMENT::UpdateAccelerations() {
  if (!m_frame) return;
  const GEOMETRIC_ENTITY* origin = m_frame->m_origin.m_entity;
  const VECTOR3 o = origin->m_position, ao = origin->m_acceleration;
  const VECTOR3& omega = m_frame->m_angularVelocity;
  const VECTOR3& alpha = m_frame->m_angularAcceleration;
  if (m_cog.m_entity == &m_cogEntity)
    m_cogEntity.PointAccelerationFromFrame(o, ao, omega, alpha);
  else
    m_cog.UpdateAcceleration(o, ao, omega, alpha);
  for (ATTACHED_ENTITY& record : m_points)
    record.m_entity->PointAccelerationFromFrame(o, ao, omega, alpha);
  for (ATTACHED_ENTITY& record : m_vectors)
    record.m_entity->DirectionAccelerationFromFrame(omega, alpha);
}

// Each record's two rates read only its own position and the copies of the
// origin's, so forming them record by record gives what the velocity loop
// followed by the acceleration loop gives. A centre of gravity carried by
// another entity keeps the two loops.
void BODY_SEGMENT::UpdateRates(bool directionRates) {
  if (!m_frame) return;
  if (m_cog.m_entity != &m_cogEntity) {
    UpdateVelocities();
    UpdateAccelerations();
    return;
  }
  const GEOMETRIC_ENTITY* origin = m_frame->m_origin.m_entity;
  const VECTOR3 o = origin->m_position, vo = origin->m_velocity, ao = origin->m_acceleration;
  const VECTOR3& omega = m_frame->m_angularVelocity;
  const VECTOR3& alpha = m_frame->m_angularAcceleration;
  m_cogEntity.PointRatesFromFrame(o, vo, ao, omega, alpha);
  for (ATTACHED_ENTITY& record : m_points)
    record.m_entity->PointRatesFromFrame(o, vo, ao, omega, alpha);
  if (!directionRates) return;
  for (ATTACHED_ENTITY& record : m_vectors) record.m_entity->DirectionRatesFromFrame(omega, alpha);
}

void BODY_SEGMENT::Calibrate() {
  if (!m_frame) return;
  m_frame->Calibrate();
  const VECTOR3 o = m_frame->m_origin.m_entity->m_position;
  for (ATTACHED_ENTITY& record : m_points) record.SetLocal(record.m_entity->m_position - o);
  for (ATTACHED_ENTITY& record : m_vectors) record.SetLocal(record.m_entity->m_position);
}

// Euler's equations in global axes: I_G = R I R^T, L = I_G omega,
// torque = -(I_G alpha + omega x L).
void BODY_SEGMENT::ComputeInertialTorque(VECTOR3& out) const {
  if (!m_frame) {
    out.Set(0.0, 0.0, 0.0);
    return;
  }
  const MAT33& rotation = m_frame->m_rotation;
  const MAT33 inertiaG = (rotation * m_inertia) * Transposed(rotation);
  const VECTOR3& omega = m_frame->m_angularVelocity;
  const VECTOR3& alpha = m_frame->m_angularAcceleration;
  const VECTOR3 momentum = inertiaG * omega;
  out = -(inertiaG * alpha + Cross(omega, momentum));
}
