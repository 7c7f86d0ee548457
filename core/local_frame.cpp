// LOCAL_FRAME and its four kinds: rotation measurement, calibration and re-placing.
#include "core/local_frame.h"

#include "core/entity_math.h"
#include "core/geometric_entity.h"

using namespace orvex::detail;

namespace {

// Columns u = unit(a), v = unit(b), n = unit(u x v), normalised in this order.
inline MAT33 BasisOf(const VECTOR3& a, const VECTOR3& b) {
  const VECTOR3 u = Unit(a);
  const VECTOR3 v = Unit(b);
  const VECTOR3 n = Unit(Cross(u, v));
  MAT33 basis;
  basis.SetColumns(u, v, n);
  return basis;
}

}  // namespace

LOCAL_FRAME::LOCAL_FRAME(const LABEL& name) : m_name(name) {}

LOCAL_FRAME::~LOCAL_FRAME() = default;

void LOCAL_FRAME::Attach(ATTACHED_ENTITY& record, GEOMETRIC_ENTITY* entity, bool wantPoint) {
  if (!entity || entity->IsPoint() != wantPoint) RaiseModelError(-2);
  record.m_entity = entity;
  if (&record == &m_axis) m_axisIsPoint = wantPoint;
  if (&record == &m_plane) m_planeIsPoint = wantPoint;
}

inline VECTOR3 LOCAL_FRAME::Direction(const ATTACHED_ENTITY& record, bool isPoint) const {
  const GEOMETRIC_ENTITY* entity = record.m_entity;
  if (isPoint) return entity->m_position - m_origin.m_entity->m_position;
  return entity->m_position;
}

// The axis direction as AxisDirection gives it for the frame's kind.
inline MAT33 LOCAL_FRAME::MeasuredBasis() const {
  const VECTOR3 axis = m_axisIsPoint ? Unit(Direction(m_axis, true)) : m_axis.m_entity->m_position;
  return BasisOf(axis, Direction(m_plane, m_planeIsPoint));
}

// R = [u v n] M into m_rotation. A kind whose axis is a vector takes the
// identity for [u v n] when the entities span no basis; the others let 9002
// pass and keep R.
inline void LOCAL_FRAME::MeasureRotation() {
  if (m_axisIsPoint) {
    SetProduct(m_rotation, MeasuredBasis(), m_calibration);
    return;
  }
  // The product is formed inside the try, so that the basis stays in
  // registers; a basis that raised has not touched R.
  try {
    SetProduct(m_rotation, MeasuredBasis(), m_calibration);
  } catch (const ERROR_EXCEPTION&) {
    SetProduct(m_rotation, Identity33(), m_calibration);
  }
}

// The frame's entities are points and derived vectors, which move as points
// and as directions (GEOMETRIC_ENTITY::FromFrame and its two companions).
inline void LOCAL_FRAME::PlacePosition(ATTACHED_ENTITY& record, bool isPoint,
                                       const VECTOR3& origin) {
  if (isPoint)
    record.m_entity->PointFromFrame(origin, m_rotation, record.m_local);
  else
    record.m_entity->DirectionFromFrame(m_rotation, record.m_local);
}

inline void LOCAL_FRAME::PlaceVelocity(ATTACHED_ENTITY& record, bool isPoint,
                                       const VECTOR3& origin, const VECTOR3& originVelocity) {
  if (isPoint)
    record.m_entity->PointVelocityFromFrame(origin, originVelocity, m_angularVelocity);
  else
    record.m_entity->DirectionVelocityFromFrame(m_angularVelocity);
}

inline void LOCAL_FRAME::PlaceAcceleration(ATTACHED_ENTITY& record, bool isPoint,
                                           const VECTOR3& origin,
                                           const VECTOR3& originAcceleration) {
  if (isPoint)
    record.m_entity->PointAccelerationFromFrame(origin, originAcceleration, m_angularVelocity,
                                                m_angularAcceleration);
  else
    record.m_entity->DirectionAccelerationFromFrame(m_angularVelocity, m_angularAcceleration);
}

inline void LOCAL_FRAME::PlaceRates(ATTACHED_ENTITY& record, bool isPoint,
                                    const GEOMETRIC_ENTITY& origin, bool directionRates) {
  if (isPoint)
    record.m_entity->PointRatesFromFrame(origin.m_position, origin.m_velocity,
                                         origin.m_acceleration, m_angularVelocity,
                                         m_angularAcceleration);
  else if (directionRates)
    record.m_entity->DirectionRatesFromFrame(m_angularVelocity, m_angularAcceleration);
}

MAT33 LOCAL_FRAME::CalibrationBasis() const { return BasisOf(m_axis.m_local, m_plane.m_local); }

const MAT33& LOCAL_FRAME::MeasuredRotation() {
  if (m_pass != MEASURE_PASS::kMeasured) {
    MeasureRotation();
    // Only a measurement that succeeded counts: a failed one raised above.
    if (m_pass == MEASURE_PASS::kOpen) m_pass = MEASURE_PASS::kMeasured;
  }
  return m_rotation;
}

VECTOR3* LOCAL_FRAME::GetOrigin() const { return &m_origin.m_entity->m_position; }

void LOCAL_FRAME::UpdatePositions() {
  const VECTOR3 o = m_origin.m_entity->m_position;
  PlacePosition(m_axis, m_axisIsPoint, o);
  PlacePosition(m_plane, m_planeIsPoint, o);
}

void LOCAL_FRAME::UpdateVelocities() {
  const GEOMETRIC_ENTITY* origin = m_origin.m_entity;
  PlaceVelocity(m_axis, m_axisIsPoint, origin->m_position, origin->m_velocity);
  PlaceVelocity(m_plane, m_planeIsPoint, origin->m_position, origin->m_velocity);
}

void LOCAL_FRAME::UpdateAccelerations() {
  const GEOMETRIC_ENTITY* origin = m_origin.m_entity;
  PlaceAcceleration(m_axis, m_axisIsPoint, origin->m_position, origin->m_acceleration);
  PlaceAcceleration(m_plane, m_planeIsPoint, origin->m_position, origin->m_acceleration);
}

void LOCAL_FRAME::UpdatePlanePosition() {
  PlacePosition(m_plane, m_planeIsPoint, m_origin.m_entity->m_position);
}

void LOCAL_FRAME::UpdatePlaneVelocity() {
  const GEOMETRIC_ENTITY* origin = m_origin.m_entity;
  PlaceVelocity(m_plane, m_planeIsPoint, origin->m_position, origin->m_velocity);
}

void LOCAL_FRAME::UpdatePlaneAcceleration() {
  const GEOMETRIC_ENTITY* origin = m_origin.m_entity;
  PlaceAcceleration(m_plane, m_planeIsPoint, origin->m_position, origin->m_acceleration);
}

// The axis's rates then the plane's: UpdateVelocities then UpdateAccelerations
// give the same values, as each entity's rates read only its own position and
// the origin's.
void LOCAL_FRAME::UpdateRates(bool directionRates) {
  const GEOMETRIC_ENTITY& origin = *m_origin.m_entity;
  PlaceRates(m_axis, m_axisIsPoint, origin, directionRates);
  PlaceRates(m_plane, m_planeIsPoint, origin, directionRates);
}

void LOCAL_FRAME::UpdatePlaneRates(bool directionRates) {
  PlaceRates(m_plane, m_planeIsPoint, *m_origin.m_entity, directionRates);
}

inline void LOCAL_FRAME::StoreLocals() {
  const VECTOR3 axis = Direction(m_axis, m_axisIsPoint);
  const VECTOR3 plane = Direction(m_plane, m_planeIsPoint);
  m_origin.SetLocal(0.0, 0.0, 0.0);
  m_axis.SetLocal(axis);
  m_plane.SetLocal(plane);
}

// M = [uc vc nc]^-1; its determinant is |uc x vc| > 1e-16, so the inversion
// holds (the identity of the fallback inverts too).
inline void LOCAL_FRAME::CalibrateFromLocals() {
  if (ReuseCalibration()) return;
  MAT33 basis;
  if (m_axisIsPoint || m_planeIsPoint) {
    basis = CalibrationBasis();
  } else {
    try {
      basis = CalibrationBasis();
    } catch (const ERROR_EXCEPTION&) {
      basis = Identity33();
    }
  }
  m_calibration = basis.Invert();
  KeepCalibration();
}

inline bool LOCAL_FRAME::ReuseCalibration() {
  if (!m_calibrationKept || !SameBits(m_axis.m_local, m_keptAxisLocal) ||
      !SameBits(m_plane.m_local, m_keptPlaneLocal))
    return false;
  m_calibration = m_keptCalibration;
  return true;
}

inline void LOCAL_FRAME::KeepCalibration() {
  m_keptAxisLocal = m_axis.m_local;
  m_keptPlaneLocal = m_plane.m_local;
  m_keptCalibration = m_calibration;
  m_calibrationKept = true;
}

void LOCAL_FRAME::CalibrateLocals() { StoreLocals(); }

void LOCAL_FRAME::CalibrateMatrix() { CalibrateFromLocals(); }

void LOCAL_FRAME::Calibrate() {
  StoreLocals();
  CalibrateFromLocals();
}

LOCAL_FRAME_PPP::LOCAL_FRAME_PPP(const LABEL& name, GEOMETRIC_ENTITY* origin,
                                 GEOMETRIC_ENTITY* axis, GEOMETRIC_ENTITY* plane)
    : LOCAL_FRAME(name) {
  Attach(m_origin, origin, true);
  Attach(m_axis, axis, true);
  Attach(m_plane, plane, true);
}

// a = unit(P2 - P1)
VECTOR3 LOCAL_FRAME_PPP::AxisDirection() const { return Unit(Direction(m_axis, true)); }

void LOCAL_FRAME_PPP::GetAxisDirection(VECTOR3& out) const { out = AxisDirection(); }

// R = [u v n] * M
MAT33 LOCAL_FRAME_PPP::ComputeRotation() {
  MeasureRotation();
  return m_rotation;
}

LOCAL_FRAME_PPV::LOCAL_FRAME_PPV(const LABEL& name, GEOMETRIC_ENTITY* origin,
                                 GEOMETRIC_ENTITY* axis, GEOMETRIC_ENTITY* plane)
    : LOCAL_FRAME(name) {
  Attach(m_origin, origin, true);
  Attach(m_axis, axis, true);
  Attach(m_plane, plane, false);
}

VECTOR3 LOCAL_FRAME_PPV::AxisDirection() const { return Unit(Direction(m_axis, true)); }

void LOCAL_FRAME_PPV::GetAxisDirection(VECTOR3& out) const { out = AxisDirection(); }

MAT33 LOCAL_FRAME_PPV::ComputeRotation() {
  MeasureRotation();
  return m_rotation;
}

LOCAL_FRAME_PVP::LOCAL_FRAME_PVP(const LABEL& name, GEOMETRIC_ENTITY* origin,
                                 GEOMETRIC_ENTITY* axis, GEOMETRIC_ENTITY* plane)
    : LOCAL_FRAME(name) {
  Attach(m_origin, origin, true);
  Attach(m_axis, axis, false);
  Attach(m_plane, plane, true);
}

// a = V2 as stored
VECTOR3 LOCAL_FRAME_PVP::AxisDirection() const { return m_axis.m_entity->m_position; }

void LOCAL_FRAME_PVP::GetAxisDirection(VECTOR3& out) const { out = AxisDirection(); }

// R = [u v n] * M, or M when the entities span no basis.
MAT33 LOCAL_FRAME_PVP::ComputeRotation() {
  MeasureRotation();
  return m_rotation;
}

LOCAL_FRAME_PVV::LOCAL_FRAME_PVV(const LABEL& name, GEOMETRIC_ENTITY* origin,
                                 GEOMETRIC_ENTITY* axis, GEOMETRIC_ENTITY* plane)
    : LOCAL_FRAME(name) {
  Attach(m_origin, origin, true);
  Attach(m_axis, axis, false);
  Attach(m_plane, plane, false);
}

VECTOR3 LOCAL_FRAME_PVV::AxisDirection() const { return m_axis.m_entity->m_position; }

void LOCAL_FRAME_PVV::GetAxisDirection(VECTOR3& out) const { out = AxisDirection(); }

MAT33 LOCAL_FRAME_PVV::ComputeRotation() {
  MeasureRotation();
  return m_rotation;
}

// M = [uc vc nc]^-1, or the identity when the locals span no basis.
void LOCAL_FRAME_PVV::CalibrateMatrix() { CalibrateFromLocals(); }
