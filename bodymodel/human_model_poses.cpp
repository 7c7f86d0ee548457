// HUMAN_MODEL: segment poses and body-point kinematics per sample, and the displayed frames around the impact.
#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>

#include "bodymodel/human_model.h"
#include "core/error_exception.h"
#include "core/multibody_model.h"
#include "core/parameter_curve.h"
#include "core/angles_poses.h"
#include "core/double_pair.h"
#include "bodymodel/pose_ops.h"
#include "bodymodel/prefetch_p.h"

namespace {

using namespace pose_ops;

// How ComputeSegmentMatrix builds a segment from its body.
enum SEGMENT_KIND { kPose, kForearmUpper, kForearmLower, kWaist, kCalf, kFootOrigin };

struct SEGMENT_RULE {
  int segment;
  const char* body;
  const char* alternative;  // looked up when body is absent; may be null
  SEGMENT_KIND kind;
  const char* scale;        // parameter of the scale; may be null
  int point1;               // wrist, ankle (points of the kind)
  int point2;               // elbow, knee
  const char* scale2;       // divisor parameter of the calf scale; the foot origin's length
};

constexpr SEGMENT_RULE kSegmentRules[] = {
    {2, "HeadB", nullptr, kPose, nullptr, 0, 0, nullptr},
    {3, "HeadB", nullptr, kPose, nullptr, 0, 0, nullptr},
    {4, "RTorsoB", nullptr, kPose, "TorsoHeightPAR", 0, 0, nullptr},
    {5, "LTorsoB", nullptr, kPose, "TorsoHeightPAR", 0, 0, nullptr},
    {6, "CTorsoLowB", nullptr, kPose, nullptr, 0, 0, nullptr},
    {7, "CTorsoUpB", nullptr, kPose, nullptr, 0, 0, nullptr},
    {8, "RPectB", nullptr, kPose, nullptr, 0, 0, nullptr},
    {9, "LPectB", nullptr, kPose, nullptr, 0, 0, nullptr},
    {10, "RShoulderExtB", "RShoulderB", kPose, nullptr, 0, 0, nullptr},
    {32, "RShoulderExtB", "RShoulderB", kPose, nullptr, 0, 0, nullptr},
    {11, "LShoulderExtB", "LShoulderB", kPose, nullptr, 0, 0, nullptr},
    {33, "LShoulderExtB", "LShoulderB", kPose, nullptr, 0, 0, nullptr},
    {12, "RArmUpB", nullptr, kPose, nullptr, 0, 0, nullptr},
    {14, "RArmUpB", nullptr, kPose, nullptr, 0, 0, nullptr},
    {13, "LArmUpB", nullptr, kPose, nullptr, 0, 0, nullptr},
    {15, "LArmUpB", nullptr, kPose, nullptr, 0, 0, nullptr},
    {16, "RArmLowB", nullptr, kPose, "RArmLengthPAR", 0, 0, nullptr},
    {17, "LArmLowB", nullptr, kPose, "LArmLengthPAR", 0, 0, nullptr},
    {18, "RForeArmUpB", "ForeArmUpB", kForearmUpper, "RForearmLengthPAR", 18, 0, nullptr},
    {19, "LForeArmUpB", "ForeArmUpB", kForearmUpper, "LForearmLengthPAR", 19, 0, nullptr},
    {20, "RForeArmLowB", "ForeArmLowB", kForearmLower, "RForearmLengthPAR", 18, 16, nullptr},
    {21, "LForeArmLowB", "ForeArmLowB", kForearmLower, "LForearmLengthPAR", 19, 17, nullptr},
    {22, nullptr, nullptr, kWaist, nullptr, 0, 0, nullptr},
    {23, "HipB", nullptr, kPose, nullptr, 0, 0, nullptr},
    {24, "RThighExtB", "RThighIntB", kPose, nullptr, 0, 0, nullptr},
    {25, "LThighExtB", "LThighIntB", kPose, nullptr, 0, 0, nullptr},
    {26, "RCalfDummyB", nullptr, kCalf, "RCalfLengthPAR", 5, 7, "MeanCalfLengthPAR"},
    {27, "LCalfDummyB", nullptr, kCalf, "LCalfLengthPAR", 6, 8, "MeanCalfLengthPAR"},
    {28, "RFootB", nullptr, kFootOrigin, nullptr, 5, 7, "MeanCalfLengthPAR"},
    {29, "LFootB", nullptr, kFootOrigin, nullptr, 6, 8, "MeanCalfLengthPAR"},
    {35, "CTorsoMediumB", nullptr, kPose, nullptr, 0, 0, nullptr},
};

// Model point names of the point ids 1 .. 21 (null: computed otherwise).
constexpr const char* kPointNames[22] = {
    nullptr,     "RTopFootP", "LTopFootP", "RHeelP",     "LHeelP",     "RAnkleP",
    "LAnkleP",   "RKneeP",    "LKneeP",    nullptr,      "RHipP",      "LHipP",
    "CentreP",   "CHipP",     "RShoulderP", "LShoulderP", "RElbowP",   "LElbowP",
    "RWristP",   "LWristP",   "TopHead1P", "ThroatP",
};

constexpr int kMidKnees = 9;
constexpr int kCentreOfGravity = 22;
constexpr int kCentreOfGravityOnGround = 23;
constexpr int kModelOrigin = 24;

VECTOR3 Origin(const double m[16]) { return {m[3], m[7], m[11]}; }
void SetIdentity(double m[16]) {
  for (int i = 0; i < 16; ++i) m[i] = (i % 5 == 0) ? 1.0 : 0.0;
}
void SetOrigin(double m[16], const VECTOR3& v) { SetColumn(m, 3, v); }

constexpr int kRuleCount = int(std::size(kSegmentRules));

// The index in kSegmentRules of each segment id below kSegmentIdLimit (the
// first rule of the id), -1 for an id without a rule.
constexpr int kSegmentIdLimit = 64;
constexpr std::array<signed char, kSegmentIdLimit> kRuleOfSegment = [] {
  std::array<signed char, kSegmentIdLimit> rules{};
  rules.fill(-1);
  for (int r = kRuleCount - 1; r >= 0; --r) rules[size_t(kSegmentRules[r].segment)] = static_cast<signed char>(r);
  return rules;
}();

int FindRule(int segment) {
  return segment >= 0 && segment < kSegmentIdLimit ? kRuleOfSegment[size_t(segment)] : -1;
}

}  // namespace

double HUMAN_MODEL::GetFrameRate() const {
  return m_resampled ? m_sampleRate * m_samplesPerFrame : m_sampleRate;
}

double HUMAN_MODEL::GetImpactWeight() const {
  const double t = GetFrameRate() * m_impactTime;
  return t - std::trunc(t);
}

int HUMAN_MODEL::BodyIndexOf(const char* name) {
  return m_bodyIndices.Get(name, [this](const char* n) { return m_multibody->FindBody(n); });
}

int HUMAN_MODEL::ParameterIndexOf(const char* name) {
  return m_parameterIndices.Get(name,
                                [this](const char* n) { return m_multibody->FindParameter(n); });
}

int HUMAN_MODEL::PointIndexOf(const char* name) {
  return m_pointIndices.Get(name, [this](const char* n) { return m_multibody->FindPointIndex(n); });
}

int HUMAN_MODEL::CoordinateIndexOf(const char* name) {
  return m_coordinateIndices.Get(name,
                                 [this](const char* n) { return m_multibody->FindCoordinate(n); });
}

void HUMAN_MODEL::ForgetNames() {
  m_bodyIndices.Clear();
  m_parameterIndices.Clear();
  m_pointIndices.Clear();
  m_coordinateIndices.Clear();
  m_resolvedSegments.clear();
  m_namesResolved = false;
}

// The lookups that ComputeSegmentMatrix and the point queries would make on
// every call, made once: bodies and points answer indices into the stores,
// parameters indices of final curves, and anything out of those ranges is
// taken as absent.
void HUMAN_MODEL::ResolveNames() {
  const auto curveOf = [this](const char* name) {
    const int i = name ? ParameterIndexOf(name) : -1;
    return i >= 0 && i < m_parameterCount ? i : -1;
  };
  std::vector<RESOLVED_SEGMENT> segments(size_t(kRuleCount), RESOLVED_SEGMENT{});
  for (int r = 0; r < kRuleCount; ++r) {
    const SEGMENT_RULE& rule = kSegmentRules[r];
    RESOLVED_SEGMENT& resolved = segments[size_t(r)];
    int body = rule.body ? BodyIndexOf(rule.body) : -1;
    if (body < 0 && rule.alternative) body = BodyIndexOf(rule.alternative);
    resolved.body = body >= 0 && body < m_bodyCount ? body : -1;
    resolved.scale = curveOf(rule.scale);
    resolved.scale2 = curveOf(rule.scale2);
  }
  static_assert(std::size(kPointNames) == std::tuple_size_v<decltype(m_resolvedPoints)>);
  for (int point = 0; point < int(std::size(kPointNames)); ++point) {
    const int index = kPointNames[point] ? PointIndexOf(kPointNames[point]) : -1;
    m_resolvedPoints[size_t(point)] = index >= 0 && index < m_pointCount ? index : -1;
  }
  m_resolvedSegments = std::move(segments);
  m_namesResolved = true;
}

int HUMAN_MODEL::SegmentBodyIndex(int segment) {
  const int rule = FindRule(segment);
  if (rule < 0) return -1;
  if (!m_namesResolved) ResolveNames();
  return m_resolvedSegments[size_t(rule)].body;
}

double HUMAN_MODEL::FinalParameterStatistic(int i) {
  KEPT_VALUE& statistic = m_finalStatistics.at(size_t(i));
  if (!statistic.kept) statistic = {m_finalParameters[i].ComputeStatistic(), true};
  return statistic.value;
}

double HUMAN_MODEL::FinalParameterMean(int i) {
  KEPT_VALUE& mean = m_finalMeans.at(size_t(i));
  if (!mean.kept) mean = {m_finalParameters[i].Mean(), true};
  return mean.value;
}

bool HUMAN_MODEL::ComputeSegmentMatrix(int frame, int segment, double out[16]) {
  // The output is the identity wherever the call fails before a pose is
  // written into it.
  bool written = false;
  try {
    const int ruleIndex = FindRule(segment);
    if (ruleIndex < 0) {
      SetIdentity(out);
      RecordError(kBadSegment);
      return false;
    }
    // Poses exist once the analysis has run its pose pass.
    if (frame < 1 || frame > m_frameCount || !m_posesReady) {
      SetIdentity(out);
      RecordError(kBadFrame);
      return false;
    }
    if (!m_namesResolved) ResolveNames();
    const SEGMENT_RULE& rule = kSegmentRules[ruleIndex];
    const RESOLVED_SEGMENT& names = m_resolvedSegments[size_t(ruleIndex)];
    if (rule.kind == kWaist) {
      SetIdentity(out);
      written = true;
      return ComputeWaist(frame, out);
    }
    if (names.body < 0) {
      SetIdentity(out);
      RecordError(kBadSegment);
      return false;
    }
    ExpandPose(PoseAt(frame - 1, names.body), out);
    written = true;
    if (rule.kind != kPose) return ComputeBoneFrame(frame, ruleIndex, out);
    // The body's pose, stretched along its second axis by the ratio of the
    // parameter's sample to its statistic (a factor of 1 leaves the pose as
    // it is, so only a stretched pose is multiplied).
    if (const int curve = names.scale; curve >= 0) {
      const double s = ScaleRatio(FinalParameterSample(curve, frame - 1), curve);
      if (m_sport.scaleLimbSegments)
        for (int r = 0; r < 3; ++r) out[4 * r + 1] *= s;
    }
    return true;
  } catch (...) {
    if (!written) SetIdentity(out);
    RecordError(kInitFailed);
    return false;
  }
}

double HUMAN_MODEL::ScaleRatio(double length, int curve) {
  // The kept statistic read in place: every scaled segment of every frame
  // asks for one.
  const size_t i = size_t(curve);
  const bool kept = i < m_finalStatistics.size() && m_finalStatistics[i].kept;
  const double statistic = kept ? m_finalStatistics[i].value : FinalParameterStatistic(curve);
  return statistic != 0.0 && std::isfinite(statistic) ? length / statistic : 1.0;
}

double HUMAN_MODEL::FinalParameterSample(int curve, int sample) const {
  return static_cast<const PARAMETER_CURVE&>(m_finalParameters[curve]).At(sample);
}

// H := the hip's pose (23), T := the lower torso's (6) written into out;
// a := unit(3 T0 + H0), b := unit(3 T1 + H1) made square to a, c := a x b
// (Tk, Hk: column k); T's origin stays.
bool HUMAN_MODEL::ComputeWaist(int frame, double out[16]) {
  double hip[16];
  if (!ComputeSegmentMatrix(frame, 23, hip)) return false;
  if (!ComputeSegmentMatrix(frame, 6, out)) return false;
  const VECTOR3 a =
      UnitByReciprocal({3.0 * out[0] + hip[0], 3.0 * out[4] + hip[4], 3.0 * out[8] + hip[8]});
  VECTOR3 b = UnitByReciprocal({3.0 * out[1] + hip[1], 3.0 * out[5] + hip[5], 3.0 * out[9] + hip[9]});
  b = UnitByReciprocal(b - a * Dot(b, a));
  SetColumn(out, 0, a);
  SetColumn(out, 1, b);
  SetColumn(out, 2, Cross(a, b));
  return true;
}

// The forearm, calf and foot segments, from the body's pose already in out
// and the points of the rule.
bool HUMAN_MODEL::ComputeBoneFrame(int frame, int ruleIndex, double out[16]) {
  const SEGMENT_RULE* rule = &kSegmentRules[ruleIndex];
  const RESOLVED_SEGMENT& names = m_resolvedSegments[size_t(ruleIndex)];
  const VECTOR3 o = Origin(out);
  const VECTOR3 c0 = Column(out, 0);
  const bool scaled = m_sport.scaleLimbSegments;
  double s = 1.0;
  switch (rule->kind) {
    case kForearmUpper:
    case kForearmLower: {
      double p1[3];
      if (!ComputePointPosition(frame, rule->point1, p1)) return false;
      const VECTOR3 w = FromArray(p1);
      VECTOR3 origin = o;
      VECTOR3 y;
      // The bone's length |w - o| (|w - e|) is the length y was made from.
      double length = 0.0;
      if (rule->kind == kForearmUpper) {
        y = UnitByReciprocal(o - w, length);
      } else {
        double p2[3];
        if (!ComputePointPosition(frame, rule->point2, p2)) return false;
        const VECTOR3 e = FromArray(p2);
        y = UnitByReciprocal(e - w, length);
        origin = w;
      }
      if (const int curve = names.scale; curve >= 0) s = ScaleRatio(length, curve);
      if (!scaled) s = 1.0;
      SetBoneFrame(out, c0, y, s, origin);
      return true;
    }
    case kCalf:
    case kFootOrigin: {
      double pa[3];
      double pk[3];
      if (!ComputePointPosition(frame, rule->point1, pa)) return false;
      if (!ComputePointPosition(frame, rule->point2, pk)) return false;
      const VECTOR3 a = FromArray(pa);
      const VECTOR3 k = FromArray(pk);
      if (rule->kind == kCalf) {
        const VECTOR3 y = UnitByReciprocal(k - a);
        const int length = names.scale;
        const int mean = names.scale2;
        if (length >= 0 && mean >= 0) s = ScaleRatio(FinalParameterSample(length, frame - 1), mean);
        if (!scaled) s = 1.0;
        SetBoneFrame(out, c0, y, s, k);
        return true;
      }
      // Without the mean calf length the body's own origin stays.
      if (const int mean = names.scale2; mean >= 0) {
        const double l = FinalParameterMean(mean);
        const VECTOR3 d = UnitByReciprocal(a - k);
        SetOrigin(out, {k.x + l * d.x, k.y + l * d.y, k.z + l * d.z});
      }
      return true;
    }
    case kPose:
    case kWaist:
      break;
  }
  return true;
}

bool HUMAN_MODEL::ComputePointPosition(int frame, int point, double out[3]) {
  if (frame < 1 || frame > m_frameCount) {
    RecordError(kBadFrame);
    return false;
  }
  // The model points first: the segment poses ask for them on every frame.
  if (point >= 1 && point <= 21 && kPointNames[point]) {
    const int index = ResolvedPointIndex(point);
    if (index < 0) {
      RecordError(kBadPoint);
      return false;
    }
    const VECTOR3& p = m_pointPositions[size_t(frame - 1) * size_t(m_pointCount) + size_t(index)];
    out[0] = p.x;
    out[1] = p.y;
    out[2] = p.z;
    return true;
  }
  if (point == kMidKnees) {
    double a[3];
    double b[3];
    if (!ComputePointPosition(frame, 8, a) || !ComputePointPosition(frame, 7, b)) return false;
    for (int i = 0; i < 3; ++i) out[i] = 0.5 * (a[i] + b[i]);
    return true;
  }
  if (point == kCentreOfGravity || point == kCentreOfGravityOnGround) {
    m_cogPosition.GetXYZ(out, frame - 1);
    if (point == kCentreOfGravityOnGround) out[1] = m_modelOrigin[1];
    return true;
  }
  if (point == kModelOrigin) {
    for (int i = 0; i < 3; ++i) out[i] = m_modelOrigin[i];
    return true;
  }
  RecordError(kBadPoint);
  return false;
}

namespace {

// Shared by the velocity and acceleration operations: the store, the
// centre-of-gravity trajectory of the same kind, and the refusals; indexOf
// gives the index in the stores of a point id that has a name, -1 when it is
// absent from them.
template <class IndexOf>
bool DerivativePoint(int frame, int point, double out[3], int frameCount, int pointCount,
                     const std::vector<VECTOR3>& store, const TRAJECTORY3D& cog,
                     IndexOf indexOf, int& error) {
  if (frame < 1 || frame > frameCount) {
    error = HUMAN_MODEL::kBadFrame;
    return false;
  }
  if (point == kCentreOfGravity) {
    cog.GetXYZ(out, frame - 1);
    return true;
  }
  if (point == kModelOrigin) {
    out[0] = out[1] = out[2] = 0.0;
    return true;
  }
  // Heels and the projected centre of gravity have no kinematics.
  const bool refused = point == 3 || point == 4 || point == kCentreOfGravityOnGround;
  const bool named = !refused && point >= 1 && point <= 21 && kPointNames[point];
  const int index = named ? indexOf(point) : -1;
  if (index < 0 || index >= pointCount) {
    error = HUMAN_MODEL::kBadPoint;
    return false;
  }
  const VECTOR3& v = store[size_t(frame - 1) * size_t(pointCount) + size_t(index)];
  out[0] = v.x;
  out[1] = v.y;
  out[2] = v.z;
  return true;
}

}  // namespace

bool HUMAN_MODEL::ComputePointVelocity(int frame, int point, double out[3]) {
  if (point == kMidKnees) {
    double a[3];
    double b[3];
    if (!ComputePointVelocity(frame, 8, a) || !ComputePointVelocity(frame, 7, b)) return false;
    for (int i = 0; i < 3; ++i) out[i] = 0.5 * (a[i] + b[i]);
    return true;
  }
  int error = 0;
  if (DerivativePoint(frame, point, out, m_frameCount, m_pointCount, m_pointVelocities,
                      m_cogVelocity, [this](int p) { return ResolvedPointIndex(p); }, error))
    return true;
  RecordError(error);
  return false;
}

bool HUMAN_MODEL::ComputePointAcceleration(int frame, int point, double out[3]) {
  if (point == kMidKnees) {
    double a[3];
    double b[3];
    if (!ComputePointAcceleration(frame, 8, a) || !ComputePointAcceleration(frame, 7, b))
      return false;
    for (int i = 0; i < 3; ++i) out[i] = 0.5 * (a[i] + b[i]);
    return true;
  }
  int error = 0;
  if (DerivativePoint(frame, point, out, m_frameCount, m_pointCount, m_pointAccelerations,
                      m_cogAcceleration, [this](int p) { return ResolvedPointIndex(p); }, error))
    return true;
  RecordError(error);
  return false;
}

bool HUMAN_MODEL::ComputeDisplayedPoint(int kind, int frame, int point, double out[3]) {
  const auto compute = [&](int sample, double p[3]) {
    switch (kind) {
      case 0: return ComputePointPosition(sample, point, p);
      case 1: return ComputePointVelocity(sample, point, p);
      default: return ComputePointAcceleration(sample, point, p);
    }
  };
  return ComputeDisplayedFrame<3>(frame, out, compute);
}

bool HUMAN_MODEL::GetPointPosition(int frame, int point, double out[3]) {
  try {
    if (!m_multibody) return false;
    double p[3];
    if (!ComputeDisplayedPoint(0, frame, point, p)) return false;
    VECTOR3 v{p[0] - m_modelOrigin[0], p[1] - m_modelOrigin[1], p[2] - m_modelOrigin[2]};
    m_modelRotation.Transform(v);
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
    return true;
  } catch (...) {
    RecordError(kQueryFailed);
    return false;
  }
}

bool HUMAN_MODEL::GetPointVelocity(int frame, int point, double out[3]) {
  try {
    if (!m_multibody) return false;
    double p[3];
    if (!ComputeDisplayedPoint(1, frame, point, p)) return false;
    VECTOR3 v = FromArray(p);
    m_modelRotation.Transform(v);
    out[0] = v.x * 0.001;
    out[1] = v.y * 0.001;
    out[2] = v.z * 0.001;
    return true;
  } catch (...) {
    RecordError(kQueryFailed);
    return false;
  }
}

bool HUMAN_MODEL::GetPointAcceleration(int frame, int point, double out[3]) {
  try {
    if (!m_multibody) return false;
    double p[3];
    if (!ComputeDisplayedPoint(2, frame, point, p)) return false;
    VECTOR3 v = FromArray(p);
    m_modelRotation.Transform(v);
    out[0] = v.x * 0.001;
    out[1] = v.y * 0.001;
    out[2] = v.z * 0.001;
    return true;
  } catch (...) {
    RecordError(kQueryFailed);
    return false;
  }
}

bool HUMAN_MODEL::GetSegmentMatrix(int frame, int segment, double out[16]) {
  try {
    if (segment == 1) {
      SetIdentity(out);
      return true;
    }
    if (!m_multibody) return false;
    if (segment >= 49 && segment <= 54) {
      // Pose of a segment relative to the animation's lower torso.
      static constexpr int kFirst[6] = {35, 36, 20, 21, 32, 33};
      double b[16];
      if (!GetSegmentMatrix(frame, kFirst[segment - 49], out)) return false;
      if (!GetSegmentMatrix(frame, 34, b)) return false;
      const VECTOR3 ta = Origin(out);
      const VECTOR3 d = ta - Origin(b);
      MAT33 ra;
      MAT33 rb;
      for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
          ra(r, c) = out[4 * r + c];
          rb(r, c) = b[4 * r + c];
        }
      VECTOR3 moved = d;
      (ra * rb).Transform(moved);
      SetOrigin(out, ta - moved);
      return true;
    }
    if (!ComputeDisplayedFrame<16>(frame, out, [&](int sample, double* m) {
          return ComputeSegmentMatrix(sample, segment, m);
        }))
      return false;
    ToModelFrame(out, 1);
    return true;
  } catch (...) {
    RecordError(kQueryFailed);
    return false;
  }
}

// A frame that shows one sample takes each segment's pose straight from the
// per-class operation, and then takes the frame's poses into the model frame
// together. Segments that GetSegmentMatrix builds from others (1, 49 to 54),
// and the inserted impact frame, go through it segment by segment.
bool HUMAN_MODEL::GetSegmentMatrices(int frame, const int* segments, int count, double* out) {
  const auto builtFromOthers = [](int segment) {
    return segment == 1 || (segment >= 49 && segment <= 54);
  };
  if (!m_multibody || (m_impactFrame != -1 && frame == m_impactFrame) ||
      std::any_of(segments, segments + count, builtFromOthers))
    return ANIMATED_MODEL::GetSegmentMatrices(frame, segments, count, out);
  const int sample = SampleOfFrame(frame);
  // Callers ask for the frames in order: the next sample's poses and points
  // are fetched while this one is built, as the stores are too large to be
  // still in the cache.
  if (m_posesReady && sample >= 1 && sample < m_frameCount) {
    if (m_bodyCount > 0)
      PrefetchForRead(&PoseAt(sample, 0), size_t(m_bodyCount) * sizeof(STORED_POSE));
    if (size_t(sample + 1) * size_t(m_pointCount) <= m_pointPositions.size())
      PrefetchForRead(m_pointPositions.data() + size_t(sample) * size_t(m_pointCount),
                      size_t(m_pointCount) * sizeof(VECTOR3));
  }
  int done = 0;
  try {
    while (done < count && ComputeSegmentMatrix(sample, segments[done], out + 16 * size_t(done)))
      ++done;
  } catch (...) {
    RecordError(kQueryFailed);
    ToModelFrame(out, done);
    return false;
  }
  ToModelFrame(out, done);
  return done == count;
}

// R := m_modelRotation R and t := m_modelRotation (t - m_modelOrigin) +
// m_userTranslation, each element summed as MAT33's product sums it: row i
// of [R t] becomes q_i0 row 0 + q_i1 row 1 + q_i2 row 2, with t - m_modelOrigin
// in place of t, two columns a pair.
void HUMAN_MODEL::ToModelFrame(double* poses, int count) const {
  const MAT33& q = m_modelRotation;
  const double q00 = q(0, 0), q01 = q(0, 1), q02 = q(0, 2);
  const double q10 = q(1, 0), q11 = q(1, 1), q12 = q(1, 2);
  const double q20 = q(2, 0), q21 = q(2, 1), q22 = q(2, 2);
  // Subtracting 0 leaves the third column exactly as it is.
  const DOUBLE_PAIR o0 = MakePair(0.0, m_modelOrigin[0]);
  const DOUBLE_PAIR o1 = MakePair(0.0, m_modelOrigin[1]);
  const DOUBLE_PAIR o2 = MakePair(0.0, m_modelOrigin[2]);
  const double u0 = m_userTranslation[0], u1 = m_userTranslation[1], u2 = m_userTranslation[2];
  for (int p = 0; p < count; ++p) {
    double* m = poses + 16 * size_t(p);
    const DOUBLE_PAIR a0 = LoadPair(m), b0 = LoadPair(m + 2) - o0;
    const DOUBLE_PAIR a1 = LoadPair(m + 4), b1 = LoadPair(m + 6) - o1;
    const DOUBLE_PAIR a2 = LoadPair(m + 8), b2 = LoadPair(m + 10) - o2;
    StorePair(m, q00 * a0 + q01 * a1 + q02 * a2);
    StorePair(m + 2, q00 * b0 + q01 * b1 + q02 * b2);
    StorePair(m + 4, q10 * a0 + q11 * a1 + q12 * a2);
    StorePair(m + 6, q10 * b0 + q11 * b1 + q12 * b2);
    StorePair(m + 8, q20 * a0 + q21 * a1 + q22 * a2);
    StorePair(m + 10, q20 * b0 + q21 * b1 + q22 * b2);
    m[3] += u0;
    m[7] += u1;
    m[11] += u2;
  }
}
