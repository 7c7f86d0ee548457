// GOLFER_WRISTS_MODEL: forearm-marker model points, loading, and the arm bones rebuilt from them.
#include "golfmodels/golfer_wrists_model.h"

#include <cmath>
#include <cstring>
#include <new>

#include "bodymodel/capture_file.h"
#include "core/gap_trajectory3d.h"
#include "golfmodels/golfer_wrists_multibody.h"
#include "core/multibody_model.h"
#include "core/num.h"
#include "core/parameter_curve.h"
#include "bodymodel/pose_ops.h"

namespace {

using namespace pose_ops;

constexpr int kWristsPointCount = 22;
constexpr int kEndClubRow = 6;
// The forearm marker set.
constexpr int kForearmMarkerModel = 41;
// The corrected wrist line: offset from the elbow marker and reach along the
// measured forearm (mm).
constexpr double kWristOffset = 80.0;
constexpr double kWristReach = 1620.0;

// How one arm segment is built: its body, axis, origin and length.
enum AXIS { kUpperArm, kForearm };
enum ORIGIN { kShoulder, kCorrectedElbow, kWrist };
struct ARM_SEGMENT {
  int segment;
  const char* body;
  AXIS axis;
  ORIGIN origin;
  const char* lengthParameter;
};
constexpr ARM_SEGMENT kArmSegments[] = {
    {14, "RArmUpB", kUpperArm, kShoulder, "RArmLengthPAR"},
    {15, "LArmUpB", kUpperArm, kShoulder, "LArmLengthPAR"},
    {16, "RArmLowB", kUpperArm, kCorrectedElbow, "RArmLengthPAR"},
    {17, "LArmLowB", kUpperArm, kCorrectedElbow, "LArmLengthPAR"},
    {18, "RForeArmUpB", kForearm, kCorrectedElbow, "RForearmLengthPAR"},
    {19, "LForeArmLowB", kForearm, kCorrectedElbow, "LForearmLengthPAR"},
    {20, "RForeArmUpB", kForearm, kWrist, "RForearmLengthPAR"},
    {21, "LForeArmLowB", kForearm, kWrist, "LForearmLengthPAR"},
};

}  // namespace

GOLFER_WRISTS_MODEL::GOLFER_WRISTS_MODEL() {
  m_modelPointCount = kWristsPointCount;
  m_modelPointNames.emplace_back("RDummyWristP");
  m_modelPointNames.emplace_back("LDummyWristP");
  m_markerNames.clear();
  for (int i = 0; i < kGolferPointCount; ++i)
    m_markerNames.emplace_back(i == kEndClubRow ? "club_Down" : kGolferPointMarkers[i].marker);
  m_markerNames.emplace_back("Right_forearm");
  m_markerNames.emplace_back("Left_forearm");
}

GOLFER_WRISTS_MODEL::~GOLFER_WRISTS_MODEL() = default;

ANIMATED_MODEL* GOLFER_WRISTS_MODEL::Clone() {
  try {
    return new GOLFER_WRISTS_MODEL();
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

int GOLFER_WRISTS_MODEL::CreateMultibody() {
  try {
    m_multibody = std::make_unique<GOLFER_WRISTS_MULTIBODY>();
    return 1;
  } catch (const std::bad_alloc&) {
    RecordError(m_sport.multibodyError);
    return 0;
  }
}

int GOLFER_WRISTS_MODEL::LoadModelData() {
  if (m_motion->GetMarkerModelIndex() != kForearmMarkerModel && m_motion->GetVersion() == 2)
    return kBadMotion;
  LoadClubName();
  return BuildMarkerTrajectories() ? 0 : kBadMotion;
}

VECTOR3 GOLFER_WRISTS_MODEL::CorrectWristPoint(const VECTOR3& elbowMarker, const VECTOR3& u,
                                               double offset, double reach,
                                               const VECTOR3& wrist) {
  const VECTOR3 a = UnitByReciprocal(u);
  VECTOR3 b = UnitByReciprocal(wrist - elbowMarker);
  b = UnitByReciprocal(b - a * Dot(a, b));
  const VECTOR3 p1 = elbowMarker + b * offset;
  const VECTOR3 p2 = elbowMarker + a * reach;
  const VECTOR3 d = UnitByReciprocal(p2 - p1);
  const double dir[3] = {d.x, d.y, d.z};
  const double point[3] = {p1.x, p1.y, p1.z};
  const double w[3] = {wrist.x, wrist.y, wrist.z};
  double foot[3];
  NumProjectPointOnLine(dir, point, w, foot);
  return FromArray(foot);
}

bool GOLFER_WRISTS_MODEL::GetBodyPose(int frame, const char* body, double pose[16]) {
  const int b = BodyIndexOf(body);
  if (b < 0 || b >= m_bodyCount) {
    RecordError(kBadSegment);
    return false;
  }
  if (frame < 1 || frame > m_frameCount || !m_posesReady) {
    RecordError(kBadFrame);
    return false;
  }
  ExpandPose(PoseAt(frame - 1, b), pose);
  return true;
}

double GOLFER_WRISTS_MODEL::CalcBoneScale(const char* parameter, double length) {
  if (!m_sport.scaleLimbSegments) return 1.0;
  const int i = ParameterIndexOf(parameter);
  if (i < 0 || i >= m_parameterCount) return 1.0;
  const double statistic = FinalParameterStatistic(i);
  return statistic != 0.0 && std::isfinite(statistic) ? length / statistic : 1.0;
}

// The markers are sampled at the captured frames: after a resampling
// analysis sample f shows the captured frame nearest to its time.
bool GOLFER_WRISTS_MODEL::GetMarkerAt(const char* point, int frame, VECTOR3* out) {
  int i = -1;
  const int captured =
      m_resampled ? int(std::lround(double(frame - 1) / m_samplesPerFrame)) : frame - 1;
  if (!FindModelPoint(point, &i) || size_t(i) >= m_markerTrajectories.size() ||
      !m_markerTrajectories[size_t(i)] || frame < 1 ||
      captured >= m_markerTrajectories[size_t(i)]->GetFrameCount()) {
    RecordError(kBadFrame);
    return false;
  }
  *out = m_markerTrajectories[size_t(i)]->GetPoint(captured);
  return true;
}

// With the side's shoulder Sh, elbow E and wrist W points, the forearm marker
// Wm and the elbow marker Em: u = unit(Em - Wm), P the corrected wrist and
// E' = P + |W - E| u the corrected elbow. Upper-arm bones run along
// unit(Sh - E'), forearm bones along unit(E' - W); the reference across the
// bone is the shoulder line S = RShoulderP - LShoulderP (upper arm: the
// body's first axis) unless the arm is nearly straight.
bool GOLFER_WRISTS_MODEL::ComputeSegmentMatrix(int frame, int segment, double out[16]) {
  const ARM_SEGMENT* rule = nullptr;
  for (const ARM_SEGMENT& r : kArmSegments)
    if (r.segment == segment) rule = &r;
  if (!rule) return GOLFER_MODEL::ComputeSegmentMatrix(frame, segment, out);
  try {
    const bool right = segment % 2 == 0;
    double p[3];
    const auto point = [&](int id, VECTOR3* v) {
      if (!ComputePointPosition(frame, id, p)) return false;
      *v = FromArray(p);
      return true;
    };
    VECTOR3 rs, ls, w, e, sh;
    if (!point(14, &rs) || !point(15, &ls) || !point(right ? 18 : 19, &w) ||
        !point(right ? 16 : 17, &e) || !point(right ? 14 : 15, &sh))
      return false;
    VECTOR3 wm, em;
    if (!GetMarkerAt(right ? "RDummyWristP" : "LDummyWristP", frame, &wm) ||
        !GetMarkerAt(right ? "RElbowP" : "LElbowP", frame, &em))
      return false;
    const VECTOR3 shoulders = rs - ls;
    const double forearm = Norm(w - e);
    const VECTOR3 u = UnitByReciprocal(em - wm);
    const VECTOR3 wrist = CorrectWristPoint(em, u, kWristOffset, kWristReach, w);
    const VECTOR3 elbow = wrist + u * forearm;
    // The shoulder line serves unless the arm is straight; the products are
    // divided by squared lengths, so in mm this holds for any real arm.
    const VECTOR3 a = elbow - w;
    const VECTOR3 b = elbow - sh;
    const bool bent = std::fabs(Dot(a, b)) / (Dot(a, a) * Dot(b, b)) < 0.99;

    double pose[16];
    if (!GetBodyPose(frame, rule->body, pose)) return false;
    VECTOR3 v, origin;
    double length = 0.0;
    if (rule->axis == kUpperArm) {
      v = UnitByReciprocal(sh - elbow);
      length = Norm(sh - elbow);
    } else {
      v = UnitByReciprocal(elbow - w);
      length = Norm(w - elbow);
    }
    origin = rule->origin == kShoulder ? sh : rule->origin == kCorrectedElbow ? elbow : w;
    std::memcpy(out, pose, 16 * sizeof(double));
    SetBoneFrame(out, segment >= 16 && bent ? shoulders : Column(pose, 0), v,
                 CalcBoneScale(rule->lengthParameter, length), origin);
    return true;
  } catch (...) {
    RecordError(kInitFailed);
    return false;
  }
}
