// GOLFER_FOREARM_MULTIBODY: the wrists golfer of the forearm marker set (model 41).
#pragma once

#include "golfmodels/golfer_wrists_multibody.h"

// The wrists golfer (same built-in text, calibration and basic points) whose
// wrist offsets are fitted to the forearm markers over all frames and whose
// elbows sit on the forearm-marker line. Lengths in mm.
class GOLFER_FOREARM_MULTIBODY : public GOLFER_WRISTS_MULTIBODY {
 public:
  GOLFER_FOREARM_MULTIBODY();
  ~GOLFER_FOREARM_MULTIBODY() override;

  // The wrists preparation; then, with the club, elbow and forearm marker
  // trajectories present, each wrist point's club-triad offsets move toward
  // the mean over the frames of the point 50 mm from the forearm-marker line
  // (through the marker, towards the elbow marker) on the perpendicular
  // through the wrist point: to the mean when it lies within 30 mm, else
  // 30 mm toward it. Frames are counted by the first trajectory handed in.
  // No frames, a trajectory shorter than that, or a frame whose club markers
  // span no triad, whose forearm marker lies on its elbow marker or whose
  // wrist point lies on the forearm line leave that wrist's offsets as they were.
  void PrepareTrajectories(int pointCount, int frameCount, const TRAJECTORY3D* const* trajectories,
                           unsigned char mirror, unsigned char estimate) override;

  // E elbow marker, W wrist point, D forearm marker; side +1 right, -1 left
  // (else -2); shoulder and length are not used. u = unit(E - D); the elbow
  // point := the foot of E on the line W + t u, moved 30 mm along u.
  void EstimateElbowPoint(const VECTOR3& shoulder, const VECTOR3& elbow, const VECTOR3& wrist,
                          const VECTOR3& forearmMarker, double length, int side) override;
};
