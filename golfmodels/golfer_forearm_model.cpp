// GOLFER_FOREARM_MODEL: the forearm golfer's multibody model and forearm bones, and its factory.
#include "golfmodels/golfer_forearm_model.h"

#include <cstring>
#include <new>

#include "golfmodels/golfer_forearm_multibody.h"
#include "core/multibody_model.h"
#include "bodymodel/pose_ops.h"

namespace {

using namespace pose_ops;

// The lower forearm bone starts this far beyond the wrist point and the
// forearm bone is this much longer than wrist to elbow (mm).
constexpr double kBeyondWrist = 20.0;

}  // namespace

GOLFER_FOREARM_MODEL::GOLFER_FOREARM_MODEL() = default;

GOLFER_FOREARM_MODEL::~GOLFER_FOREARM_MODEL() = default;

ANIMATED_MODEL* GOLFER_FOREARM_MODEL::Clone() { return CreateGolferForearmModel(); }

ANIMATED_MODEL* CreateGolferForearmModel() {
  try {
    return new GOLFER_FOREARM_MODEL();
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

int GOLFER_FOREARM_MODEL::CreateMultibody() {
  try {
    m_multibody = std::make_unique<GOLFER_FOREARM_MULTIBODY>();
    return 1;
  } catch (const std::bad_alloc&) {
    RecordError(m_sport.multibodyError);
    return 0;
  }
}

bool GOLFER_FOREARM_MODEL::ComputeSegmentMatrix(int frame, int segment, double out[16]) {
  // The upper arm (14 to 17) is the human base's, not the wrists model's.
  if (segment < 18 || segment > 21) return GOLFER_MODEL::ComputeSegmentMatrix(frame, segment, out);
  const bool right = segment % 2 == 0;
  double pose[16];
  if (!GetBodyPose(frame, right ? "RForeArmUpB" : "LForeArmUpB", pose)) return false;
  double p[3];
  if (!ComputePointPosition(frame, right ? 18 : 19, p)) return false;
  const VECTOR3 w = FromArray(p);
  VECTOR3 e = Column(pose, 3);
  if (right) {
    if (!ComputePointPosition(frame, 16, p)) return false;
    e = FromArray(p);
  }
  const VECTOR3 v = UnitByReciprocal(e - w);
  const double s = CalcBoneScale(right ? "RForearmLengthPAR" : "LForearmLengthPAR",
                                 Norm(w - e) + kBeyondWrist);
  std::memcpy(out, pose, 16 * sizeof(double));
  SetBoneFrame(out, Column(pose, 0), v, s, segment <= 19 ? e : w - v * kBeyondWrist);
  return true;
}
