// GOLFER_WRISTS_MULTIBODY: the golfer with one marker on each forearm, and its built-in definition.
#pragma once

#include <iosfwd>
#include <memory>

#include "golfmodels/golfer_multibody.h"

// The built-in wrists definition: the golfer's text with two more basic
// points, RDummyWristP and LDummyWristP (the forearm markers, basic points 20
// and 21), and ClubB framed by OrgClubP, ClubV and OutClubP. 81 coordinates,
// 22 basic points, 8 derived points, 38 derived vectors, 37 bodies, 37 joints,
// 33 parameters. Static storage.
const char* GetGolferWristsModelDefinition();

// The golfer whose elbow points follow the forearm markers. Per frame, with
// the estimation switch set, the golfer's joint centres are estimated first;
// then each elbow is placed from its raw elbow and forearm markers and the
// estimated wrist, and the shoulders and throat are lowered along the trunk
// axis of the raw neck and back-hip markers. Lengths in mm. The forearm
// lengths (300 mm until PrepareTrajectories finds the markers) come from the
// first frame. A forearm marker on its elbow marker, or coincident neck and
// back-hip markers, raise 9002 out of SetBasicPointsFromMarkers.
class GOLFER_WRISTS_MULTIBODY : public GOLFER_MULTIBODY {
 public:
  GOLFER_WRISTS_MULTIBODY();
  ~GOLFER_WRISTS_MULTIBODY() override;

  // The built-in wrists definition when path is null or empty, else the base's file.
  std::unique_ptr<std::istream> Load(const char* path, int modelId) override;
  // The golfer's reference posture, then the forearm markers at the origin
  // (a model without them keeps its points as they are).
  void CalibrateModel() override;
  // Basic point i := positions[i]; with the estimation switch set, the
  // golfer's estimation, then the elbows, shoulders and throat from the
  // forearm markers. pointCount below the basic point count, a null
  // array, or (estimating) no parameter records raise -2 before anything
  // changes.
  void SetBasicPointsFromMarkers(int frame, int pointCount, const VECTOR3* positions,
                                 const MODEL_PARAMETER* parameters,
                                 unsigned char estimate) override;
  // The golfer's adaptation; then, when the club, elbow and forearm marker
  // trajectories are all present, the forearm lengths from frame 0 (the
  // longer club-to-elbow distance less 170 mm, the shorter less 160 mm, the
  // right one less 170 on a tie) and NeckP's second offset lowered by 40 mm.
  void PrepareTrajectories(int pointCount, int frameCount, const TRAJECTORY3D* const* trajectories,
                           unsigned char mirror, unsigned char estimate) override;

  // E elbow marker, W wrist point, D forearm marker, L forearm length; side
  // +1 right, -1 left (else -2); shoulder is not used. u = unit(E - D),
  // R = the point 100 mm from the line E + t u on the perpendicular through
  // W; the elbow point := R + L u. W on that line raises 9002.
  virtual void EstimateElbowPoint(const VECTOR3& shoulder, const VECTOR3& elbow,
                                  const VECTOR3& wrist, const VECTOR3& forearmMarker, double length,
                                  int side);
  // v = unit(T0 - C0), the trunk axis of the raw neck and back-hip markers;
  // RShoulderP, LShoulderP := the estimated shoulders - 40 v, ThroatP := the
  // estimated throat - 30 v.
  virtual void EstimateShoulderPoints(const VECTOR3& throatBefore, const VECTOR3& throatAfter,
                                      const VECTOR3& centreBefore,
                                      const VECTOR3& rightShoulderAfter,
                                      const VECTOR3& leftShoulderAfter);

  double GetRightForearmLength() const { return m_rightForearmLength; }
  double GetLeftForearmLength() const { return m_leftForearmLength; }

 protected:
  // The marker trajectories the forearm steps read, each the last of its name.
  struct ARM_TRAJECTORIES {
    const TRAJECTORY3D* orgClub = nullptr;
    const TRAJECTORY3D* outClub = nullptr;
    const TRAJECTORY3D* endClub = nullptr;
    const TRAJECTORY3D* rightElbow = nullptr;
    const TRAJECTORY3D* leftElbow = nullptr;
    const TRAJECTORY3D* leftDummyWrist = nullptr;
    const TRAJECTORY3D* rightDummyWrist = nullptr;
  };
  // False when any of the seven is missing among the first count.
  static bool FindArmTrajectories(int count, const TRAJECTORY3D* const* trajectories,
                                  ARM_TRAJECTORIES& out);

  double m_rightForearmLength = 300.0;
  double m_leftForearmLength = 300.0;
};
