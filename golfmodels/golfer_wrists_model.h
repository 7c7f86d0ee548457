// GOLFER_WRISTS_MODEL: the golfer body model with one marker on each forearm.
#pragma once

#include "golfmodels/golfer_model.h"

// A GOLFER_MODEL with 22 model points: the golfer's 20 followed by
// RDummyWristP and LDummyWristP, fed by the "Right_forearm" and
// "Left_forearm" markers (EndClubP reads "club_Down"; the catalogue matches
// marker names case-insensitively). The multibody model is a
// GOLFER_WRISTS_MULTIBODY. The marker list never changes with the marker
// model, no custom club is used and no "RC3D" or "RC3O" record is read: the
// club length comes from the markers and the model frame from the human base.
//
// The arm segments 14 to 21 are rebuilt from the forearm markers: the wrist
// is moved onto the line that starts 80 mm off the elbow marker (on the model
// wrist's side) and meets the measured forearm line 1620 mm from the elbow
// marker, and the elbow is placed one model forearm length from it along the
// measured forearm. Lengths in mm, capture coordinates.
class GOLFER_WRISTS_MODEL : public GOLFER_MODEL {
 public:
  GOLFER_WRISTS_MODEL();
  ~GOLFER_WRISTS_MODEL() override;

  // A new GOLFER_WRISTS_MODEL in its constructed state (nothing copied);
  // null when memory runs out. The caller owns it.
  ANIMATED_MODEL* Clone() override;

  // The corrected wrist: a = unit(u); b = unit(W - Em) made square to a;
  // the foot of the perpendicular from W on the line through Em + offset b
  // towards Em + reach a. W on the forearm line (W - Em parallel to u)
  // raises 9002.
  static VECTOR3 CorrectWristPoint(const VECTOR3& elbowMarker, const VECTOR3& u, double offset,
                                   double reach, const VECTOR3& wrist);

 protected:
  // Segments 14 to 21 from the forearm markers, the others as the golfer's.
  // False after recording 1301 when the segment's body is missing, 1201 when
  // a direction has no length, 1061 when the frame has no pose or marker.
  bool ComputeSegmentMatrix(int frame, int segment, double out[16]) override;
  // Marker model 41, or any capture whose version is not exactly 2: the club
  // identifier and the marker trajectories; else 1040.
  int LoadModelData() override;
  int CreateMultibody() override;

  // The pose of a body at a 1-based sample; false after recording 1301 for a
  // missing body or 1061 for a sample without a pose.
  bool GetBodyPose(int frame, const char* body, double pose[16]);
  // The scale of a bone: length / the statistic of the length parameter's
  // final curve; 1 with the segment-scale switch off, when the model has no
  // such parameter or its statistic is 0 or not finite.
  double CalcBoneScale(const char* parameter, double length);
  // A model point's marker (filled and filtered) at a 1-based sample (after a
  // resampling analysis, the captured frame nearest to the sample); false
  // after recording 1061 when the marker has no such frame.
  bool GetMarkerAt(const char* point, int frame, VECTOR3* out);
};
