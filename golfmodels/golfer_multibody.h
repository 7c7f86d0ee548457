// GOLFER_MULTIBODY: the multibody model of a golfer holding a club, and its built-in definition.
#pragma once

#include <array>
#include <iosfwd>
#include <memory>

#include "core/multibody_model.h"
#include "core/same_bytes.h"
#include "core/vector3.h"

class TRIAD_POINT;

// One basic point of the golfer model and the capture markers it is read from:
// `marker` for the standard club, `customClubMarker` for the club with the
// custom marker set (marker-set model 64).
struct GOLFER_POINT_MARKER {
  const char* point;
  const char* marker;
  const char* customClubMarker;
};

inline constexpr int kGolferPointCount = 20;
// The 20 basic points in basic-point order (the golfer body model's model
// points, in the same order) with their markers.
extern const GOLFER_POINT_MARKER kGolferPointMarkers[kGolferPointCount];

// The built-in golfer definition: ".gad" text (model_definition_reader.h) of
// 81 coordinates, 20 basic points, 8 derived points and 38 derived vectors,
// 37 bodies, 37 joints and 33 parameters, total mass 80 kg. Static storage.
const char* GetGolferModelDefinition();

// The golfer with club. Entities come from the built-in definition (Load with
// no path) or from a definition file that defines every point, vector, body and
// parameter named by the golfer operations; an operation that finds one of
// them missing, or of the wrong kind, raises ERROR_EXCEPTION -2 with the
// default texts before it changes anything.
//
// Axes of the reference posture (CalibrateModel): y up, x from the subject's
// right to the left (the right hip at negative x), z forward (toes at
// positive z). Lengths in mm, masses in kg, gravity 9810 mm/s^2 along -y.
//
// Per reconstruction the body model calls PrepareTrajectories once (it adapts
// the wrist, neck and torso offsets and the two ankle ratios to the subject,
// and they then hold for every frame), then per frame SetBasicPointsFromMarkers
// and CalibrateModel in the order of MULTIBODY_MODEL, and SetupBodies once at
// the end. Not re-entrant, like the base.
class GOLFER_MULTIBODY : public MULTIBODY_MODEL {
 public:
  GOLFER_MULTIBODY();
  ~GOLFER_MULTIBODY() override;

  // The base's Read; what the lookups kept is forgotten.
  int Read(const char* path, int modelId) override;
  // The built-in definition when path is null or empty, else the base's file.
  std::unique_ptr<std::istream> Load(const char* path, int modelId) override;

  // The standing reference posture built from the current parameter values:
  // club hanging from the origin, arms hanging to the hands on the grip, legs
  // straight, the derived vectors set to fixed unit directions and the derived
  // points recomputed. The body model then calls CalibrateBodies.
  void CalibrateModel() override;

  // Basic point i := positions[i]; with the estimation switch set, the joint
  // centres are then estimated from the markers (golfer_basic_points.cpp).
  // parameters: the calibrated records, indexed like the model's parameters,
  // of which RHipCentrePDist_PerpHipLinePAR is used. pointCount below the
  // basic point count, or a null array, raises -2 before anything changes.
  void SetBasicPointsFromMarkers(int frame, int pointCount, const VECTOR3* positions,
                                 const MODEL_PARAMETER* parameters,
                                 unsigned char estimate) override;

  // The basic points follow from the arguments, the parameter names and what
  // PrepareTrajectories set, never from the posture held: the fit repeats
  // unless a derived point keeps its previous position.
  bool IsFitRepeatable() const override;
  // Drops what the lookups kept (a name may have changed since); until
  // EndFitPass what they find anew is trusted without comparing names.
  void BeginFitPass() override;
  void EndFitPass() override;

  // Adapts the model to the subject from the marker trajectories (found by
  // name, the last of a name winning): with mirror set, the two wrist points
  // exchange their first two offsets; the ankle ratios and the NeckP offsets
  // from frame 0; the torso offsets from the mean shoulder width over
  // frameCount frames. Raises -2 for pointCount or frameCount below 1 or a
  // missing foot, ankle, knee, head or ThroatP trajectory (nothing changed),
  // -2 for a missing shoulder trajectory (the wrist, ankle and neck steps have
  // then taken effect), 9002 for coincident or collinear head markers.
  // An ankle ratio that the frame-0 markers cannot give (toe on the ankle,
  // vertical toe-to-ankle line, knee on the ankle) is 0: no extension.
  void PrepareTrajectories(int pointCount, int frameCount, const TRAJECTORY3D* const* trajectories,
                           unsigned char mirror, unsigned char estimate) override;

  // Masses, centres of gravity and inertias of the 37 bodies from the total
  // mass, the segment-length parameters and *clubLength (mm)
  // (golfer_segment_parameters.cpp). count is not used; returns 0.
  int SetupBodies(const double* clubLength, int count) override;

  // Percentages of body weight on the right (out[0]) and left (out[1]) foot,
  // by the lever rule of the bodies' weights about the support points along
  // the line between the feet (horizontal components only); out[2] and out[3]
  // are 0. A model of no mass gives four zeros. 9002 when the support points
  // coincide. Returns 0.
  int ComputeFootForces(double out[4]) override;

  void SetCustomClub(unsigned char customClub) { m_customClub = customClub; }
  unsigned char GetCustomClub() const { return m_customClub; }
  double GetRightAnkleRatio() const { return m_rightAnkleRatio; }
  double GetLeftAnkleRatio() const { return m_leftAnkleRatio; }

  // Steps of the joint-centre estimation. Each sets the basic points it
  // estimates right after computing them; arguments passed by non-const
  // reference are working copies that later steps use. side is +1 for the
  // right limb, -1 for the left. Degenerate geometry raises 9002.

  // Custom club only: the origin moves midway between the top marker shifted
  // 20 mm down the top-marker line and the back marker shifted 110 mm back;
  // the end moves 20 mm along the same line. The statistics are not used.
  void EstimateClubPoints(VECTOR3& end, VECTOR3& origin, VECTOR3& out, double club5, double club4,
                          double club1);
  // The knee joint 70 mm (offset) medial of the knee marker, the ankle moved
  // with it and then the fraction ankleRatio further along the shank; a
  // straight leg nudges the knee 0.2 mm sideways.
  void EstimateKneeAndAnkle(const VECTOR3& rightHip, const VECTOR3& leftHip, VECTOR3& knee,
                            VECTOR3& ankle, const VECTOR3& topFoot, double offset,
                            double ankleRatio, int side);
  // Each hip joint the fraction of the inter-marker distance inward.
  void EstimateHipJoints(VECTOR3& leftHip, VECTOR3& rightHip, double fraction);
  // ThroatP: the foot of the perpendicular from the neck marker on the line
  // from the back-hip marker to the neck point.
  void EstimateThroat(const VECTOR3& throat, const VECTOR3& neck, const VECTOR3& centre);
  // CentreP: the midpoint of the hip joints raised by distance times the
  // vertical part of the direction from the hip line to the back-hip marker.
  void EstimatePelvisCentre(VECTOR3& centre, const VECTOR3& leftHip, const VECTOR3& rightHip,
                            double distance, double unused);
  // The shoulder joint offset across the plane of neck marker, pelvis centre
  // and shoulder marker; a side other than +-1 raises -2.
  void EstimateShoulderJoint(VECTOR3& shoulder, const VECTOR3& throat, const VECTOR3& centre,
                             double offset, int side);
  // The elbow joint at most offset from the marker, across the arm plane and
  // towards the shoulder-wrist line; a straight arm nudges it 0.2 mm.
  void EstimateElbowJoint(const VECTOR3& shoulder, const VECTOR3& elbow, const VECTOR3& wrist,
                          double offset, int side);

 protected:
  // The entities the golfer operations use on every frame, by fixed name.
  // The basic points, in the order of kGolferPointMarkers, then the forearm
  // markers of the wrists models.
  enum POINT_SLOT {
    kRShoulderP, kLShoulderP, kRElbowP, kLElbowP, kOrgClubP, kOutClubP, kEndClubP,
    kTopHead2P, kTopHead1P, kTopHead3P, kThroatP, kCentreP, kRHipP, kRKneeP,
    kRAnkleP, kRTopFootP, kLHipP, kLKneeP, kLAnkleP, kLTopFootP,
    kRDummyWristP, kLDummyWristP, kPointSlotCount
  };
  enum DERIVED_POINT_SLOT { kRWristP, kLWristP, kNeckP, kDerivedPointSlotCount };
  enum PARAMETER_SLOT {
    kRHipCentrePDistPAR, kTorsoHeightPAR, kNeckLengthPAR, kHipWidthPAR, kMeanFootLengthPAR,
    kMeanThighLengthPAR, kMeanCalfLengthPAR, kMeanArmLengthPAR, kMeanForearmLengthPAR,
    kShoulderWidthPAR, kHead1PAR, kHead4PAR, kHead5PAR, kClub1PAR, kClub4PAR, kClub5PAR,
    kParameterSlotCount
  };
  // The derived vectors of the reference posture (CalibrateModel's table).
  static constexpr int kReferenceVectorCount = 38;

  // Each lookup finds its entity by name on the first call and keeps it; a
  // later call takes the kept entity while it still bears the name (checked
  // inline, and not at all during a fitting pass, where names stay: the
  // golfer's fit asks some 100 of them a frame), else looks the name up
  // afresh. ForgetLookups drops everything kept.
  // The basic point of the slot's name (first match); -2 when there is none.
  GEOMETRIC_ENTITY& BasicPoint(POINT_SLOT slot) const {
    const KEPT<GEOMETRIC_ENTITY*>& kept = m_keptPoints[slot];
    return Holds(kept) ? *kept.found : LookUpBasicPoint(slot);
  }
  // The same, null when there is none.
  GEOMETRIC_ENTITY* FindBasicPoint(POINT_SLOT slot) const;
  // The derived point of the slot's name; -2 when there is none.
  GEOMETRIC_ENTITY& DerivedPoint(DERIVED_POINT_SLOT slot) const {
    const KEPT<GEOMETRIC_ENTITY*>& kept = m_keptDerivedPoints[slot];
    return Holds(kept) ? *kept.found : LookUpDerivedPoint(slot);
  }
  // The derived vector of the i-th reference direction; -2 when there is none.
  GEOMETRIC_ENTITY& ReferenceVector(int i) const {
    const KEPT<GEOMETRIC_ENTITY*>& kept = m_keptVectors[size_t(i)];
    return Holds(kept) ? *kept.found : LookUpVector(i);
  }
  // FindParameter, -1 when there is none.
  int ParameterIndex(PARAMETER_SLOT slot) const {
    const KEPT<int>& kept = m_keptParameters[slot];
    return kept.name && (m_namesFixed || kept.IsBorneBy(m_parameters[size_t(kept.found)]->m_name))
               ? kept.found
               : LookUpParameter(slot);
  }
  // The parameter of the slot's name; -2 when there is none.
  MODEL_PARAMETER& Parameter(PARAMETER_SLOT slot) const {
    const int i = ParameterIndex(slot);
    if (i < 0) RaiseMissing();
    return *m_parameters[size_t(i)];
  }
  // The derived point or parameter of that name, looked up on every call
  // (for the steps that run once per capture); -2 when there is none.
  GEOMETRIC_ENTITY& DerivedPoint(const char* name) const;
  MODEL_PARAMETER& Parameter(const char* name) const;

  void ForgetLookups();

  // What a lookup by a fixed name found (an entity, or a parameter's index)
  // and that name; name is null while nothing is kept.
  template <class T>
  struct KEPT {
    T found{};
    const char* name = nullptr;
    int length = 0;

    // True when label's text is still the name.
    bool IsBorneBy(const LABEL& label) const {
      return label.GetLength() == length && SameBytes(label.GetText(), name, length);
    }
  };
  // True when a kept entity may be taken as it is: during a fitting pass, or
  // while it still bears the name.
  bool Holds(const KEPT<GEOMETRIC_ENTITY*>& kept) const {
    return kept.name && (m_namesFixed || kept.IsBorneBy(kept.found->m_name));
  }
  mutable std::array<KEPT<GEOMETRIC_ENTITY*>, kPointSlotCount> m_keptPoints;
  mutable std::array<KEPT<GEOMETRIC_ENTITY*>, kDerivedPointSlotCount> m_keptDerivedPoints;
  mutable std::array<KEPT<GEOMETRIC_ENTITY*>, kReferenceVectorCount> m_keptVectors;
  mutable std::array<KEPT<int>, kParameterSlotCount> m_keptParameters;

  // True between BeginFitPass and EndFitPass.
  bool m_namesFixed = false;
  // CalibrateModel's entities and parameters, in the order of its tables;
  // found by its first call in a fitting pass and taken as they are by the
  // later ones (ForgetLookups drops them).
  struct CALIBRATION_SET {
    GEOMETRIC_ENTITY* rightWrist = nullptr;
    GEOMETRIC_ENTITY* leftWrist = nullptr;
    const MODEL_PARAMETER* parameters[kParameterSlotCount] = {};
    const TRIAD_POINT* neck = nullptr;
    GEOMETRIC_ENTITY* points[kGolferPointCount] = {};
    GEOMETRIC_ENTITY* vectors[kReferenceVectorCount] = {};
  };
  CALIBRATION_SET m_calibrationSet;
  bool m_calibrationSetKept = false;
  // What CalibrateModel works on, looked up (raising -2 at the first entity
  // or parameter missing) unless kept in this fitting pass.
  const CALIBRATION_SET& CalibrationSet();
  double m_rightAnkleRatio = 0.0;
  double m_leftAnkleRatio = 0.0;
  unsigned char m_customClub = 0;

 private:
  // The lookups afresh, each keeping what it found.
  GEOMETRIC_ENTITY& LookUpBasicPoint(POINT_SLOT slot) const;
  GEOMETRIC_ENTITY& LookUpDerivedPoint(DERIVED_POINT_SLOT slot) const;
  GEOMETRIC_ENTITY& LookUpVector(int i) const;
  int LookUpParameter(PARAMETER_SLOT slot) const;
  // ERROR_EXCEPTION -2, the code of a missing entity.
  [[noreturn]] static void RaiseMissing();
};
