// MULTIBODY_MODEL: the kinematic model of an athlete read from a model definition.
#pragma once

#include <array>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "core/body_segment.h"
#include "core/geometric_entity.h"
#include "core/joint.h"
#include "core/model_coordinate.h"
#include "core/model_parameter.h"

class DMATRIX;
class DVECTOR;
class TRAJECTORY3D;

// Owns every entity of one model definition, each collection in definition
// order: the coordinates (MODEL_COORDINATE), the basic (measured) points, the
// derived points and vectors (interleaved as written), the bodies (each knows
// its index), the joints and the model parameters. Lengths are in the unit of
// the definition (mm for the built-in models), masses in kg, times in s,
// angles in radians.
//
// Built once by Read from a model-definition text (model_definition_reader.cpp);
// afterwards the entity set and the names never change, only positions,
// values and flags. After a failed Read the model holds what was created
// before the failure and can only be destroyed.
//
// The model has no solver: a frame's coordinates follow from the geometry of
// the basic points through the derived entities, the bodies' frames and the
// joints, each pass over the entities in definition order. The passes raise
// the errors of the entities (ERROR_EXCEPTION, for instance 9002 for a
// degenerate direction) and do not catch them. Not re-entrant: the model holds
// one current frame.
//
// Name lookups compare exact, case-sensitive byte strings; unless stated
// otherwise one succeeds only when exactly one candidate bears the name.
class MULTIBODY_MODEL {
 public:
  MULTIBODY_MODEL();
  MULTIBODY_MODEL(const MULTIBODY_MODEL&) = delete;
  MULTIBODY_MODEL& operator=(const MULTIBODY_MODEL&) = delete;
  virtual ~MULTIBODY_MODEL();

  // Reads the definition that Load opens; 0 when the whole text was read,
  // else the code of the first failure (model_definition_reader.h lists them).
  // A model read before is emptied first.
  virtual int Read(const char* path, int modelId);
  // The definition text: null without a path (or an empty one); the file the
  // path names; else, when the path names a folder, the file that the
  // built-in table gives for modelId in that folder; null when none opens.
  virtual std::unique_ptr<std::istream> Load(const char* path, int modelId);
  // Places the model in its calibration posture.
  virtual void CalibrateModel() = 0;
  // Every parameter's MODEL_PARAMETER::Compute, in definition order.
  virtual void ComputeParameters();
  // positions: 3 doubles per basic point; missing: one byte per basic point;
  // parameters: GetParameterCount() records that receive each parameter's
  // statistic, name, value and missing flag. Sets the basic points, computes
  // the derived entities and the parameters. A count below the number of
  // basic points, or a null array, raises ERROR_EXCEPTION -2 before anything
  // changes.
  virtual void InitBasicPoints(int count, const double* positions, MODEL_PARAMETER* parameters,
                               const unsigned char* missing);
  // InitBasicPoints without the records: the same checks, then the basic
  // points, their flags, the derived entities and the parameters.
  void ComputeFromBasicPoints(int count, const double* positions, const unsigned char* missing);
  // Each parameter's statistic, name, value and missing flag into records
  // (GetParameterCount() of them), as InitBasicPoints fills them.
  void CopyParameters(MODEL_PARAMETER* records) const;
  // positions: one per model point of the body model, in basic-point order;
  // parameters: the calibrated parameter records, indexed like the model's.
  virtual void SetBasicPointsFromMarkers(int frame, int pointCount, const VECTOR3* positions,
                                         const MODEL_PARAMETER* parameters,
                                         unsigned char markerSetSwitch) = 0;
  // trajectories: pointCount marker trajectories of frameCount frames, in
  // model-point order; mirror is 0 or 1.
  virtual void PrepareTrajectories(int pointCount, int frameCount,
                                   const TRAJECTORY3D* const* trajectories, unsigned char mirror,
                                   unsigned char markerSetSwitch) = 0;
  // Masses, centres of gravity and inertias of the bodies; does nothing here.
  virtual int SetupBodies(const double* data, int count);
  // Four foot-support values of the current pose; does nothing here.
  virtual int ComputeFootForces(double out[4]);
  // Coordinates beyond the joints' that the equilibrium system carries; 0.
  virtual int GetExtraCoordinateCount();
  // Extra equilibrium equations; does nothing here.
  virtual void Reserved11(DMATRIX& a, DVECTOR& b);
  virtual int Reserved12();

  // Lookups.
  int FindCoordinate(const char* name) const;
  MODEL_COORDINATE* GetCoordinate(const char* name) const;
  int FindBody(const char* name) const;
  BODY_SEGMENT* GetBody(const char* name) const;
  // The first basic point of that name.
  int FindBasicPointIndex(const char* name) const;
  // A basic point's index; else basic point count + the ordinal, among the
  // derived points only, of the single derived point of that name; else -1.
  int FindPointIndex(const char* name) const;
  // The first basic point of that name; else, scanning the derived entities,
  // a point of that name counts one up and a vector of that name resets the
  // count: the last such point when the count ends at 1; else null.
  GEOMETRIC_ENTITY* FindPointEntity(const char* name) const;
  GEOMETRIC_ENTITY* FindVectorEntity(const char* name) const;
  // Points or vectors.
  GEOMETRIC_ENTITY* FindDerivedEntity(const char* name) const;
  // The first basic point of that name, else FindDerivedEntity.
  GEOMETRIC_ENTITY* FindEntity(const char* name) const;
  int FindParameter(const char* name) const;
  MODEL_PARAMETER* GetParameter(const char* name) const;
  // The parameter of that name; none or several raise ERROR_EXCEPTION 2 with
  // the default texts.
  MODEL_PARAMETER& RequireParameter(const char* name) const;
  // Among the parameters created so far (while reading: the earlier ones).
  MODEL_PARAMETER* LookupParameter(const char* name) const;
  // The first basic point of that name, else the first derived entity (point
  // or vector) of that name; null.
  GEOMETRIC_ENTITY* FindPointOperand(const char* name) const;
  // The first derived entity (point or vector) of that name; null.
  GEOMETRIC_ENTITY* FindDerivedOperand(const char* name) const;
  // The n-th derived point (from 0) in definition order; null out of range.
  GEOMETRIC_ENTITY* GetDerivedPoint(int n) const;

  // Passes over all entities, in definition order.
  void ComputeDerivedEntities();
  void ComputeDerivedPoints();
  // The next computation of every derived vector keeps its raw sign.
  void ResetVectorContinuity();
  void CalibrateBodies();
  void ExtractJointCoordinates();
  // Every joint places its child body (pose only).
  void UpdateJointPositions();
  // Joint by joint: pose, velocities, accelerations.
  void UpdateJointKinematics();
  // The same for the frames, points and centres of gravity; the derived
  // vectors carried by frames and bodies take their directions but keep their
  // velocities and accelerations, which no joint or body reads.
  void UpdatePointKinematics();
  // Basic points, derived entities, coordinates and parameters.
  void ClearMissingFlags();
  // missing: one byte per basic point.
  void SetBasicPointsMissing(const unsigned char* missing);

  // True when SetBasicPointsFromMarkers followed by ComputeDerivedEntities
  // gives the same positions and flags for the same arguments whatever the
  // model did in between (CalibrateModel, CalibrateBodies): a frame's fit may
  // then be kept across the calibration (KeepFit, RestoreFit) instead of being
  // repeated. False here: a model whose basic points read the posture it holds
  // must not say otherwise.
  virtual bool IsFitRepeatable() const;
  // Between BeginFitPass and EndFitPass no entity or parameter is renamed: a
  // model may trust what it found by name before without looking again. The
  // body model brackets its fitting pass with them; nothing here.
  virtual void BeginFitPass();
  virtual void EndFitPass();
  // True when a derived point keeps its previous position, or chooses by it,
  // in some frames (methods 6 and 8): its result then depends on the posture
  // computed before it.
  bool HasPositionKeepingPoints() const;
  // Keeps the positions and missing flags of the basic points and derived
  // entities. RestoreFit puts them back and clears the parameters' missing
  // flags: the model as ClearMissingFlags, the repeated fit and
  // SetBasicPointsMissing would leave it when IsFitRepeatable holds (the
  // continuity state of the derived vectors is not touched by a calibration).
  void KeepFit();
  void RestoreFit();
  // Copies Euler-index record i into buffers[i] (4 ints each) for every record.
  void GetJointCoordinateRecords(int* const* buffers) const;

  // Mass properties of the current state (multibody_model_mass.cpp). Positions
  // in mm, velocities in mm/s, accelerations in mm/s^2; energies in J.
  // sum(m_b C_b) / sum(m_b) over the bodies' centres of gravity; the
  // undivided sum when the bodies have no mass. The same for the velocities
  // and accelerations.
  VECTOR3 ComputeCentreOfGravity() const;
  VECTOR3 ComputeCentreOfGravityVelocity() const;
  VECTOR3 ComputeCentreOfGravityAcceleration() const;
  // sum(m_b g C_b.y), height in mm, g = 9.81 m/s^2.
  double ComputePotentialEnergy() const;
  // Translational: sum(m_b |V_b|^2 / 2).
  double ComputeKineticEnergy() const;
  // True when the first joint is a parentless free joint and every further
  // joint is spherical (the models the inverse dynamics accepts).
  bool IsFreeRootWithSphericalJoints() const;
  // Refreshes the list of leaf bodies: those no joint has as its parent, in
  // body order.
  void CountLeafBodies();
  int GetLeafBodyCount() const { return int(m_leafBodies.size()); }
  BODY_SEGMENT* GetLeafBodyAt(int q) const;
  // Sizes of the equilibrium system (six equations per body, six unknowns per
  // joint with a parent and per leaf body, or per external-wrench block):
  // rows 6 (bodies + 2) with an external wrench, else
  // GetExtraCoordinateCount() + 6 bodies; the leaf count of the last
  // CountLeafBodies; the joints that have a parent (also kept in the model).
  void GetSystemSizes(int& rows, int& leafCount, int& jointsWithParent, bool external);
  // Newton-Euler equilibrium of the current frame into a zeroed a and b, SI
  // units. Body i owns rows 6i..6i+5 (force x y z, moment x y z about its
  // centre of gravity; the first body's force rows carry 31.76 kg on top of
  // its mass); the k-th joint with a parent owns columns 6k..6k+5
  // (the reaction of the parent on the child at the joint centre); then,
  // without externalWrench, leaf body q owns columns 6(J+q).. (J joints with
  // a parent) and Reserved11 is called; with it (6 values: force N, moment
  // N m), columns 6J..6J+11 and rows 6n..6n+11 (n bodies) hold the measured
  // wrench on the first leaf body (selector > 0.5) or the second, the other
  // block held at zero. Raises ERROR_EXCEPTION -2 before writing when a or b
  // is too small for the system or the target leaf body does not exist.
  void BuildEquilibriumSystem(DMATRIX& a, DVECTOR& b, const double* externalWrench,
                              double selector);
  // Moment arms of a force at the joint centre O_C (origin of child's frame)
  // about body's centre of gravity G_B: factor times the cross-product matrix
  // of d = O_C - G_B (mm) into body's moment rows and the force columns of
  // joint block k.
  void AddJointMomentArms(const BODY_SEGMENT& body, const BODY_SEGMENT& child, double factor,
                          int block, DMATRIX& a) const;

  // Access by index (0-based, in definition order); out of range: null.
  double GetTotalMass() const { return m_totalMass; }
  double GetFramePeriod() const { return m_framePeriod; }
  void SetFramePeriod(double seconds) { m_framePeriod = seconds; }
  int GetCoordinateCount() const { return m_coordinateCount; }
  MODEL_COORDINATE* GetCoordinateAt(int i) const {
    return i >= 0 && i < m_coordinateCount ? &m_coordinates[i] : nullptr;
  }
  int GetBasicPointCount() const { return m_basicPointCount; }
  GEOMETRIC_ENTITY* GetBasicPointAt(int i) const {
    return i >= 0 && i < m_basicPointCount ? &m_basicPoints[i] : nullptr;
  }
  int GetDerivedPointCount() const { return m_derivedPointCount; }
  int GetDerivedVectorCount() const { return m_derivedVectorCount; }
  int GetDerivedEntityCount() const { return int(m_derivedEntities.size()); }
  DERIVED_ENTITY* GetDerivedEntityAt(int i) const;
  int GetBodyCount() const { return m_bodyCount; }
  BODY_SEGMENT* GetBodyAt(int i) const {
    return i >= 0 && i < m_bodyCount ? &m_bodies[i] : nullptr;
  }
  int GetJointCount() const { return int(m_joints.size()); }
  JOINT* GetJointAt(int i) const;
  int GetParameterCount() const { return int(m_parameters.size()); }
  MODEL_PARAMETER* GetParameterAt(int i) const;
  // One record per joint of type 2 or 4, in joint order: the coordinate
  // indices of its E0, E1, E2, E3.
  int GetEulerIndexCount() const { return int(m_eulerIndices.size()); }
  const std::array<int, 4>& GetEulerIndices(int i) const { return m_eulerIndices[size_t(i)]; }

  // Reads the next line that is not a comment ("//" in its first two
  // characters) into line, whole whatever its length; false at the end of
  // the text. Drops carriage returns.
  static bool ReadDataLine(std::istream& in, std::string& line);
  // The number (from 1) of the last line the last Read took from its text:
  // on a failure, the line the code is about (for 1000, the text's last line).
  int GetReadLine() const { return m_readLine; }

 protected:
  // Section readers of Read; each reads its own operand lines and, on
  // success, places the new entity at position place of the model's list
  // (the next free one). They return 0 or the failure code.
  int ReadDerivedPoint(const char* name, int method, std::istream& in, int place);
  int ReadDerivedVector(const char* name, int method, std::istream& in, int place);
  int ReadJoint(const char* name, int type, std::istream& in, int place);
  int ReadParameter(const char* name, int statistic, int method, std::istream& in, int place);

  double m_totalMass = 0.0;
  double m_framePeriod = 0.0;
  int m_coordinateCount = 0;
  std::unique_ptr<MODEL_COORDINATE[]> m_coordinates;
  int m_basicPointCount = 0;
  std::unique_ptr<GEOMETRIC_ENTITY[]> m_basicPoints;
  int m_derivedPointCount = 0;
  int m_derivedVectorCount = 0;
  std::vector<std::unique_ptr<DERIVED_ENTITY>> m_derivedEntities;
  int m_bodyCount = 0;
  std::unique_ptr<BODY_SEGMENT[]> m_bodies;
  std::vector<std::unique_ptr<JOINT>> m_joints;
  std::vector<std::unique_ptr<MODEL_PARAMETER>> m_parameters;
  std::vector<std::array<int, 4>> m_eulerIndices;
  // Kept for the equilibrium system: joints with a parent, and the bodies that
  // are no joint's parent (not owned).
  int m_jointsWithParentCount = 0;
  std::vector<BODY_SEGMENT*> m_leafBodies;

 private:
  bool IsAncestorOrSelf(const BODY_SEGMENT* ancestor, const BODY_SEGMENT* body) const;
  // UpdateJointKinematics, or UpdatePointKinematics without directionRates.
  void UpdateKinematics(bool directionRates);
  int m_readLine = 0;
  // What KeepFit kept: the basic points, then the derived entities.
  struct KEPT_FIT {
    VECTOR3 position;
    unsigned char missing = 0;
  };
  std::vector<KEPT_FIT> m_keptFit;
  // The derived points in definition order, listed by ComputeDerivedPoints
  // from the derived entities there were (the golfer's calibration asks for
  // them every frame).
  std::vector<DERIVED_ENTITY*> m_derivedPoints;
  size_t m_derivedPointsListedFrom = 0;
  // Releases every entity, in the order coordinates, basic points, derived
  // entities, bodies, joints, Euler records, parameters, leaf bodies, and
  // zeroes the total mass.
  void Clear();
  int ReadSections(std::istream& in);
  int ReadBodies(std::istream& in);
  // The coordinate's index in the array, for the Euler records.
  int CoordinateIndex(const MODEL_COORDINATE* c) const { return int(c - m_coordinates.get()); }
};
