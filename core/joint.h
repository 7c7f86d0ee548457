// JOINT and its five types: coordinate extraction and forward kinematics between two bodies.
#pragma once

#include <limits>

#include "core/label.h"
#include "core/mat33.h"
#include "core/vector3.h"

class BODY_SEGMENT;
class LOCAL_FRAME;
struct MODEL_COORDINATE;

// A joint places its child body relative to its parent body (or to the
// ground when m_parent is null) through a few coordinates of the model.
// Rotations map local to global (R l + o); the child's rotation is
// R_c = A R_p, A the relative rotation, R_p the parent frame's rotation (the
// identity without a parent); its angular velocity and acceleration are the
// relative ones plus the parent's (rad/s, rad/s^2, global axes). Angles are in
// radians, displacements in the model's length unit.
//
// Per frame:
// - ExtractCoordinates measures the poses of both frames (LOCAL_FRAME::
//   MeasuredRotation: once per frame within MULTIBODY_MODEL::
//   ExtractJointCoordinates) and writes the coordinates' values and missing flags;
//   joints are expected frame after frame in time order, since angles are
//   unwrapped and Euler parameters kept sign-continuous against the previous
//   call.
// - UpdatePosition, UpdateVelocity, UpdateAcceleration (in this order, for
//   one joint before the next, parents before children) set the child frame's
//   rotation, angular velocity and acceleration from the coordinates' m_value,
//   m_rate and m_rate2, re-place the child frame's entities, then the child
//   body's carried entities. Entities of the child frame that the joint does
//   not place (the origin of revolute and spherical joints, the axis entity of
//   revolute, cylindrical and prismatic joints) must already be in place.
//   UpdateKinematics does the three steps of one joint in one call.
//
// The joint owns neither its bodies nor its coordinates. The coordinates are
// bound by the type's setter, which must be called once before any other
// operation; an operation on a joint without coordinates, or on bodies
// without frames, raises ERROR_EXCEPTION -2 and changes nothing. Errors of the
// frames (9002 on degenerate entities) pass through.
class JOINT {
 public:
  JOINT(const LABEL& name, BODY_SEGMENT* parent, BODY_SEGMENT* child);
  JOINT(const JOINT&) = delete;
  JOINT& operator=(const JOINT&) = delete;
  virtual ~JOINT();

  virtual void UpdatePosition() = 0;
  virtual void UpdateVelocity() = 0;
  virtual void UpdateAcceleration() = 0;
  // UpdatePosition, UpdateVelocity and UpdateAcceleration in this order, with
  // the same results; the revolute, spherical and free joints look up their
  // frames and coordinates once for the three steps. Without directionRates
  // they may leave the rates of the directions their child frame and body
  // carry as they were (no joint or body reads them).
  virtual void UpdateKinematics(bool directionRates);
  // The relative rotation, angular velocity and acceleration for the given
  // child frame; each result is also stored in the field of the same meaning.
  virtual MAT33 RelativeRotation(const LOCAL_FRAME& child) = 0;
  virtual VECTOR3 RelativeAngularVelocity(const LOCAL_FRAME& child) = 0;
  virtual VECTOR3 RelativeAngularAcceleration(const LOCAL_FRAME& child) = 0;
  virtual void ExtractCoordinates() = 0;
  // 1 revolute, 2 free, 3 cylindrical, 4 spherical, 5 prismatic.
  virtual int GetType() const = 0;

  LABEL m_name;
  BODY_SEGMENT* m_parent;
  BODY_SEGMENT* m_child;
  // A as the last UpdatePosition or RelativeRotation formed it; the
  // extraction of the spherical and free joints leaves the measured
  // R_c R_p^T here, the revolute and cylindrical extraction only reads the
  // elements of it that the angle needs and leaves the field as it was.
  MAT33 m_rotation;
  // omega_c - omega_p and alpha_c - alpha_p.
  VECTOR3 m_angularVelocity;
  VECTOR3 m_angularAcceleration;

 protected:
  // The helpers below are inline and defined in joint.cpp, the only place that
  // calls them: every joint of the model calls them frame after frame.
  // The child's frame; raises -2 when the body has none.
  inline LOCAL_FRAME& ChildFrame() const;
  // The parent's frame, null without a parent; raises -2 when the body has none.
  inline LOCAL_FRAME* ParentFrame() const;
  // omega_p, alpha_p (zeros without a parent).
  inline VECTOR3 ParentAngularVelocity() const;
  inline VECTOR3 ParentAngularAcceleration() const;
  // 1 when an entity of the child frame, or of the parent frame when there is
  // one (non-null), is missing; the free joint's translations consult the
  // child only.
  static inline unsigned char FramesMissing(const LOCAL_FRAME& child, const LOCAL_FRAME* parent);
  // Raises -2 when the joint has no parent.
  inline void RequireParent() const;
};

// Type 1: one angle theta about the child frame's axis direction u (the axis
// entity as LOCAL_FRAME::AxisDirection gives it, not normalised again).
// A = Rot(u, theta); omega_rel = theta' u; alpha_rel = theta'' u + theta'
// (omega_c x u). Extraction continues the angle past +-pi against the previous
// frame and takes a jump of about half a turn as a reversed axis.
class REVOLUTE_JOINT : public JOINT {
 public:
  REVOLUTE_JOINT(const LABEL& name, BODY_SEGMENT* parent, BODY_SEGMENT* child);

  // Binds the angle (non-null, else -2); m_previousAngle = 0, m_firstFrame = 1.
  void SetCoordinate(MODEL_COORDINATE* angle);

  void UpdatePosition() override;
  void UpdateVelocity() override;
  void UpdateAcceleration() override;
  void UpdateKinematics(bool directionRates) override;
  MAT33 RelativeRotation(const LOCAL_FRAME& child) override;
  VECTOR3 RelativeAngularVelocity(const LOCAL_FRAME& child) override;
  VECTOR3 RelativeAngularAcceleration(const LOCAL_FRAME& child) override;
  void ExtractCoordinates() override;
  int GetType() const override { return 1; }

  MODEL_COORDINATE* m_angle = nullptr;
  double m_previousAngle = 0.0;
  unsigned char m_firstFrame = 1;

 protected:
  // Measures A = R_c R_p^T (the elements it reads), extracts, unwraps and
  // stores the angle; u is the child frame's axis direction. child and parent
  // are ChildFrame() and ParentFrame().
  inline void ExtractAngle(LOCAL_FRAME& child, LOCAL_FRAME* parent);
  inline void RequireAngle() const;
  // What the three Relative operations compute and store, returned by
  // reference for the Update operations (inline, in joint.cpp); omegaC is the
  // child's angular velocity.
  inline const MAT33& UpdateRelativeRotation(const LOCAL_FRAME& child);
  inline const VECTOR3& UpdateRelativeAngularVelocity(const LOCAL_FRAME& child);
  inline const VECTOR3& UpdateRelativeAngularAcceleration(const LOCAL_FRAME& child,
                                                          const VECTOR3& omegaC);

 private:
  // The three steps of the revolute joint for a bound angle; parent is
  // ParentFrame(). The velocity step returns the child's angular velocity.
  // The position step re-places the entities; the callers of the rate steps
  // give the entities their rates.
  inline void PlaceChildPosition(LOCAL_FRAME& frame, const LOCAL_FRAME* parent);
  inline VECTOR3 PlaceChildVelocity(LOCAL_FRAME& frame, const LOCAL_FRAME* parent);
  inline void PlaceChildAcceleration(LOCAL_FRAME& frame, const LOCAL_FRAME* parent,
                                     const VECTOR3& omegaC);
};

// Type 3: the revolute rotation plus a displacement d of the child's origin
// along u from the parent's origin: o_c = o_p + d u. Needs a parent.
class CYLINDRICAL_JOINT : public REVOLUTE_JOINT {
 public:
  CYLINDRICAL_JOINT(const LABEL& name, BODY_SEGMENT* parent, BODY_SEGMENT* child);

  // Binds both (non-null, else -2), then as REVOLUTE_JOINT::SetCoordinate.
  void SetCoordinates(MODEL_COORDINATE* angle, MODEL_COORDINATE* displacement);

  void UpdatePosition() override;
  void UpdateVelocity() override;
  void UpdateAcceleration() override;
  // The three steps one after the other, as JOINT does them.
  void UpdateKinematics(bool directionRates) override;
  void ExtractCoordinates() override;
  int GetType() const override { return 3; }

  MODEL_COORDINATE* m_displacement = nullptr;
};

// Type 4: four Euler parameters e0..e3 (e0 the scalar part), used as they
// stand: A(e) = 2 M(e, e) - I with the bilinear M of joint.cpp. The rates are
// made tangent to the parameters before use (their component along e removed
// and written back). The angular velocity and acceleration are the closed
// forms for unit parameters (what A(e) is a rotation for; the analysis
// normalises them), with A as UpdatePosition formed it; parameters off the unit
// sphere take the general matrix forms. Extraction keeps the sign of the
// parameters continuous with the previous frame.
class SPHERICAL_JOINT : public JOINT {
 public:
  SPHERICAL_JOINT(const LABEL& name, BODY_SEGMENT* parent, BODY_SEGMENT* child);

  // Binds E0..E3 (non-null, else -2), copies their values into
  // m_previousParameters and sets m_firstFrame.
  void SetCoordinates(MODEL_COORDINATE* e0, MODEL_COORDINATE* e1, MODEL_COORDINATE* e2,
                      MODEL_COORDINATE* e3);

  void UpdatePosition() override;
  void UpdateVelocity() override;
  void UpdateAcceleration() override;
  void UpdateKinematics(bool directionRates) override;
  MAT33 RelativeRotation(const LOCAL_FRAME& child) override;
  VECTOR3 RelativeAngularVelocity(const LOCAL_FRAME& child) override;
  VECTOR3 RelativeAngularAcceleration(const LOCAL_FRAME& child) override;
  void ExtractCoordinates() override;
  int GetType() const override { return 4; }

  MODEL_COORDINATE* m_parameters[4] = {nullptr, nullptr, nullptr, nullptr};
  double m_previousParameters[4] = {0.0, 0.0, 0.0, 0.0};
  unsigned char m_firstFrame = 1;

 protected:
  // As REVOLUTE_JOINT::ExtractAngle, for the four parameters.
  inline void ExtractParameters(LOCAL_FRAME& child, LOCAL_FRAME* parent);
  inline void RequireParameters() const;
  // The operations below are inline (in joint.cpp) and expect bound
  // parameters. What the three Relative operations compute and store,
  // returned by reference; parent is ParentFrame().
  inline const MAT33& UpdateRelativeRotation();
  inline const VECTOR3& UpdateRelativeAngularVelocity(const LOCAL_FRAME* parent);
  inline const VECTOR3& UpdateRelativeAngularAcceleration(const LOCAL_FRAME* parent);
  // The rotation, angular velocity or acceleration of the child frame; the
  // position step then re-places its entities and the child body's, the
  // callers of the rate steps give them their rates. parent is ParentFrame().
  inline void PlaceChildPosition(LOCAL_FRAME& frame, const LOCAL_FRAME* parent);
  inline void PlaceChildVelocity(LOCAL_FRAME& frame, const LOCAL_FRAME* parent);
  inline void PlaceChildAcceleration(LOCAL_FRAME& frame, const LOCAL_FRAME* parent);
};

// Type 2: translations Tx, Ty, Tz place the child's origin absolutely (global
// coordinates, whatever the parent), and Euler parameters as type 4 give its
// rotation. The model reader creates it without a parent.
class FREE_JOINT : public SPHERICAL_JOINT {
 public:
  FREE_JOINT(const LABEL& name, BODY_SEGMENT* parent, BODY_SEGMENT* child);

  // Binds the translations (non-null, else -2), then as
  // SPHERICAL_JOINT::SetCoordinates.
  void SetCoordinates(MODEL_COORDINATE* tx, MODEL_COORDINATE* ty, MODEL_COORDINATE* tz,
                      MODEL_COORDINATE* e0, MODEL_COORDINATE* e1, MODEL_COORDINATE* e2,
                      MODEL_COORDINATE* e3);

  void UpdatePosition() override;
  void UpdateVelocity() override;
  void UpdateAcceleration() override;
  void UpdateKinematics(bool directionRates) override;
  void ExtractCoordinates() override;
  int GetType() const override { return 2; }

  MODEL_COORDINATE* m_translation[3] = {nullptr, nullptr, nullptr};
};

// Type 5: a displacement d along u from the parent's origin, the child turned
// by the constant m_fixedAngle (radians) about u; omega_c = omega_p and
// alpha_c = alpha_p. Needs a parent.
class PRISMATIC_JOINT : public JOINT {
 public:
  PRISMATIC_JOINT(const LABEL& name, BODY_SEGMENT* parent, BODY_SEGMENT* child);

  // Binds the displacement (non-null, else -2) and stores the angle.
  void SetCoordinate(MODEL_COORDINATE* displacement, double fixedAngle);

  void UpdatePosition() override;
  void UpdateVelocity() override;
  void UpdateAcceleration() override;
  MAT33 RelativeRotation(const LOCAL_FRAME& child) override;
  VECTOR3 RelativeAngularVelocity(const LOCAL_FRAME& child) override;
  VECTOR3 RelativeAngularAcceleration(const LOCAL_FRAME& child) override;
  void ExtractCoordinates() override;
  int GetType() const override { return 5; }

  MODEL_COORDINATE* m_displacement = nullptr;
  double m_fixedAngle = 0.0;

 private:
  // cos and sin of m_keptAngle (NaN until the first rotation).
  double m_keptAngle = std::numeric_limits<double>::quiet_NaN();
  double m_keptCos = 1.0;
  double m_keptSin = 0.0;
};
