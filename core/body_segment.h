// BODY_SEGMENT: one rigid body of the multibody model with its frame, mass and carried entities.
#pragma once

#include <memory>
#include <vector>

#include "core/attached_entity.h"
#include "core/geometric_entity.h"
#include "core/label.h"
#include "core/mat33.h"
#include "core/vector3.h"

class LOCAL_FRAME;

// Mass in the unit of the model's total mass (kg), lengths in the model's unit
// (mm), inertia in kg mm^2 about the centre of gravity in the body's local axes
// (which are parallel to the global axes of the calibration pose).
//
// The segment owns its LOCAL_FRAME and two arrays of ATTACHED_ENTITY records,
// attached points and attached vectors, whose entities belong to the model.
// After Calibrate every record keeps its local coordinates; whenever a joint
// has set the frame's R, omega and alpha, UpdatePositions, UpdateVelocities and
// UpdateAccelerations (in this order) re-place the centre of gravity and every
// carried entity rigidly. The segment never reads or writes missing flags.
//
// m_cog ("COG") carries m_cogEntity ("COGGEnt"), the centre of gravity in
// global coordinates, so a segment is neither copied nor moved. Misuse raises
// ERROR_EXCEPTION -2 (wrong or missing entity, full array) or -1 (no memory)
// with the default texts.
class BODY_SEGMENT {
 public:
  BODY_SEGMENT();
  BODY_SEGMENT(const BODY_SEGMENT&) = delete;
  BODY_SEGMENT& operator=(const BODY_SEGMENT&) = delete;
  ~BODY_SEGMENT();

  // Creates the frame "<name>_localFrame" of the kind given by which entities
  // are points; the origin must be a point. Replaces an earlier frame.
  void BuildLocalFrame(GEOMETRIC_ENTITY* origin, GEOMETRIC_ENTITY* axis, GEOMETRIC_ENTITY* plane);
  // Drops the existing records and makes room for n (n >= 0).
  void AllocatePoints(int n);
  // Refuses a full array, a null entity and an entity that is not a point (the
  // last after writing "Geometric entity: <name> is not a point." to stdout).
  void AddPoint(GEOMETRIC_ENTITY* entity);
  void AllocateVectors(int n);
  // Refuses a full array, a null entity and a point.
  void AddVector(GEOMETRIC_ENTITY* entity);

  // Products of inertia enter negated: rows (Ixx, -Ixy, -Ixz), (-Ixy, Iyy, -Iyz),
  // (-Ixz, -Iyz, Izz).
  void SetInertia(double ixx, double iyy, double izz, double ixy, double ixz, double iyz);

  void UpdatePositions();
  void UpdateVelocities();
  void UpdateAccelerations();
  // UpdateVelocities then UpdateAccelerations in one pass over the entities,
  // with the same values and omega x r formed once, for a joint that has set
  // both omega and alpha. The carried vectors get their rates only with
  // directionRates (see LOCAL_FRAME::UpdateRates).
  void UpdateRates(bool directionRates);
  // At the calibration frame: calibrates the frame, then stores every carried
  // point's offset from the origin and every carried vector's value as local
  // coordinates. m_cog's local coordinates are the body model's.
  void Calibrate();

  void GetCOGPosition(VECTOR3& out) const { out = m_cogEntity.m_position; }
  void GetCOGVelocity(VECTOR3& out) const { out = m_cogEntity.m_velocity; }
  void GetCOGAcceleration(VECTOR3& out) const { out = m_cogEntity.m_acceleration; }
  // The inertial (d'Alembert) torque about the centre of gravity in global
  // axes, kg mm^2 / s^2: -(I_G alpha + omega x (I_G omega)), I_G = R I R^T.
  void ComputeInertialTorque(VECTOR3& out) const;

  LOCAL_FRAME* GetFrame() const { return m_frame.get(); }
  int GetPointCount() const { return int(m_points.size()); }
  const ATTACHED_ENTITY& GetPoint(int i) const { return m_points[size_t(i)]; }
  int GetVectorCount() const { return int(m_vectors.size()); }
  const ATTACHED_ENTITY& GetVector(int i) const { return m_vectors[size_t(i)]; }

  LABEL m_name;
  int m_index = 0;
  double m_mass = 0.0;
  ATTACHED_ENTITY m_cog;
  GEOMETRIC_ENTITY m_cogEntity;
  MAT33 m_inertia;
  std::unique_ptr<LOCAL_FRAME> m_frame;

 private:
  static void Allocate(std::vector<ATTACHED_ENTITY>& records, int& capacity, int n);
  static void Add(std::vector<ATTACHED_ENTITY>& records, int capacity, GEOMETRIC_ENTITY* entity);

  std::vector<ATTACHED_ENTITY> m_points;
  int m_pointCapacity = 0;
  std::vector<ATTACHED_ENTITY> m_vectors;
  int m_vectorCapacity = 0;
};
