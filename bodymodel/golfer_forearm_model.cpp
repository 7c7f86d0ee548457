// GOLFER_FOREARM_MODEL: the forearm golfer's multibody model and forearm bones, and its factory.
#include "bodymodel/golfer_forearm_model.h"

#include <cmath>
#include <new>

#include "core/golfer_forearm_multibody.h"
#include "core/multibody_model.h"
#include "bodymodel/vector_ops_p.h"

namespace {

using namespace vector_ops;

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
    RecordError(kBadFrame);
    return 0;
  }
}

bool GOLFER_FOREARM_MODEL::ComputeSegmentMatrix(int frame, int segment, double out[16]) {
  // The upper arm (14 to 17) is the human base's, not the wrists model's.
  if (segment < 18 || segment > 21) return GOLFER_MODEL::ComputeSegmentMatrix(frame, segment, out);
  const bool right = segment % 2 == 0;
  const double* pose = nullptr;
  if (!GetBodyPose(frame, right ? "RForeArmUpB" : "LForeArmUpB", &pose)) return false;
  double p[3];
  if (!ComputePointPosition(frame, right ? 18 : 19, p)) return false;
  const VECTOR3 w{p[0], p[1], p[2]};
  VECTOR3 e{pose[3], pose[7], pose[11]};
  if (right) {
    if (!ComputePointPosition(frame, 16, p)) return false;
    e = {p[0], p[1], p[2]};
  }
  const VECTOR3 v = Unit(Sub(e, w));
  const VECTOR3 r{pose[0], pose[4], pose[8]};
  const VECTOR3 across = Unit(Sub(r, Scale(v, Dot(r, v))));
  const VECTOR3 third = Cross(across, v);
  double s = 1.0;
  if (m_segmentScaleSwitch) {
    const double statistic = GetLengthStatistic(right ? "RForearmLengthPAR" : "LForearmLengthPAR");
    if (statistic != 0.0 && std::isfinite(statistic))
      s = (Norm(Sub(w, e)) + kBeyondWrist) / statistic;
  }
  const VECTOR3 origin = segment <= 19 ? e : Sub(w, Scale(v, kBeyondWrist));
  const VECTOR3 columns[4] = {across, Scale(v, s), third, origin};
  for (int c = 0; c < 4; ++c) {
    out[c] = columns[c].x;
    out[4 + c] = columns[c].y;
    out[8 + c] = columns[c].z;
  }
  for (int c = 12; c < 16; ++c) out[c] = pose[c];
  return true;
}
