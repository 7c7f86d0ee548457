// GOLFER_MULTIBODY: loading, reference posture, subject adaptation and foot support.
#include "golfmodels/golfer_multibody.h"

#include <cmath>
#include <cstring>
#include <iterator>
#include <sstream>
#include <utility>

#include "core/derived_points.h"
#include "core/entity_math.h"
#include "core/trajectory3d.h"

using namespace orvex::detail;

namespace {

// The last trajectory of that name among the first count (null entries
// skipped); null when none bears it.
const TRAJECTORY3D* FindTrajectory(const TRAJECTORY3D* const* trajectories, int count,
                                   const char* name) {
  const TRAJECTORY3D* found = nullptr;
  for (int i = 0; i < count; ++i) {
    const TRAJECTORY3D* t = trajectories[i];
    if (t && std::strcmp(t->GetName().GetText(), name) == 0) found = t;
  }
  return found;
}

const TRAJECTORY3D& RequireTrajectory(const TRAJECTORY3D* const* trajectories, int count,
                                      const char* name) {
  const TRAJECTORY3D* t = FindTrajectory(trajectories, count, name);
  if (!t) RaiseModelError(-2);
  return *t;
}

TRIAD_POINT& AsTriad(GEOMETRIC_ENTITY& e) {
  TRIAD_POINT* triad = dynamic_cast<TRIAD_POINT*>(&e);
  if (!triad) RaiseModelError(-2);
  return *triad;
}

OFFSET_POINT& AsOffset(GEOMETRIC_ENTITY& e) {
  OFFSET_POINT* offset = dynamic_cast<OFFSET_POINT*>(&e);
  if (!offset) RaiseModelError(-2);
  return *offset;
}

// Shank extension ratio from the toe T, ankle A and knee K markers:
// v = A - T, h = (v.x, 0, v.z), q = (v . h) / (|v| |h|),
// ratio = |v| sqrt(1/q^2 - 1) / |K - A|, that is |v| tan(angle of v to the
// horizontal plane) over the shank length. The radicand is clamped at 0 (a
// level foot gives q = 1 up to rounding); a ratio the markers cannot give
// (toe on the ankle, vertical toe-to-ankle line, knee on the ankle) is 0.
double AnkleRatio(const VECTOR3& toe, const VECTOR3& ankle, const VECTOR3& knee) {
  const VECTOR3 v = ankle - toe;
  const VECTOR3 h{v.x, 0.0, v.z};
  const double lengthV = Norm(v), lengthH = Norm(h), shank = Norm(knee - ankle);
  if (!(lengthV > kZeroNorm) || !(lengthH > kZeroNorm) || !(shank > kZeroNorm)) return 0.0;
  const double q = Dot(v, h) / (lengthV * lengthH);
  const double radicand = 1.0 / (q * q) - 1.0;
  const double ratio = lengthV * std::sqrt(radicand > 0.0 ? radicand : 0.0) / shank;
  return std::isfinite(ratio) ? ratio : 0.0;
}

}  // namespace

GOLFER_MULTIBODY::GOLFER_MULTIBODY() = default;

GOLFER_MULTIBODY::~GOLFER_MULTIBODY() = default;

int GOLFER_MULTIBODY::Read(const char* path, int modelId) {
  // The entities are replaced.
  ForgetLookups();
  const int result = MULTIBODY_MODEL::Read(path, modelId);
  ForgetLookups();
  return result;
}

void GOLFER_MULTIBODY::ForgetLookups() {
  m_keptPoints.fill({});
  m_keptDerivedPoints.fill({});
  m_keptVectors.fill({});
  m_keptParameters.fill({});
  m_calibrationSetKept = false;
}

void GOLFER_MULTIBODY::BeginFitPass() {
  ForgetLookups();
  m_namesFixed = true;
}

void GOLFER_MULTIBODY::EndFitPass() { m_namesFixed = false; }

std::unique_ptr<std::istream> GOLFER_MULTIBODY::Load(const char* path, int modelId) {
  if (path && *path) return MULTIBODY_MODEL::Load(path, modelId);
  try {
    return std::make_unique<std::istringstream>(GetGolferModelDefinition());
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

// ---------------------------------------------------------------- lookups

namespace {

const char* const kDerivedPointNames[] = {"RWristP", "LWristP", "NeckP"};
const char* const kParameterNames[] = {
    "RHipCentrePDist_PerpHipLinePAR", "TorsoHeightPAR",      "NeckLengthPAR",
    "HipWidthPAR",                    "MeanFootLengthPAR",   "MeanThighLengthPAR",
    "MeanCalfLengthPAR",              "MeanArmLengthPAR",    "MeanForearmLengthPAR",
    "ShoulderWidthPAR",               "Head1PAR",            "Head4PAR",
    "Head5PAR",                       "Club1PAR",            "Club4PAR",
    "Club5PAR"};

// The reference posture's derived vectors and their fixed unit directions;
// c = cos(pi/2), s = sin(pi/2) as the hip offset of CalibrateModel uses them.
const double kRightAngle = 1.5707963267948966;
const double kCos = std::cos(kRightAngle), kSin = std::sin(kRightAngle);
struct REFERENCE_VECTOR {
  const char* name;
  VECTOR3 value;
};
const REFERENCE_VECTOR kReferenceVectors[] = {
    {"CHipV", {0, kSin, -kCos}}, {"ThroatV", {0, 0, 1}},      {"RThroatV", {0, 0, -1}},
    {"LThroatV", {0, 0, 1}},     {"CTorsoLatV", {1, 0, 0}},   {"VerticalV", {0, 1, 0}},
    {"RTorsoLatV", {1, 0, 0}},   {"RPectLatV", {1, 0, 0}},    {"LTorsoLatV", {1, 0, 0}},
    {"LPectLatV", {1, 0, 0}},    {"HeadVertV", {0, 1, 0}},    {"HeadHorV", {0, 0, 1}},
    {"RCollarV", {-1, 0, 0}},    {"RShoulderV", {-1, 0, 0}},  {"RArmV", {0, -1, 0}},
    {"RForeArmV", {0, -1, 0}},   {"RElbowV", {-1, 0, 0}},     {"LCollarV", {1, 0, 0}},
    {"LShoulderV", {-1, 0, 0}},  {"LArmV", {0, -1, 0}},       {"LElbowV", {1, 0, 0}},
    {"LForeArmV", {0, -1, 0}},   {"RHorizontalV", {1, 0, 0}}, {"RHipV", {0, 0, -1}},
    {"RThighV", {0, 1, 0}},      {"RKneeV", {-1, 0, 0}},      {"RKneeDummyV", {1, 0, 0}},
    {"RCalfV", {0, 1, 0}},       {"RAnkleLatV", {1, 0, 0}},   {"LHorizontalV", {1, 0, 0}},
    {"LHipV", {0, 0, 1}},        {"LThighV", {0, 1, 0}},      {"LKneeV", {-1, 0, 0}},
    {"LKneeDummyV", {1, 0, 0}},  {"LCalfV", {0, 1, 0}},       {"LAnkleLatV", {1, 0, 0}},
    {"ClubV", {0, 1, 0}},        {"ClubHV", {1, 0, 0}}};

const char* PointName(int slot) {
  if (slot < kGolferPointCount) return kGolferPointMarkers[slot].point;
  return slot == kGolferPointCount ? "RDummyWristP" : "LDummyWristP";
}

const LABEL* LabelOf(const GEOMETRIC_ENTITY* e) { return e ? &e->m_name : nullptr; }

// lookup(name), kept with the name when it has a label (when it found
// something).
template <class Kept, class Lookup, class LabelOfAnswer>
auto LookUpAndKeep(Kept& kept, const char* name, Lookup lookup, LabelOfAnswer labelOf) {
  const auto found = lookup(name);
  if (const LABEL* label = labelOf(found)) {
    kept.found = found;
    kept.name = name;
    kept.length = label->GetLength();
  }
  return found;
}

}  // namespace

GEOMETRIC_ENTITY* GOLFER_MULTIBODY::FindBasicPoint(POINT_SLOT slot) const {
  static_assert(kRDummyWristP == kGolferPointCount && kLDummyWristP + 1 == kPointSlotCount);
  const KEPT<GEOMETRIC_ENTITY*>& kept = m_keptPoints[slot];
  if (kept.name && (m_namesFixed || kept.IsBorneBy(kept.found->m_name))) return kept.found;
  return LookUpAndKeep(
      m_keptPoints[slot], PointName(slot),
      [this](const char* name) -> GEOMETRIC_ENTITY* {
        const int i = FindBasicPointIndex(name);
        return i < 0 ? nullptr : &m_basicPoints[i];
      },
      LabelOf);
}

GEOMETRIC_ENTITY& GOLFER_MULTIBODY::LookUpBasicPoint(POINT_SLOT slot) const {
  GEOMETRIC_ENTITY* e = FindBasicPoint(slot);
  if (!e) RaiseModelError(-2);
  return *e;
}

GEOMETRIC_ENTITY& GOLFER_MULTIBODY::LookUpDerivedPoint(DERIVED_POINT_SLOT slot) const {
  static_assert(kDerivedPointSlotCount == int(std::size(kDerivedPointNames)));
  GEOMETRIC_ENTITY* e = LookUpAndKeep(
      m_keptDerivedPoints[slot], kDerivedPointNames[slot],
      [this](const char* name) -> GEOMETRIC_ENTITY* {
        GEOMETRIC_ENTITY* found = FindDerivedEntity(name);
        return found && found->IsPoint() ? found : nullptr;
      },
      LabelOf);
  if (!e) RaiseModelError(-2);
  return *e;
}

GEOMETRIC_ENTITY& GOLFER_MULTIBODY::DerivedPoint(const char* name) const {
  GEOMETRIC_ENTITY* e = FindDerivedEntity(name);
  if (!e || !e->IsPoint()) RaiseModelError(-2);
  return *e;
}

GEOMETRIC_ENTITY& GOLFER_MULTIBODY::LookUpVector(int i) const {
  static_assert(kReferenceVectorCount == int(std::size(kReferenceVectors)));
  GEOMETRIC_ENTITY* e = LookUpAndKeep(
      m_keptVectors[size_t(i)], kReferenceVectors[i].name,
      [this](const char* name) { return FindVectorEntity(name); }, LabelOf);
  if (!e) RaiseModelError(-2);
  return *e;
}

int GOLFER_MULTIBODY::LookUpParameter(PARAMETER_SLOT slot) const {
  static_assert(kParameterSlotCount == int(std::size(kParameterNames)));
  return LookUpAndKeep(
      m_keptParameters[slot], kParameterNames[slot],
      [this](const char* name) { return FindParameter(name); },
      [this](int i) -> const LABEL* { return i < 0 ? nullptr : &m_parameters[size_t(i)]->m_name; });
}

void GOLFER_MULTIBODY::RaiseMissing() { RaiseModelError(-2); }

MODEL_PARAMETER& GOLFER_MULTIBODY::Parameter(const char* name) const {
  const int i = FindParameter(name);
  if (i < 0) RaiseModelError(-2);
  return *m_parameters[size_t(i)];
}

// ---------------------------------------------------------------- reference posture

const GOLFER_MULTIBODY::CALIBRATION_SET& GOLFER_MULTIBODY::CalibrationSet() {
  if (m_namesFixed && m_calibrationSetKept) return m_calibrationSet;
  // Everything is looked up before anything changes, in this order.
  CALIBRATION_SET set;
  set.rightWrist = &DerivedPoint(kRWristP);
  set.leftWrist = &DerivedPoint(kLWristP);
  for (int i = 0; i < kParameterSlotCount; ++i) set.parameters[i] = &Parameter(PARAMETER_SLOT(i));
  set.neck = &AsTriad(DerivedPoint(kNeckP));
  for (int i = 0; i < kGolferPointCount; ++i) set.points[i] = &BasicPoint(POINT_SLOT(i));
  for (int i = 0; i < kReferenceVectorCount; ++i) set.vectors[i] = &ReferenceVector(i);
  m_calibrationSet = set;
  m_calibrationSetKept = m_namesFixed;
  return m_calibrationSet;
}

// Standing golfer, arms and club hanging, from the current parameter values.
// With d = RHipCentrePDist_PerpHipLinePAR, c = cos(pi/2), s = sin(pi/2):
// CentreP (0, -(1-s)d, -c d), ThroatP TorsoHeight above it, the head placed so
// that NeckP (offsets D1, D2 of its triad) lies NeckLength above ThroatP, the
// shoulders and elbows straight above the wrists on the grip, the legs straight
// down from the hips at +-HipWidth/2.
void GOLFER_MULTIBODY::CalibrateModel() {
  const CALIBRATION_SET& set = CalibrationSet();
  GEOMETRIC_ENTITY& rightWrist = *set.rightWrist;
  GEOMETRIC_ENTITY& leftWrist = *set.leftWrist;
  const auto value = [&set](PARAMETER_SLOT slot) { return set.parameters[slot]->m_value; };
  const double d = value(kRHipCentrePDistPAR);
  const double torsoHeight = value(kTorsoHeightPAR);
  const double neckLength = value(kNeckLengthPAR);
  const double hipWidth = value(kHipWidthPAR);
  const double footLength = value(kMeanFootLengthPAR);
  const double thighLength = value(kMeanThighLengthPAR);
  const double calfLength = value(kMeanCalfLengthPAR);
  const double armLength = value(kMeanArmLengthPAR);
  const double forearmLength = value(kMeanForearmLengthPAR);
  const double head1 = value(kHead1PAR);
  const double head4 = value(kHead4PAR);
  const double head5 = value(kHead5PAR);
  const double club1 = value(kClub1PAR);
  const double club4 = value(kClub4PAR);
  const double club5 = value(kClub5PAR);
  const TRIAD_POINT& neck = *set.neck;

  const auto point = [&set](POINT_SLOT i) -> GEOMETRIC_ENTITY& { return *set.points[i]; };
  GEOMETRIC_ENTITY* const* vectors = set.vectors;

  // Club, then the hands on it.
  point(kOrgClubP).SetPosition(0.0, 0.0, 0.0);
  point(kEndClubP).SetPosition(0.0, -club1, 0.0);
  point(kOutClubP).SetPosition(0.0, -club4, club5);
  rightWrist.Compute();
  leftWrist.Compute();
  const VECTOR3 wr = rightWrist.m_position, wl = leftWrist.m_position;

  const double centreY = -(1.0 - kSin) * d, centreZ = -kCos * d;
  const double headY = centreY + neckLength + torsoHeight - neck.m_d2;
  const double headZ = centreZ - neck.m_d1;
  const double half = 0.5 * hipWidth;
  const double knee = -d - thighLength, ankle = -d - thighLength - calfLength;

  point(kCentreP).SetPosition(0.0, centreY, centreZ);
  point(kThroatP).SetPosition(0.0, centreY + torsoHeight, centreZ);
  point(kTopHead1P).SetPosition(0.0, headY + head5, headZ + head4);
  point(kTopHead2P).SetPosition(0.0, headY, headZ + head1);
  point(kTopHead3P).SetPosition(0.0, headY, headZ);
  point(kRShoulderP).SetPosition(wr.x, wr.y + forearmLength + armLength, wr.z);
  point(kRElbowP).SetPosition(wr.x, wr.y + forearmLength, wr.z);
  point(kLShoulderP).SetPosition(wl.x, wl.y + forearmLength + armLength, wl.z);
  point(kLElbowP).SetPosition(wl.x, wl.y + forearmLength, wl.z);
  point(kRHipP).SetPosition(-half, -d, 0.0);
  point(kRKneeP).SetPosition(-half, knee, 0.0);
  point(kRAnkleP).SetPosition(-half, ankle, 0.0);
  point(kRTopFootP).SetPosition(-half, ankle, footLength);
  point(kLHipP).SetPosition(half, -d, 0.0);
  point(kLKneeP).SetPosition(half, knee, 0.0);
  point(kLAnkleP).SetPosition(half, ankle, 0.0);
  point(kLTopFootP).SetPosition(half, ankle, footLength);

  for (int i = 0; i < kReferenceVectorCount; ++i) vectors[i]->SetPosition(kReferenceVectors[i].value);
  ComputeDerivedPoints();
}

// ---------------------------------------------------------------- subject adaptation

void GOLFER_MULTIBODY::PrepareTrajectories(int pointCount, int frameCount,
                                           const TRAJECTORY3D* const* trajectories,
                                           unsigned char mirror, unsigned char) {
  if (pointCount <= 0 || frameCount <= 0 || !trajectories) RaiseModelError(-2);
  const TRAJECTORY3D& rightToe = RequireTrajectory(trajectories, pointCount, "RTopFootP");
  const TRAJECTORY3D& leftToe = RequireTrajectory(trajectories, pointCount, "LTopFootP");
  const TRAJECTORY3D& rightAnkle = RequireTrajectory(trajectories, pointCount, "RAnkleP");
  const TRAJECTORY3D& leftAnkle = RequireTrajectory(trajectories, pointCount, "LAnkleP");
  const TRAJECTORY3D& rightKnee = RequireTrajectory(trajectories, pointCount, "RKneeP");
  const TRAJECTORY3D& leftKnee = RequireTrajectory(trajectories, pointCount, "LKneeP");
  const TRAJECTORY3D& head3 = RequireTrajectory(trajectories, pointCount, "TopHead3P");
  const TRAJECTORY3D& head2 = RequireTrajectory(trajectories, pointCount, "TopHead2P");
  const TRAJECTORY3D& head1 = RequireTrajectory(trajectories, pointCount, "TopHead1P");
  const TRAJECTORY3D& throat = RequireTrajectory(trajectories, pointCount, "ThroatP");
  TRIAD_POINT& rightWrist = AsTriad(DerivedPoint("RWristP"));
  TRIAD_POINT& leftWrist = AsTriad(DerivedPoint("LWristP"));
  TRIAD_POINT& neck = AsTriad(DerivedPoint("NeckP"));
  OFFSET_POINT& rightTorso = AsOffset(DerivedPoint("RTorsoP"));
  OFFSET_POINT& rightPect = AsOffset(DerivedPoint("RPectP"));
  OFFSET_POINT& leftTorso = AsOffset(DerivedPoint("LTorsoP"));
  OFFSET_POINT& leftPect = AsOffset(DerivedPoint("LPectP"));

  // Frame-0 values first, so that a short trajectory changes nothing.
  const double rightRatio =
      AnkleRatio(rightToe.GetPoint(0), rightAnkle.GetPoint(0), rightKnee.GetPoint(0));
  const double leftRatio =
      AnkleRatio(leftToe.GetPoint(0), leftAnkle.GetPoint(0), leftKnee.GetPoint(0));
  // Neck offsets: a = unit(H2 - H3), m = unit(a x (H1 - H3)), e = unit(m x a);
  // d1 = 0.3 |H2 - H3|, d2 = e . (H1 - H3) - 0.9 e . (H1 - N), d3 = 0.
  const VECTOR3 h1 = head1.GetPoint(0), h2 = head2.GetPoint(0), h3 = head3.GetPoint(0);
  const VECTOR3 n = throat.GetPoint(0);
  const VECTOR3 a = Unit(h2 - h3);
  const VECTOR3 m = Unit(Cross(a, h1 - h3));
  const VECTOR3 e = Unit(Cross(m, a));

  if (mirror) {
    std::swap(rightWrist.m_d1, leftWrist.m_d1);
    std::swap(rightWrist.m_d2, leftWrist.m_d2);
  }
  m_rightAnkleRatio = rightRatio;
  m_leftAnkleRatio = leftRatio;
  neck.m_d1 = 0.3 * Norm(h2 - h3);
  neck.m_d2 = Dot(e, h1 - h3) - 0.9 * Dot(e, h1 - n);
  neck.m_d3 = 0.0;

  const TRAJECTORY3D& rightShoulder = RequireTrajectory(trajectories, pointCount, "RShoulderP");
  const TRAJECTORY3D& leftShoulder = RequireTrajectory(trajectories, pointCount, "LShoulderP");
  // Torso offsets: -+W k, W the mean shoulder width, k = 5/38 (380 mm gives 50).
  double sum = 0.0;
  for (int f = 0; f < frameCount; ++f)
    sum += Norm(rightShoulder.GetPoint(f) - leftShoulder.GetPoint(f));
  const double width = sum / frameCount;
  const double k = 0.13157894736842105;
  rightTorso.m_d = -width * k;
  rightPect.m_d = -width * k;
  leftTorso.m_d = width * k;
  leftPect.m_d = width * k;
}

// ---------------------------------------------------------------- foot support

// Lever rule along the line between the support points P_R and P_L (60 % of
// the way from each toe marker to its ankle), horizontal components only:
// F_L = sum(w_b ((G_b - P_R)_x u_x + (G_b - P_R)_z u_z)) / |P_L - P_R|,
// u = unit(P_L - P_R), w_b = 9810 m_b; clamped to 0..W, F_R = W - F_L; both
// expressed in percent of the body weight W.
int GOLFER_MULTIBODY::ComputeFootForces(double out[4]) {
  const VECTOR3 rightToe = BasicPoint(kRTopFootP).m_position;
  const VECTOR3 rightAnkle = BasicPoint(kRAnkleP).m_position;
  const VECTOR3 leftToe = BasicPoint(kLTopFootP).m_position;
  const VECTOR3 leftAnkle = BasicPoint(kLAnkleP).m_position;
  const VECTOR3 right = rightToe + 0.6 * (rightAnkle - rightToe);
  const VECTOR3 left = leftToe + 0.6 * (leftAnkle - leftToe);

  double mass = 0.0, moment = 0.0;
  const VECTOR3 u = Unit(left - right);
  const double distance = Norm(left - right);
  for (int b = 0; b < m_bodyCount; ++b) {
    const BODY_SEGMENT& body = m_bodies[b];
    VECTOR3 g;
    body.GetCOGPosition(g);
    mass += body.m_mass;
    moment += 9810.0 * body.m_mass * ((g.x - right.x) * u.x + (g.z - right.z) * u.z);
  }
  for (int i = 0; i < 4; ++i) out[i] = 0.0;
  if (!(mass > 0.0)) return 0;

  const double weight = 9810.0 * mass;
  double leftForce = moment / distance;
  if (leftForce > weight) leftForce = weight;
  if (leftForce < 0.0) leftForce = 0.0;
  const double scale = mass * 98.10000000000001;
  out[0] = (weight - leftForce) / scale;
  out[1] = leftForce / scale;
  return 0;
}
