// LOCAL_FRAME: a body's reference frame spanned by three model entities, and its four kinds.
#pragma once

#include "core/attached_entity.h"
#include "core/label.h"
#include "core/mat33.h"
#include "core/vector3.h"

class GEOMETRIC_ENTITY;

// A frame is spanned by an origin point P1, an axis entity (point P2 or vector
// V2) and a plane entity (point P3 or vector V3). The axis direction a is
// unit(P2 - P1) or V2 as stored; the plane direction b is P3 - P1 or V3.
//
// m_rotation R_GB maps local to global: a point with local coordinates l lies at
// R l + o, a vector at R l; its columns are the local axes in global
// coordinates. ComputeRotation measures R = [u v n] * M from the entities
// (u = unit(a), v = unit(b), n = unit(u x v); b is not made orthogonal to a),
// where the calibration matrix M makes R the identity in the calibration pose.
// So every local coordinate is an offset in axes parallel to the global axes of
// that pose. Before calibration M is zero, and so is R.
//
// m_angularVelocity and m_angularAcceleration (rad/s, rad/s^2, global axes)
// are written by the joints, never computed here. The frame does not own its
// entities, never moves its origin and ignores missing flags. A normalisation
// of length 1e-16 or less raises ERROR_EXCEPTION 9002 and leaves R and M as
// they were, except where a kind falls back on the identity basis (below).
class LOCAL_FRAME {
 public:
  explicit LOCAL_FRAME(const LABEL& name);
  LOCAL_FRAME(const LOCAL_FRAME&) = delete;
  LOCAL_FRAME& operator=(const LOCAL_FRAME&) = delete;
  virtual ~LOCAL_FRAME();

  // The axis direction a (PP kinds: raises 9002 when P2 is on P1).
  virtual VECTOR3 AxisDirection() const = 0;
  virtual void GetAxisDirection(VECTOR3& out) const = 0;

  // Re-place the axis then the plane entity from the origin's current position,
  // velocity and acceleration and the stored R, omega and alpha.
  virtual void UpdatePositions();
  virtual void UpdateVelocities();
  virtual void UpdateAccelerations();
  // The same for the plane entity alone.
  virtual void UpdatePlanePosition();
  virtual void UpdatePlaneVelocity();
  virtual void UpdatePlaneAcceleration();
  // Velocities and accelerations at once, for a caller that has set both
  // omega and alpha: the same values as the velocity operation followed by
  // the acceleration operation, with omega x r formed once per entity. An
  // axis or plane entity that is a direction gets its rates only with
  // directionRates (a model's pass of point rates leaves them: no joint or
  // body reads the rates of directions).
  void UpdateRates(bool directionRates);
  void UpdatePlaneRates(bool directionRates);

  // Recomputes m_rotation from the current entity values and returns it.
  virtual MAT33 ComputeRotation() = 0;
  // m_rotation as ComputeRotation measures it now. Between BeginMeasurePass and
  // EndMeasurePass the entities are taken not to move, so it is measured once,
  // by the first call; outside a pass every call measures.
  const MAT33& MeasuredRotation();
  void BeginMeasurePass() { m_pass = MEASURE_PASS::kOpen; }
  void EndMeasurePass() { m_pass = MEASURE_PASS::kNone; }
  // The origin entity's position field (lives as long as the entity).
  virtual VECTOR3* GetOrigin() const;
  // Stores the records' local coordinates from the current pose, in global
  // axes: origin 0, a point its offset from P1, a vector its value.
  virtual void CalibrateLocals();
  // M = [uc vc nc]^-1 from the axis and plane locals. The result is kept with
  // the locals it came from, and locals of the same bits take it again
  // without a new inversion (a model is calibrated in the same pose frame
  // after frame).
  virtual void CalibrateMatrix();
  // CalibrateLocals, then CalibrateMatrix, as every kind does them, without
  // the calls through the table (the model calibrates every body each frame).
  void Calibrate();

  LABEL m_name;
  ATTACHED_ENTITY m_origin;
  ATTACHED_ENTITY m_axis;
  ATTACHED_ENTITY m_plane;
  MAT33 m_calibration;
  MAT33 m_rotation;
  VECTOR3 m_angularVelocity;
  VECTOR3 m_angularAcceleration;

 protected:
  // Stores entity in record after checking it is non-null and a point
  // (wantPoint) or a vector; else ERROR_EXCEPTION -2. The kind is kept, so
  // that the frame moves and measures its axis and plane entities as points
  // or as directions without asking them again.
  void Attach(ATTACHED_ENTITY& record, GEOMETRIC_ENTITY* entity, bool wantPoint);
  // Inline, defined in local_frame.cpp where every kind calls them.
  // a point record: entity position - origin position; a vector record: its value.
  inline VECTOR3 Direction(const ATTACHED_ENTITY& record, bool isPoint) const;
  // [unit(a) unit(b) unit(unit(a) x unit(b))] from the current values.
  inline MAT33 MeasuredBasis() const;
  // What every kind's ComputeRotation does, without the call through the table.
  inline void MeasureRotation();
  // The same from the axis and plane locals.
  MAT33 CalibrationBasis() const;
  // What every kind's CalibrateLocals and CalibrateMatrix do: a frame whose
  // axis and plane are both vectors takes the identity for a basis that the
  // locals do not span, the others let 9002 pass.
  inline void StoreLocals();
  inline void CalibrateFromLocals();
  // Sets M to the kept result and returns true when the locals are those it
  // came from.
  inline bool ReuseCalibration();
  // Keeps M with the current locals.
  inline void KeepCalibration();

 private:
  enum class MEASURE_PASS : unsigned char { kNone, kOpen, kMeasured };
  // The rigid placement of the axis or plane record's entity (position, then
  // velocity, then acceleration) as a point or as a direction.
  inline void PlacePosition(ATTACHED_ENTITY& record, bool isPoint, const VECTOR3& origin);
  inline void PlaceVelocity(ATTACHED_ENTITY& record, bool isPoint, const VECTOR3& origin,
                            const VECTOR3& originVelocity);
  inline void PlaceAcceleration(ATTACHED_ENTITY& record, bool isPoint, const VECTOR3& origin,
                                const VECTOR3& originAcceleration);
  // Velocity and acceleration at once, as PlaceVelocity then PlaceAcceleration.
  inline void PlaceRates(ATTACHED_ENTITY& record, bool isPoint, const GEOMETRIC_ENTITY& origin,
                         bool directionRates);

  MEASURE_PASS m_pass = MEASURE_PASS::kNone;
  bool m_axisIsPoint = false;
  bool m_planeIsPoint = false;
  bool m_calibrationKept = false;
  VECTOR3 m_keptAxisLocal;
  VECTOR3 m_keptPlaneLocal;
  MAT33 m_keptCalibration;
};

// Origin, axis and plane all points. ComputeRotation raises 9002 on degenerate points.
class LOCAL_FRAME_PPP : public LOCAL_FRAME {
 public:
  LOCAL_FRAME_PPP(const LABEL& name, GEOMETRIC_ENTITY* origin, GEOMETRIC_ENTITY* axis,
                  GEOMETRIC_ENTITY* plane);
  VECTOR3 AxisDirection() const override;
  void GetAxisDirection(VECTOR3& out) const override;
  MAT33 ComputeRotation() override;
};

// Points P1, P2 and plane vector V3. ComputeRotation raises 9002 on degenerate input.
class LOCAL_FRAME_PPV : public LOCAL_FRAME {
 public:
  LOCAL_FRAME_PPV(const LABEL& name, GEOMETRIC_ENTITY* origin, GEOMETRIC_ENTITY* axis,
                  GEOMETRIC_ENTITY* plane);
  VECTOR3 AxisDirection() const override;
  void GetAxisDirection(VECTOR3& out) const override;
  MAT33 ComputeRotation() override;
};

// Axis vector V2 (used as stored, not normalised) and plane point P3.
// ComputeRotation falls back on the identity basis (R = M) instead of raising.
class LOCAL_FRAME_PVP : public LOCAL_FRAME {
 public:
  LOCAL_FRAME_PVP(const LABEL& name, GEOMETRIC_ENTITY* origin, GEOMETRIC_ENTITY* axis,
                  GEOMETRIC_ENTITY* plane);
  VECTOR3 AxisDirection() const override;
  void GetAxisDirection(VECTOR3& out) const override;
  MAT33 ComputeRotation() override;
};

// Axis vector V2 and plane vector V3. ComputeRotation and CalibrateMatrix fall
// back on the identity basis instead of raising.
class LOCAL_FRAME_PVV : public LOCAL_FRAME {
 public:
  LOCAL_FRAME_PVV(const LABEL& name, GEOMETRIC_ENTITY* origin, GEOMETRIC_ENTITY* axis,
                  GEOMETRIC_ENTITY* plane);
  VECTOR3 AxisDirection() const override;
  void GetAxisDirection(VECTOR3& out) const override;
  MAT33 ComputeRotation() override;
  void CalibrateMatrix() override;
};
