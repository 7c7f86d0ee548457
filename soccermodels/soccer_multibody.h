// HUMAN_MULTIBODY, HEELS_MULTIBODY and SOCCER_MULTIBODY: the multibody models of the soccer
// body models, and the built-in soccer model definition.
#pragma once

#include <iosfwd>
#include <memory>
#include <vector>

#include "core/label.h"
#include "core/multibody_model.h"
#include "core/vector3.h"

class ISOSCELES_POINT;
class TRIAD_POINT;

// The built-in soccer definition: ".gad" text of 75 coordinates, 21 basic
// points, 4 derived points and 39 derived vectors, 33 bodies, 33 joints and 34
// parameters, total mass 80 kg. Static storage.
const char* GetSoccerModelDefinition();

// A whole human figure without a club: the standing reference posture, the
// first-frame personalisation of the neck, spine and pelvis, and the joint
// centre estimators the per-frame fits of the subclasses call. Abstract: the
// subclasses supply SetBasicPointsFromMarkers.
//
// Axes of the reference posture: x lateral (the right side negative), y up,
// z forward. Lengths in mm, angles in radians.
//
// Every point, vector and parameter the operations use is looked up once,
// when Read has parsed a definition; GetMissingName tells the first one the
// definition lacks (or holds with the wrong kind), and an operation that
// needs an unresolved entity raises ERROR_EXCEPTION -2 before it changes
// anything. The estimators normalise before they store, so a degenerate
// direction (9002) leaves the model points as they were.
class HUMAN_MULTIBODY : public MULTIBODY_MODEL {
 public:
  explicit HUMAN_MULTIBODY(const char* name);
  ~HUMAN_MULTIBODY() override;

  // The base's Read, then the entity lookups (after a successful parse).
  int Read(const char* path, int modelId) override;
  // Null when the last Read found every name the model uses; else the first
  // one missing (also when nothing has been read).
  const char* GetMissingName() const { return m_missingName; }

  // The standing reference posture from the current parameter values; only
  // the listed points, vectors and the four trunk points are set.
  void CalibrateModel() override;
  // First-frame personalisation: NeckP's local coordinates, the spine
  // distances, the torso length and the pelvic tilt, from the trajectories
  // named TopHead1P, TopHead2P, TopHead3P and ThroatP (the last of a name
  // wins) and those at the basic-point indices of CentreP, ThroatP, RHipP and
  // LHipP. A count below 1 or a missing trajectory raises -2, a degenerate
  // head or pelvis 9002; nothing changes then.
  void PrepareTrajectories(int pointCount, int frameCount, const TRAJECTORY3D* const* trajectories,
                           unsigned char mirror, unsigned char markerSetSwitch) override;

  // Each hip point moves towards the other by 50 mm plus fraction times the
  // marker distance; stores RHipP and LHipP.
  void EstimateHipPoints(VECTOR3& left, VECTOR3& right, double fraction);
  // The elbow joint radius from the marker, on the tangent from the foot of
  // the perpendicular on the shoulder-wrist line (that foot when the marker is
  // nearer than radius); a straight arm moves it 0.2 mm away from the marker.
  // side +1 stores RElbowP, -1 LElbowP; another side raises -2.
  void EstimateElbowPoint(const VECTOR3& shoulder, VECTOR3& elbow, const VECTOR3& wrist,
                          double radius, int side);
  // The shoulder joint offset across the plane of throat, centre and marker.
  void EstimateShoulderPoint(VECTOR3& shoulder, const VECTOR3& throat, const VECTOR3& centre,
                             double offset, int side);
  // CentreP: the hip midpoint raised by height times the vertical part of
  // the direction to the marker, along the marker's offset from the hip line
  // turned by the pelvic tilt.
  void EstimateCentrePoint(VECTOR3& centre, const VECTOR3& leftHip, const VECTOR3& rightHip,
                           double height, double unused);
  // ThroatP: the foot of the perpendicular from the throat marker on the
  // line from the centre to the neck point.
  void EstimateThroatPoint(VECTOR3& throat, const VECTOR3& neck, const VECTOR3& centre);

  const LABEL& GetModelName() const { return m_modelName; }
  double GetTorsoLength() const { return m_torsoLength; }
  double GetPelvicTilt() const { return m_pelvicTilt; }

 protected:
  // The head, trunk and pelvis measures of one frame.
  struct FIGURE_MEASURES {
    double neck[3];
    double torsoLength;
    double pelvicTilt;
  };
  // Looks up every entity the class uses; the first missing name, or null.
  virtual const char* ResolveEntities();
  // Raises -2 unless the last Read resolved every entity.
  void RequireResolved() const;
  // The trajectory at a basic point's index; -2 when the index is outside
  // the count or the slot is empty.
  static const TRAJECTORY3D& TrajectoryAt(const TRAJECTORY3D* const* trajectories, int count,
                                          int index);
  // The measures at frame f; the neck's second coordinate is at most
  // neckCap. Raises -2 for a count below 1 or a missing head trajectory.
  FIGURE_MEASURES MeasureFigure(int pointCount, const TRAJECTORY3D* const* trajectories, int f,
                                double neckCap) const;
  void ApplyMeasures(const FIGURE_MEASURES& m);

  // Basic points by role.
  enum POINT_ROLE {
    kCentre, kThroat, kTopHead1, kTopHead2, kTopHead3, kRShoulder, kRElbow, kLShoulder,
    kLElbow, kRHip, kRKnee, kRAnkle, kRTopFoot, kLHip, kLKnee, kLAnkle, kLTopFoot,
    kRHeel, kLHeel, kPointRoleCount
  };
  GEOMETRIC_ENTITY* m_point[kPointRoleCount] = {};
  int m_pointIndex[kPointRoleCount] = {};
  GEOMETRIC_ENTITY* m_rightWrist = nullptr;
  GEOMETRIC_ENTITY* m_leftWrist = nullptr;
  TRIAD_POINT* m_neck = nullptr;
  GEOMETRIC_ENTITY* m_centreHip = nullptr;
  ISOSCELES_POINT* m_spine1 = nullptr;
  ISOSCELES_POINT* m_spine2 = nullptr;
  // The reference directions of CalibrateModel, in its order.
  std::vector<GEOMETRIC_ENTITY*> m_referenceVectors;
  // Parameters by role.
  enum PARAMETER_ROLE {
    kHipCentreDist, kTorsoHeight, kNeckLength, kHipWidth, kFootLength, kThighLength,
    kCalfLength, kArmLength, kForearmLength, kShoulderWidth, kHead1, kHead4, kHead5,
    kHeelTopLength, kParameterRoleCount
  };
  MODEL_PARAMETER* m_parameter[kParameterRoleCount] = {};
  int m_hipCentreDistIndex = -1;

  LABEL m_modelName;
  double m_torsoLength = 0.0;
  double m_pelvicTilt = 0.0;

 private:
  const char* m_missingName = "";
};

// The human figure with heel markers (model name "bio_man_std_heels"): heel
// points in the reference posture, the ankle constants of the first frame and
// the per-frame fit that replaces the markers of the hips, knees, ankles,
// trunk, throat, shoulders and elbows by joint centres.
class HEELS_MULTIBODY : public HUMAN_MULTIBODY {
 public:
  explicit HEELS_MULTIBODY(const char* name);
  ~HEELS_MULTIBODY() override;

  void CalibrateModel() override;
  // Basic point i := positions[i], then the joint centres: legs, hips,
  // throat, trunk centre, shoulders, elbows. parameters: the statistic
  // records, indexed like the model's parameters, of which
  // RHipCentrePDist_PerpHipLinePAR is read. A count below the basic point
  // count or a null array raises -2 before anything changes.
  void SetBasicPointsFromMarkers(int frame, int pointCount, const VECTOR3* positions,
                                 const MODEL_PARAMETER* parameters,
                                 unsigned char markerSetSwitch) override;
  // The ankle offset and the two ankle ratios of frame 0 (the trajectories
  // named RTopFootP, LTopFootP, RAnkleP, LAnkleP, RKneeP, LKneeP, RHeelP,
  // LHeelP; a missing one raises -2), then the human personalisation.
  void PrepareTrajectories(int pointCount, int frameCount, const TRAJECTORY3D* const* trajectories,
                           unsigned char mirror, unsigned char markerSetSwitch) override;

  // The ankle ankleRatio of the shank further down and the measured offset
  // sideways; the knee kneeOffset mostly along the hip line. side +1 the
  // right leg (RKneeP, RAnkleP), -1 the left; another side raises -2.
  void EstimateLegPoints(const VECTOR3& rightHip, const VECTOR3& leftHip, VECTOR3& knee,
                         VECTOR3& ankle, const VECTOR3& topFoot, const VECTOR3& heel,
                         double kneeOffset, double ankleRatio, int side);

  double GetRightAnkleRatio() const { return m_rightAnkleRatio; }
  double GetLeftAnkleRatio() const { return m_leftAnkleRatio; }
  double GetAnkleOffset() const { return m_ankleOffset; }

 protected:
  const char* ResolveEntities() override;
  // Both legs' knee and ankle joints from the working copies.
  virtual void EstimateLegs(const VECTOR3& rightHip, const VECTOR3& leftHip, VECTOR3 knee[2],
                            VECTOR3 ankle[2], const VECTOR3 topFoot[2], const VECTOR3 heel[2]);
  virtual double HipFraction() const { return 0.15; }
  // The heel lowered by heelDrop below the ankle in the reference posture.
  void SetHeelPosture(double heelDrop);
  // The end of a leg estimate: a knee in one line with the hip marker and
  // the ankle moves 0.2 mm along unit((knee - hip) x hipLine); knee and
  // ankle then hold the joints and become the side's model points.
  void StoreLeg(const VECTOR3& hip, const VECTOR3& hipLine, VECTOR3 newKnee,
                const VECTOR3& newAnkle, int side, VECTOR3& knee, VECTOR3& ankle);

  GEOMETRIC_ENTITY* m_footVectors[4] = {};  // RFootV, LFootV, RFootFrontV, LFootFrontV
  double m_rightAnkleRatio = 0.0;
  double m_leftAnkleRatio = 0.0;
  double m_ankleOffset = 0.0;
};

// The soccer multibody model (model name "Soccer"): the built-in definition
// when no path is given, heels 20 mm lower in the reference posture, the
// soccer leg estimate with measured ankle drops and side offset, the figure
// measured at the reference frame (the first or the last, whichever has the
// lower heels) and the bodies' inertial data.
class SOCCER_MULTIBODY : public HEELS_MULTIBODY {
 public:
  explicit SOCCER_MULTIBODY(const char* name);
  ~SOCCER_MULTIBODY() override;

  // The built-in definition for a null or empty path, else the base's file.
  std::unique_ptr<std::istream> Load(const char* path, int modelId) override;
  void CalibrateModel() override;
  // The heels' ankle constants and the human measures of frame 0, then the
  // reference frame, the human measures again there (NeckP's second
  // coordinate at most -145), the ankle drops, the hip joint centres and the
  // ankle side offset there.
  void PrepareTrajectories(int pointCount, int frameCount, const TRAJECTORY3D* const* trajectories,
                           unsigned char mirror, unsigned char markerSetSwitch) override;
  // Masses, centres of gravity and inertias of 30 bodies from the total mass
  // and the parameters (soccer_segment_parameters.cpp); the arguments are not
  // used. A missing parameter raises 2 before any body changes. Returns 0.
  int SetupBodies(const double* data, int count) override;

  // The ankle ankleDrop down the shank and the side offset across the
  // shank-foot plane; the knee kneeOffset half along the hip line, half
  // along that plane's normal.
  void EstimateSoccerLegPoints(const VECTOR3& rightHip, const VECTOR3& leftHip, VECTOR3& knee,
                               VECTOR3& ankle, const VECTOR3& topFoot, const VECTOR3& heel,
                               double kneeOffset, double ankleDrop, int side);
  // |x - a|, x the point where the line through a along n meets the plane
  // through e normal to n; a zero normal raises 9002.
  static double ProjectOntoPlane(const VECTOR3& n, const VECTOR3& e, const VECTOR3& a, VECTOR3* x);

  int GetReferenceFrame() const { return m_referenceFrame; }
  double GetRightAnkleDrop() const { return m_rightAnkleDrop; }
  double GetLeftAnkleDrop() const { return m_leftAnkleDrop; }
  double GetAnkleSideOffset() const { return m_ankleSideOffset; }

  double m_kneeOffset = 70.0;
  double m_ankleSideOffset = 80.0;
  double m_hipFraction = 0.15;
  double m_rightAnkleDrop = 165.0;
  double m_leftAnkleDrop = 165.0;
  int m_referenceFrame = 0;

 protected:
  const char* ResolveEntities() override;
  void EstimateLegs(const VECTOR3& rightHip, const VECTOR3& leftHip, VECTOR3 knee[2],
                    VECTOR3 ankle[2], const VECTOR3 topFoot[2], const VECTOR3 heel[2]) override;
  double HipFraction() const override { return m_hipFraction; }

  // The 30 bodies SetupBodies gives inertial data, in its order.
  std::vector<BODY_SEGMENT*> m_inertialBodies;
};
