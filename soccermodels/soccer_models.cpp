// Soccer body models: construction, marker tables, multibody models, loading checks and the
// top-of-foot estimation of the foot-90 marker sets.
#include "soccermodels/soccer_models.h"

#include <cmath>
#include <cstring>
#include <new>
#include <vector>

#include "bodymodel/capture_file.h"
#include "core/error_exception.h"
#include "core/gap_trajectory3d.h"
#include "core/multibody_model.h"
#include "core/parameter_curve.h"
#include "soccermodels/soccer_multibody.h"

// Binds 21 capture markers to a multibody human model and answers questions about points and body
// segments frame by frame, through four classes that each refine the one before. Constructors run
// base first, each adjusting m_sport or rebinding the marker names, so the most derived class has
// the last word. Loading checks the marker set and builds the trajectories; the foot-90 model then
// replaces its foot trajectories in place. Point queries check the 1-based frame before they read
// anything. The row order of this table is a shared contract: UseMarkerSet, SetupCheck and the
// literal indices in SOCCER_FOOT90_MODEL::LoadModelData depend on it.
const SOCCER_POINT_MARKERS kSoccerMarkerTable[kSoccerMarkerCount] = {
    {"RShoulderP", "right_shoulder", "right_shoulder", "right_shoulder"},
    {"LShoulderP", "left_shoulder", "left_shoulder", "left_shoulder"},
    {"RElbowP", "right_elbow", "right_elbow", "right_elbow"},
    {"LElbowP", "left_elbow", "left_elbow", "left_elbow"},
    {"RWristP", "right_wrist", "right_wrist", "right_wrist"},
    {"LWristP", "left_wrist", "left_wrist", "left_wrist"},
    {"CentreP", "back_hip", "back_hip", "back_hip"},
    {"RHipP", "right_hip", "right_hip", "right_hip"},
    {"LHipP", "left_hip", "left_hip", "left_hip"},
    {"RKneeP", "right_knee", "right_knee", "right_knee"},
    {"LKneeP", "left_knee", "left_knee", "left_knee"},
    {"RAnkleP", "right_ankle", "right_calf", "right_calf"},
    {"LAnkleP", "left_ankle", "left_calf", "left_calf"},
    {"RHeelP", "right_heel", "right_heel", "right_heel"},
    {"LHeelP", "left_heel", "left_heel", "left_heel"},
    {"RTopFootP", "right_foot", "right_foot", "right_foot_90"},
    {"LTopFootP", "left_foot", "left_foot", "left_foot_90"},
    {"TopHead2P", "front_head", "front_head", "front_head"},
    {"TopHead1P", "top_head", "top_head", "top_head"},
    {"TopHead3P", "back_head", "back_head", "back_head"},
    {"ThroatP", "neck", "neck", "neck"}};

const char* SOCCER_POINT_MARKERS::Marker(SOCCER_MARKER_SET set) const {
  // Any value other than the first two sets falls through to the foot90 column, so a new set needs
  // its own test here.
  return set == kStandardManHeels ? heels : set == kSoccerSet ? soccer : foot90;
}

namespace {

// A coordinate at or above this marks a missing sample.
constexpr double kMissing = 1e10;

// One coordinate at the missing value is enough to push the norm past the limit. A NaN coordinate
// also counts as missing, because the comparison is then false.
bool Present(const VECTOR3& p) { return Norm(p) < kMissing; }

// Top-of-foot points of one side from the knee, calf and 90-degree foot
// markers: n = unit((C - K) x (C - F)) while all three are seen, d = unit(K - C)
// while knee and calf are; each keeps its last value otherwise; w = unit(n x d);
// the point is F + 80 side n + 70 d + 50 w. A frame whose foot marker is
// missing, or that comes before n and d are both known and w can be made,
// stays missing. False when no frame gives a point.
bool EstimateTopOfFoot(const GAP_TRAJECTORY3D& knee, const GAP_TRAJECTORY3D& calf,
                       GAP_TRAJECTORY3D& foot, int frames, double side) {
  // Results go to separate arrays and reach the foot trajectory only after the loop, so a false
  // return leaves the captured foot markers unchanged.
  const size_t count = size_t(frames);
  std::vector<double> x(count), y(count), z(count);
  VECTOR3 n{0, 0, 0}, d{0, 0, 0};
  bool haveN = false, haveD = false, any = false;
  for (int f = 0; f < frames; ++f) {
    const VECTOR3 k = knee.GetPoint(f), c = calf.GetPoint(f), p = foot.GetPoint(f);
    const bool kneeSeen = Present(k), calfSeen = Present(c), footSeen = Present(p);
    if (kneeSeen && calfSeen && footSeen) {
      const VECTOR3 normal = Cross(c - k, c - p);
      // Knee, calf and foot in one line give no plane normal; the previous n is kept rather than
      // dividing by a near-zero length.
      if (Norm(normal) > kZeroNorm) {
        n = Unit(normal);
        haveN = true;
      }
    }
    if (kneeSeen && calfSeen && Norm(k - c) > kZeroNorm) {
      d = Unit(k - c);
      haveD = true;
    }
    VECTOR3 out{kMissing, kMissing, kMissing};
    // A fresh n is perpendicular to d, but an n held from an earlier frame need not be. Hence the
    // product is tested for length and normalised before use.
    const VECTOR3 across = Cross(n, d);
    if (footSeen && haveN && haveD && Norm(across) > kZeroNorm) {
      // Example for side +1: K (0,500,0), C (0,300,0) and F (0,100,100) give n (1,0,0), d (0,1,0)
      // and w (0,0,1), so the point is (80,170,150). With side -1 only the n term flips, giving
      // (-80,170,150).
      out = p + (80.0 * side) * n + 70.0 * d + 50.0 * Unit(across);
      any = true;
    }
    x[size_t(f)] = out.x;
    y[size_t(f)] = out.y;
    z[size_t(f)] = out.z;
  }
  if (!any) return false;
  foot.SetX(x.data());
  foot.SetY(y.data());
  foot.SetZ(z.data());
  return true;
}

}  // namespace

// ================================================================ SKELETON_MODEL

HUMAN_MODEL_SETTINGS SoccerSportSettings() {
  // The human model's defaults otherwise: coordinate filter, gap filling,
  // unwrapping by variable kind.
  HUMAN_MODEL_SETTINGS s;
  s.coordinateDerivatives = true;
  // An analysis resolution n > 1 resamples the markers, and the fit runs on
  // every finer sample.
  s.resampling = HUMAN_MODEL_SETTINGS::kResampleBeforeFit;
  // The fit takes the markers as captured: a pre-filter would flatten the
  // kicking foot's speed peak.
  s.markerPreFilter = false;
  s.multibodyError = HUMAN_MODEL::kOutOfMemory;
  return s;
}

SKELETON_MODEL::SKELETON_MODEL() : HUMAN_MODEL(1) {
  // Assigned in the constructor body, before any derived constructor body runs, so derived classes
  // can change single switches afterwards.
  m_sport = SoccerSportSettings();
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) m_boneFrameRotation(r, c) = 0.0;
}

SKELETON_MODEL::~SKELETON_MODEL() = default;

void SKELETON_MODEL::ComputeModelFrame() {
  // The base frame comes first because the product below reads m_modelRotation.
  HUMAN_MODEL::ComputeModelFrame();
  MAT33 q;
  // Takes (0,1,0) to (0,0,1) and (0,0,1) to (0,-1,0), turning the y-up model frame into the z-up
  // bone frame.
  q.Set(1, 0, 0, 0, 0, -1, 0, 1, 0);
  m_boneFrameRotation = q * m_modelRotation;
}

bool SKELETON_MODEL::CheckFrame(int frame) {
  // With a frame count of 0 every frame is refused.
  if (frame >= 1 && frame <= m_frameCount) return true;
  RecordError(kBadFrame);
  return false;
}

void SKELETON_MODEL::RecordCaughtError() {
  try {
    // Rethrows the exception being handled so that its type can be sorted in one place. Outside a
    // catch block this would end the program.
    throw;
  } catch (const ERROR_EXCEPTION& e) {
    RecordError(e.code);
  } catch (const std::bad_alloc&) {
    RecordError(kOutOfMemory);
  } catch (...) {
    RecordError(kQueryFailed);
  }
}

bool SKELETON_MODEL::ComputePointPosition(int frame, int point, double out[3]) {
  // The check short-circuits, so the base class never sees a frame out of range. The qualified
  // call avoids dispatching back to the override.
  return CheckFrame(frame) && HUMAN_MODEL::ComputePointPosition(frame, point, out);
}

bool SKELETON_MODEL::ComputePointVelocity(int frame, int point, double out[3]) {
  return CheckFrame(frame) && HUMAN_MODEL::ComputePointVelocity(frame, point, out);
}

bool SKELETON_MODEL::ComputePointAcceleration(int frame, int point, double out[3]) {
  return CheckFrame(frame) && HUMAN_MODEL::ComputePointAcceleration(frame, point, out);
}

bool SKELETON_MODEL::Position(int frame, int point, VECTOR3* out) {
  double p[3];
  // The virtual call lets a derived class answer its own point ids; out is written only on
  // success.
  if (!ComputePointPosition(frame, point, p)) return false;
  *out = {p[0], p[1], p[2]};
  return true;
}

// Does not check the frame itself: callers run CheckFrame first, since frame - 1 indexes the
// stored poses directly.
bool SKELETON_MODEL::StoredPose(int frame, const char* body, double out[16]) {
  const int b = m_multibody ? m_multibody->FindBody(body) : -1;
  if (b < 0 || b >= m_bodyCount || !m_posesReady) {
    RecordError(kQueryFailed);
    return false;
  }
  ExpandPose(PoseAt(frame - 1, b), out);
  return true;
}

int SKELETON_MODEL::MarkerSamplesPerFrame() const {
  // SoccerSportSettings selects resampling before the fit, which makes this 1. With resampling
  // after the fit at resolution 4 it would be 4.
  return m_resampled && m_sport.resampling == HUMAN_MODEL_SETTINGS::kResampleAfterFit
             ? m_samplesPerFrame
             : 1;
}

// Unlike StoredPose, records no error when the parameter is absent, so a caller can treat the
// value as optional.
bool SKELETON_MODEL::ParameterStatistic(const char* name, double* out) const {
  const int i = m_multibody ? m_multibody->FindParameter(name) : -1;
  if (i < 0 || i >= m_parameterCount) return false;
  *out = m_finalParameters[i].ComputeStatistic();
  return true;
}

bool SKELETON_MODEL::ComputeSegmentMatrix(int frame, int segment, double out[16]) {
  try {
    switch (segment) {
      case 16:
      case 17: {
        if (!CheckFrame(frame)) return false;
        const bool right = segment == 16;
        VECTOR3 shoulder, elbow;
        // Both points are read even when limb scaling is off, so the segment fails if either
        // cannot be computed.
        if (!Position(frame, right ? 14 : 15, &shoulder) ||
            !Position(frame, right ? 16 : 17, &elbow))
          return false;
        double statistic = 0.0;
        double s = 1.0;
        // The stretch is the current shoulder-elbow distance over the arm length statistic: 330
        // against 300 gives 1.1. A missing, zero or non-finite statistic leaves s at 1, which
        // avoids a meaningless division.
        if (ParameterStatistic(right ? "RArmLengthPAR" : "LArmLengthPAR", &statistic) &&
            statistic != 0.0 && std::isfinite(statistic))
          s = Norm(shoulder - elbow) / statistic;
        if (!m_sport.scaleLimbSegments) s = 1.0;
        if (!StoredPose(frame, right ? "RArmLowB" : "LArmLowB", out)) return false;
        // Read by rows, entries 1, 5 and 9 form the second column, so the matrix stretches along
        // that one axis and the position column stays as it was.
        out[1] *= s;
        out[5] *= s;
        out[9] *= s;
        return true;
      }
      case 30:
      case 31:
      case 32:
      case 33:
      case 34: {
        // Indexed by segment - 30, so the order must match the case labels: segment 32 takes entry
        // 2, CTorsoLowB.
        static const char* const kBodies[] = {"RShoulderB", "LShoulderB", "CTorsoLowB",
                                              "CTorsoMediumB", "CTorsoB"};
        return CheckFrame(frame) && StoredPose(frame, kBodies[segment - 30], out);
      }
      default:
        return HUMAN_MODEL::ComputeSegmentMatrix(frame, segment, out);
    }
  } catch (...) {
    // Turns anything thrown above, including from the base class call, into a recorded code and a
    // false answer.
    RecordCaughtError();
    return false;
  }
}

// ================================================================ HEELS_MODEL

HEELS_MODEL::HEELS_MODEL() {
  m_sport.multibodyError = kOutOfMemory;
  m_numBones = 20;
  UseMarkerSet(kStandardManHeels);
}

HEELS_MODEL::~HEELS_MODEL() = default;

void HEELS_MODEL::UseMarkerSet(SOCCER_MARKER_SET set) {
  m_modelPointCount = kSoccerMarkerCount;
  // The constructors of a derived model call this once per class. Without clearing, a foot-90
  // model would end up with 63 names instead of 21.
  m_modelPointNames.clear();
  m_markerNames.clear();
  for (const SOCCER_POINT_MARKERS& row : kSoccerMarkerTable) {
    m_modelPointNames.emplace_back(row.point);
    m_markerNames.emplace_back(row.Marker(set));
  }
}

// Returns 1 for success, the reverse of LoadModelData, where 0 is success. Only memory failure is
// handled here; other exceptions pass to the caller.
int HEELS_MODEL::CreateMultibody() {
  try {
    m_multibody = std::make_unique<HEELS_MULTIBODY>("bio_man_std_heels");
    return 1;
  } catch (const std::bad_alloc&) {
    RecordError(m_sport.multibodyError);
    return 0;
  }
}

int HEELS_MODEL::LoadModelData() {
  // The marker set is checked for version 2 captures alone; others are judged only by whether
  // their trajectories can be built. The virtual call lets each model name the sets it takes.
  if (m_motion->GetVersion() == 2 && !AcceptsMarkerSet(m_motion->GetMarkerModelIndex()))
    return kBadMotion;
  return BuildMarkerTrajectories() ? 0 : kBadMotion;
}

bool HEELS_MODEL::SetupCheck() {
  // The cast gives null for an absent model or one of another type, and both are then refused as a
  // bad setup.
  const auto* human = dynamic_cast<const HUMAN_MULTIBODY*>(m_multibody.get());
  bool usable = human && human->GetMissingName() == nullptr &&
                human->GetBasicPointCount() == kSoccerMarkerCount;
  // The loop stops at the first mismatch. The comparison is case-sensitive and by position, so the
  // right names in another order are refused too.
  for (int i = 0; usable && i < kSoccerMarkerCount; ++i)
    usable = std::strcmp(human->GetBasicPointAt(i)->m_name.GetText(), kSoccerMarkerTable[i].point) == 0;
  if (!usable) RecordError(kBadSetup);
  return usable;
}

bool HEELS_MODEL::HeelPoint(int kind, int frame, int point, double out[3]) {
  if (!CheckFrame(frame)) return false;
  // Every id but 27 means the left heel here, so callers must filter for 27 and 28 first.
  const int index = m_multibody->FindPointIndex(point == 27 ? "RHeelP" : "LHeelP");
  if (index < 0 || index >= m_pointCount) {
    RecordError(kBadPoint);
    return false;
  }
  const std::vector<VECTOR3>& store =
      kind == 0 ? m_pointPositions : kind == 1 ? m_pointVelocities : m_pointAccelerations;
  // Points are stored frame after frame. With 40 points, frame 3 and index 13 read element 2 * 40
  // + 13 = 93.
  const VECTOR3& p = store[size_t(frame - 1) * size_t(m_pointCount) + size_t(index)];
  out[0] = p.x;
  out[1] = p.y;
  out[2] = p.z;
  return true;
}

bool HEELS_MODEL::ComputePointPosition(int frame, int point, double out[3]) {
  if (point == 27 || point == 28) return HeelPoint(0, frame, point, out);
  return SKELETON_MODEL::ComputePointPosition(frame, point, out);
}

bool HEELS_MODEL::ComputePointVelocity(int frame, int point, double out[3]) {
  if (point == 27 || point == 28) return HeelPoint(1, frame, point, out);
  return SKELETON_MODEL::ComputePointVelocity(frame, point, out);
}

bool HEELS_MODEL::ComputePointAcceleration(int frame, int point, double out[3]) {
  if (point == 27 || point == 28) return HeelPoint(2, frame, point, out);
  return SKELETON_MODEL::ComputePointAcceleration(frame, point, out);
}

// ================================================================ SOCCER_MODEL

SOCCER_MODEL::SOCCER_MODEL(int) {
  // The base constructors have already filled m_sport and bound the heels table; the lines below
  // change three switches and rebind the names.
  m_sport.setupBodiesAfterReconstruct = true;
  m_sport.scaleLimbSegments = true;
  m_sport.multibodyError = kBadFrame;
  UseMarkerSet(kSoccerSet);
}

SOCCER_MODEL::~SOCCER_MODEL() = default;

int SOCCER_MODEL::CreateMultibody() {
  try {
    m_multibody = std::make_unique<SOCCER_MULTIBODY>("Soccer");
    return 1;
  } catch (const std::bad_alloc&) {
    RecordError(m_sport.multibodyError);
    return 0;
  }
}

SOCCER_MULTIBODY* SOCCER_MODEL::Soccer() const {
  // The cast is unchecked and relies on CreateMultibody making a SOCCER_MULTIBODY. A derived class
  // that creates another type must not use it. Null stays null, so callers test m_multibody first.
  return static_cast<SOCCER_MULTIBODY*>(m_multibody.get());
}

int SOCCER_MODEL::GetReferenceFrame() const {
  return m_multibody ? Soccer()->m_referenceFrame : 0;
}

void SOCCER_MODEL::DetectLaterality() {
  // Without a motion the set counts as 0, which gives laterality 1. Set 33 is tested as well
  // because the foot-90 model inherits this method.
  const int set = m_motion ? m_motion->GetMarkerModelIndex() : 0;
  m_laterality = set == 32 || set == 33 ? 0 : 1;
}

void SOCCER_MODEL::SetupBodies() { m_multibody->SetupBodies(nullptr, 0); }

void SOCCER_MODEL::ComputeFootPoints(const VECTOR3*) {
  int r = -1, l = -1;
  // If a foot point or its trajectory is absent, the method returns quietly and m_modelOrigin
  // keeps its earlier value.
  if (!FindModelPoint("RTopFootP", &r) || !FindModelPoint("LTopFootP", &l)) return;
  const int n = int(m_markerTrajectories.size());
  if (r >= n || l >= n || !m_markerTrajectories[size_t(r)] || !m_markerTrajectories[size_t(l)])
    return;
  const int f = GetReferenceFrame();
  const VECTOR3 right = m_markerTrajectories[size_t(r)]->GetPoint(f);
  const VECTOR3 left = m_markerTrajectories[size_t(l)]->GetPoint(f);
  m_modelOrigin[0] = 0.5 * (right.x + left.x);
  // Only the vertical coordinate is lowered: foot heights of 100 and 110 average 105 and put the
  // ground at 25.
  m_modelOrigin[1] = 0.5 * (right.y + left.y) - 80.0;
  m_modelOrigin[2] = 0.5 * (right.z + left.z);
}

// ================================================================ SOCCER_FOOT90_MODEL

SOCCER_FOOT90_MODEL::SOCCER_FOOT90_MODEL(int unused) : SOCCER_MODEL(unused) {
  UseMarkerSet(kSoccerFoot90Set);
}

SOCCER_FOOT90_MODEL::~SOCCER_FOOT90_MODEL() = default;

int SOCCER_FOOT90_MODEL::LoadModelData() {
  // The base call must come first: it builds the trajectories that are dereferenced below, and the
  // estimation needs captured foot markers, not points it has already replaced.
  if (const int code = SOCCER_MODEL::LoadModelData(); code != 0) return code;
  struct SIDE {
    int knee, calf, foot;
    double sign;
  };
  // The numbers are rows of kSoccerMarkerTable: knee, ankle and top of foot for the right side,
  // then the left. The ankle rows read the calf markers in this set. The sign mirrors the 80 mm
  // sideways offset.
  for (const SIDE& s : {SIDE{9, 11, 15, +1.0}, SIDE{10, 12, 16, -1.0}}) {
    if (!EstimateTopOfFoot(*m_markerTrajectories[size_t(s.knee)],
                           *m_markerTrajectories[size_t(s.calf)],
                           *m_markerTrajectories[size_t(s.foot)], m_frameCount, s.sign))
      return kBadMotion;
  }
  return 0;
}

// ================================================================ factories

ANIMATED_MODEL* SOCCER_MODEL::Clone() { return CreateSoccerModel(); }

// Without this override a foot-90 model would clone into a plain SOCCER_MODEL, which accepts
// different marker sets.
ANIMATED_MODEL* SOCCER_FOOT90_MODEL::Clone() { return CreateSoccerFoot90Model(); }

ANIMATED_MODEL* CreateSoccerModel() {
  // Covers the object and the name lists its constructors fill; only memory failure becomes null,
  // and other exceptions go on to the caller.
  try {
    return new SOCCER_MODEL(1);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

ANIMATED_MODEL* CreateSoccerFoot90Model() {
  try {
    return new SOCCER_FOOT90_MODEL(1);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
