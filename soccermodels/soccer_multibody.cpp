// HEELS_MULTIBODY and SOCCER_MULTIBODY: heel posture, ankle constants, the per-frame joint
// centres and the soccer personalisation at the reference frame.
#include "soccermodels/soccer_multibody.h"

#include <cmath>
#include <cstring>
#include <iterator>
#include <new>
#include <sstream>

#include "core/derived_points.h"
#include "core/entity_math.h"
#include "core/num.h"
#include "core/trajectory3d.h"

using namespace orvex::detail;

namespace {

// The limit applies to the length of a cross product in mm², not to an angle. For two 400 mm
// segments it means a sine near 1e-21, so only practically exact collinearity counts as straight.
constexpr double kStraightThreshold = 2e-16;
constexpr double kStraightNudge = 0.2;
constexpr double kHeelsKneeOffset = 70.0;
constexpr double kShoulderOffset = 60.0;
constexpr double kElbowRadius = 100.0;
// The heel marker sits this far (mm) behind the ankle joint along the shank
// in the soccer ankle-drop measure.
constexpr double kHeelBehindAnkle = 90.0;

const VECTOR3 kVertical{0.0, 1.0, 0.0};

// ResolveEntities fills m_footVectors in this order and SetHeelPosture addresses the slots by
// number, so the two must change together.
const char* const kFootVectorNames[] = {"RFootV", "LFootV", "RFootFrontV", "LFootFrontV"};

// The trajectory of that name, the last among the first count; -2 when none.
const TRAJECTORY3D& NamedTrajectory(const TRAJECTORY3D* const* trajectories, int count,
                                    const char* name) {
  const TRAJECTORY3D* found = nullptr;
  // There is no early exit, which is what lets a later trajectory replace an earlier one of the
  // same name. Null slots are skipped.
  for (int i = 0; i < count; ++i)
    if (trajectories[i] && std::strcmp(trajectories[i]->GetName().GetText(), name) == 0)
      found = trajectories[i];
  if (!found) RaiseModelError(-2);
  return *found;
}

// |A - T| tan(theta) / |K - A|, theta the angle of A - T to the horizontal:
// how far below the ankle marker the joint lies, as a fraction of the shank.
// The radicand is clamped at 0; a ratio the markers cannot give (ankle on the
// top of the foot, a vertical line between them, knee on the ankle) is 0.
double AnkleRatio(const VECTOR3& top, const VECTOR3& ankle, const VECTOR3& knee) {
  // Example: v = (0, 30, -40) has length 50 and horizontal length 40, so the cosine is 0.8, the
  // radicand 0.5625 and its root 0.75. That gives 50 * 0.75 = 37.5 mm, or 0.09375 of a 400 mm
  // shank.
  const VECTOR3 v = ankle - top;
  const VECTOR3 g{v.x, 0.0, v.z};
  const double lengthV = Norm(v), lengthG = Norm(g), shank = Norm(knee - ankle);
  // Written as negated comparisons so that a NaN length also ends here with 0.
  if (!(lengthV > kZeroNorm) || !(lengthG > kZeroNorm) || !(shank > kZeroNorm)) return 0.0;
  const double cosine = Dot(v, g) / (lengthV * lengthG);
  // 1/cos² - 1 equals tan². For a nearly horizontal v, rounding can lift the cosine just above 1
  // and make this slightly negative.
  const double radicand = 1.0 / (cosine * cosine) - 1.0;
  const double ratio = lengthV * std::sqrt(radicand > 0.0 ? radicand : 0.0) / shank;
  return std::isfinite(ratio) ? ratio : 0.0;
}

}  // namespace

// ================================================================ HEELS_MULTIBODY

HEELS_MULTIBODY::HEELS_MULTIBODY(const char* name) : HUMAN_MULTIBODY(name) {}

HEELS_MULTIBODY::~HEELS_MULTIBODY() = default;

// The base lookup has to come first: the heel and parameter slots tested below are not filled in
// this method.
const char* HEELS_MULTIBODY::ResolveEntities() {
  if (const char* missing = HUMAN_MULTIBODY::ResolveEntities()) return missing;
  if (!m_point[kRHeel]) return "RHeelP";
  if (!m_point[kLHeel]) return "LHeelP";
  for (int i = 0; i < 4; ++i) {
    m_footVectors[i] = FindVectorEntity(kFootVectorNames[i]);
    if (!m_footVectors[i]) return kFootVectorNames[i];
  }
  if (!m_parameter[kHeelTopLength]) return "MeanHeelTopLengthPAR";
  return nullptr;
}

// Reads the parameters without a check of its own, so the entities must be resolved. With hip
// width 200, centre distance 100, thigh and calf 400 each and a drop of 20, the right heel gets x
// = -100 and y = -920, the left x = 100 and the same y.
void HEELS_MULTIBODY::SetHeelPosture(double heelDrop) {
  const double w = 0.5 * m_parameter[kHipWidth]->m_value;
  const double d = m_parameter[kHipCentreDist]->m_value;
  const double y = -d - m_parameter[kThighLength]->m_value - m_parameter[kCalfLength]->m_value -
                   heelDrop;
  const double z = m_parameter[kFootLength]->m_value - m_parameter[kHeelTopLength]->m_value;
  m_point[kRHeel]->SetPosition(-w, y, z);
  m_point[kLHeel]->SetPosition(w, y, z);
  m_footVectors[0]->SetPosition(1.0, 0.0, 0.0);
  m_footVectors[1]->SetPosition(1.0, 0.0, 0.0);
  m_footVectors[2]->SetPosition(0.0, 0.0, 1.0);
  m_footVectors[3]->SetPosition(0.0, 0.0, 1.0);
}

void HEELS_MULTIBODY::CalibrateModel() {
  HUMAN_MULTIBODY::CalibrateModel();
  SetHeelPosture(0.0);
}

// Works in two stages: everything that can fail is computed into locals, then the members are
// assigned. Keep new lookups or normalisations above the first assignment.
void HEELS_MULTIBODY::PrepareTrajectories(int pointCount, int frameCount,
                                          const TRAJECTORY3D* const* trajectories,
                                          unsigned char mirror, unsigned char markerSetSwitch) {
  RequireResolved();
  if (pointCount <= 0 || !trajectories) RaiseModelError(-2);
  struct SIDE {
    const char *top, *ankle, *knee, *heel;
  };
  const SIDE sides[2] = {{"RTopFootP", "RAnkleP", "RKneeP", "RHeelP"},
                         {"LTopFootP", "LAnkleP", "LKneeP", "LHeelP"}};
  double offset[2], ratio[2];
  for (int s = 0; s < 2; ++s) {
    const VECTOR3 t = NamedTrajectory(trajectories, pointCount, sides[s].top).GetPoint(0);
    const VECTOR3 a = NamedTrajectory(trajectories, pointCount, sides[s].ankle).GetPoint(0);
    const VECTOR3 k = NamedTrajectory(trajectories, pointCount, sides[s].knee).GetPoint(0);
    const VECTOR3 h = NamedTrajectory(trajectories, pointCount, sides[s].heel).GetPoint(0);
    // q is horizontal and perpendicular to the heel-to-top line, so the offset is the ankle
    // marker's distance from the vertical plane through the foot. For a foot pointing along z, q
    // is the x axis and an ankle 35 mm to either side gives 35.
    const VECTOR3 q = Unit(Cross(kVertical, t - h));
    offset[s] = std::fabs(Dot(q, a - t));
    ratio[s] = AnkleRatio(t, a, k);
  }
  // The human measures may still fail; nothing is kept before they pass.
  const FIGURE_MEASURES measures = MeasureFigure(pointCount, trajectories, 0, HUGE_VAL);
  // Both legs share the mean offset, for example 38 from 35 and 41, while the ratios stay separate
  // for each side.
  m_ankleOffset = (offset[0] + offset[1]) * 0.5;
  m_rightAnkleRatio = ratio[0];
  m_leftAnkleRatio = ratio[1];
  (void)frameCount;
  (void)mirror;
  (void)markerSetSwitch;
  ApplyMeasures(measures);
}

// knee and ankle enter as markers and leave as joint centres. The hips must still be the markers
// here, because the caller moves them only after the legs.
void HEELS_MULTIBODY::EstimateLegPoints(const VECTOR3& rightHip, const VECTOR3& leftHip,
                                        VECTOR3& knee, VECTOR3& ankle, const VECTOR3& topFoot,
                                        const VECTOR3& heel, double kneeOffset, double ankleRatio,
                                        int side) {
  if (side != 1 && side != -1) RaiseModelError(-2);
  RequireResolved();
  const VECTOR3& hip = side > 0 ? rightHip : leftHip;
  const VECTOR3 u = Unit(leftHip - rightHip);
  // Normal of the plane of shank and foot. In the reference axes up x forward is +x, towards the
  // left leg, so side +1 moves the right joints inwards and -1 the left ones.
  const VECTOR3 n = Unit(Cross(knee - ankle, topFoot - heel));
  // The blend is normalised again, so the knee moves by exactly kneeOffset whatever the angle
  // between u and n.
  const VECTOR3 w = Unit(0.7 * u + 0.3 * n);
  // Both new positions are computed from the marker values before StoreLeg overwrites knee and
  // ankle. A ratio of 0.09375 on a 400 mm shank lowers the ankle by 37.5 mm.
  StoreLeg(hip, u, knee + (kneeOffset * side) * w,
           ankle + ankleRatio * (ankle - knee) + (m_ankleOffset * side) * n, side, knee, ankle);
}

void HEELS_MULTIBODY::StoreLeg(const VECTOR3& hip, const VECTOR3& hipLine, VECTOR3 newKnee,
                               const VECTOR3& newAnkle, int side, VECTOR3& knee, VECTOR3& ankle) {
  const VECTOR3 thigh = newKnee - hip;
  // For a leg hanging straight down, (0, -1, 0) x (1, 0, 0) is (0, 0, 1), so the knee moves
  // forwards and the leg gets a slight, defined bend.
  if (Norm(Cross(thigh, newAnkle - newKnee)) < kStraightThreshold)
    newKnee = newKnee + kStraightNudge * Unit(Cross(thigh, hipLine));
  // Nothing is written before this point, so a failed normalisation leaves both the caller's
  // values and the model points unchanged.
  knee = newKnee;
  ankle = newAnkle;
  m_point[side > 0 ? kRKnee : kLKnee]->SetPosition(knee);
  m_point[side > 0 ? kRAnkle : kLAnkle]->SetPosition(ankle);
}

// Index 0 is the right leg and 1 the left, matching the sides +1 and -1. This is the step a
// subclass replaces to change the leg fit.
void HEELS_MULTIBODY::EstimateLegs(const VECTOR3& rightHip, const VECTOR3& leftHip,
                                   VECTOR3 knee[2], VECTOR3 ankle[2], const VECTOR3 topFoot[2],
                                   const VECTOR3 heel[2]) {
  EstimateLegPoints(rightHip, leftHip, knee[0], ankle[0], topFoot[0], heel[0], kHeelsKneeOffset,
                    m_rightAnkleRatio, +1);
  EstimateLegPoints(rightHip, leftHip, knee[1], ankle[1], topFoot[1], heel[1], kHeelsKneeOffset,
                    m_leftAnkleRatio, -1);
}

// The estimates form a chain in which some steps need raw markers and others need joints already
// computed, so their order is part of the result.
void HEELS_MULTIBODY::SetBasicPointsFromMarkers(int, int pointCount, const VECTOR3* positions,
                                                const MODEL_PARAMETER* parameters, unsigned char) {
  RequireResolved();
  // The length of parameters cannot be checked here; the caller must supply at least
  // m_hipCentreDistIndex + 1 records. Positions beyond the basic point count are ignored.
  if (!positions || !parameters || pointCount < m_basicPointCount || m_hipCentreDistIndex < 0)
    RaiseModelError(-2);
  const double h = parameters[m_hipCentreDistIndex].m_value;
  for (int i = 0; i < m_basicPointCount; ++i) m_basicPoints[i].SetPosition(positions[i]);

  // These are copies by value, so storing a joint in the model does not disturb the markers that
  // later steps still read.
  VECTOR3 centre = m_point[kCentre]->m_position;
  VECTOR3 throat = m_point[kThroat]->m_position;
  VECTOR3 rightShoulder = m_point[kRShoulder]->m_position;
  VECTOR3 rightElbow = m_point[kRElbow]->m_position;
  VECTOR3 leftShoulder = m_point[kLShoulder]->m_position;
  VECTOR3 leftElbow = m_point[kLElbow]->m_position;
  VECTOR3 rightHip = m_point[kRHip]->m_position;
  VECTOR3 leftHip = m_point[kLHip]->m_position;
  VECTOR3 knee[2] = {m_point[kRKnee]->m_position, m_point[kLKnee]->m_position};
  VECTOR3 ankle[2] = {m_point[kRAnkle]->m_position, m_point[kLAnkle]->m_position};
  const VECTOR3 topFoot[2] = {m_point[kRTopFoot]->m_position, m_point[kLTopFoot]->m_position};
  const VECTOR3 heel[2] = {m_point[kRHeel]->m_position, m_point[kLHeel]->m_position};
  const VECTOR3 rightWrist = m_rightWrist->m_position;
  const VECTOR3 leftWrist = m_leftWrist->m_position;
  // Computed while the basic points still hold the markers; after the estimates below it could see
  // joint centres instead.
  m_neck->Compute();
  const VECTOR3 neck = m_neck->m_position;

  // Must precede the hip step, which overwrites leftHip and rightHip. Note that the hip step takes
  // the left side first, the legs the right.
  EstimateLegs(rightHip, leftHip, knee, ankle, topFoot, heel);
  EstimateHipPoints(leftHip, rightHip, HipFraction());
  // Uses the centre marker, so it has to run before the next call replaces centre with the joint.
  EstimateThroatPoint(throat, neck, centre);
  EstimateCentrePoint(centre, leftHip, rightHip, h, 0.0);
  // The shoulders build on the throat and centre just estimated, and the elbows in turn on the
  // shoulders.
  EstimateShoulderPoint(rightShoulder, throat, centre, kShoulderOffset, +1);
  EstimateShoulderPoint(leftShoulder, throat, centre, kShoulderOffset, -1);
  EstimateElbowPoint(rightShoulder, rightElbow, rightWrist, kElbowRadius, +1);
  EstimateElbowPoint(leftShoulder, leftElbow, leftWrist, kElbowRadius, -1);
}

// ================================================================ SOCCER_MULTIBODY

SOCCER_MULTIBODY::SOCCER_MULTIBODY(const char* name) : HEELS_MULTIBODY(name) {}

SOCCER_MULTIBODY::~SOCCER_MULTIBODY() = default;

// modelId matters only for a real path. If memory runs out while the built-in text is copied into
// the stream, the result is null rather than an exception.
std::unique_ptr<std::istream> SOCCER_MULTIBODY::Load(const char* path, int modelId) {
  if (path && *path) return MULTIBODY_MODEL::Load(path, modelId);
  try {
    return std::make_unique<std::istringstream>(GetSoccerModelDefinition());
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

void SOCCER_MULTIBODY::CalibrateModel() {
  HEELS_MULTIBODY::CalibrateModel();
  // Overwrites the heel position the base has just set with a drop of 0; only the height changes.
  SetHeelPosture(20.0);
}

void SOCCER_MULTIBODY::EstimateSoccerLegPoints(const VECTOR3& rightHip, const VECTOR3& leftHip,
                                               VECTOR3& knee, VECTOR3& ankle,
                                               const VECTOR3& topFoot, const VECTOR3& heel,
                                               double kneeOffset, double ankleDrop, int side) {
  // Unit direction down the shank, taken from the markers. Since it comes before the side check,
  // coincident knee and ankle markers are met first.
  const VECTOR3 s = Unit(ankle - knee);
  if (side != 1 && side != -1) RaiseModelError(-2);
  RequireResolved();
  const VECTOR3& hip = side > 0 ? rightHip : leftHip;
  const VECTOR3 u = Unit(leftHip - rightHip);
  const VECTOR3 n = Unit(Cross(knee - ankle, topFoot - heel));
  const VECTOR3 w = Unit(0.5 * u + 0.5 * n);
  // ankleDrop is a length in mm, not a fraction of the shank as in the base's leg estimate: 165
  // moves the ankle 165 mm whatever the shank length.
  StoreLeg(hip, u, knee + (kneeOffset * side) * w,
           ankle + ankleDrop * s + (m_ankleSideOffset * side) * n, side, knee, ankle);
}

void SOCCER_MULTIBODY::EstimateLegs(const VECTOR3& rightHip, const VECTOR3& leftHip,
                                    VECTOR3 knee[2], VECTOR3 ankle[2], const VECTOR3 topFoot[2],
                                    const VECTOR3 heel[2]) {
  EstimateSoccerLegPoints(rightHip, leftHip, knee[0], ankle[0], topFoot[0], heel[0], m_kneeOffset,
                          m_rightAnkleDrop, +1);
  EstimateSoccerLegPoints(rightHip, leftHip, knee[1], ankle[1], topFoot[1], heel[1], m_kneeOffset,
                          m_leftAnkleDrop, -1);
}

// n need not be a unit vector, since the line runs from a to a + n and the distance is measured to
// the hit point. With n = (0, 0, 2), e = (0, 0, 10) and a = (5, 5, 4) the hit is (5, 5, 10) and
// the result 6.
double SOCCER_MULTIBODY::ProjectOntoPlane(const VECTOR3& n, const VECTOR3& e, const VECTOR3& a,
                                          VECTOR3* x) {
  VECTOR3 hit;
  if (NumIntersectLinePlane(n, e, a, a + n, &hit) < 0.0) VECTOR3::Error(2);
  if (x) *x = hit;
  return Norm(hit - a);
}

// The base call stores its frame 0 constants and measures first; the measures are then replaced by
// those of the reference frame, while the ankle ratios and offset remain from frame 0.
void SOCCER_MULTIBODY::PrepareTrajectories(int pointCount, int frameCount,
                                           const TRAJECTORY3D* const* trajectories,
                                           unsigned char mirror, unsigned char markerSetSwitch) {
  HEELS_MULTIBODY::PrepareTrajectories(pointCount, frameCount, trajectories, mirror,
                                       markerSetSwitch);
  if (frameCount < 1) RaiseModelError(-2);
  const auto at = [&](POINT_ROLE r) -> const TRAJECTORY3D& {
    return TrajectoryAt(trajectories, pointCount, m_pointIndex[r]);
  };
  const TRAJECTORY3D& rightHeel = at(kRHeel);
  const TRAJECTORY3D& leftHeel = at(kLHeel);
  const int last = frameCount - 1;
  // Compares the summed heel heights: 122 at the first frame and 105 at the last selects the last.
  // A tie keeps frame 0, and a single frame gives 0 either way.
  const int f = leftHeel.GetPoint(0).y + rightHeel.GetPoint(0).y >
                            leftHeel.GetPoint(last).y + rightHeel.GetPoint(last).y
                    ? last
                    : 0;

  const FIGURE_MEASURES measures = MeasureFigure(pointCount, trajectories, f, -145.0);
  const VECTOR3 rh = at(kRHip).GetPoint(f), lh = at(kLHip).GetPoint(f);
  const VECTOR3 rk = at(kRKnee).GetPoint(f), lk = at(kLKnee).GetPoint(f);
  const VECTOR3 ra = at(kRAnkle).GetPoint(f), la = at(kLAnkle).GetPoint(f);
  const VECTOR3 re = rightHeel.GetPoint(f), le = leftHeel.GetPoint(f);
  // The heel's distance beyond the ankle, measured along the shank, less the fixed 90 mm. A heel
  // 130 mm further down gives 40; one only 60 mm down gives -30, which later moves the ankle up
  // the shank.
  const double rightDrop = Dot(re - ra, Unit(ra - rk)) - kHeelBehindAnkle;
  const double leftDrop = Dot(le - la, Unit(la - lk)) - kHeelBehindAnkle;
  // Perpendicular to the hip line and the mean ankle-to-hip direction, so it points forwards for
  // an upright figure. The factor 0.5 does not affect the direction.
  const VECTOR3 n = Unit(Cross(lh - rh, 0.5 * ((rh - ra) + (lh - la))));
  // Copies, because EstimateHipPoints changes its arguments in place. It also stores RHipP and
  // LHipP in the model.
  VECTOR3 rightJoint = rh, leftJoint = lh;
  EstimateHipPoints(leftJoint, rightJoint, m_hipFraction);
  // The plane contains the heel marker, the hip joint and the direction n, so the distance to it
  // is the ankle marker's sideways offset. It carries no sign: 80 mm inwards and 80 mm outwards
  // both give 80.
  const double rightSide = ProjectOntoPlane(Cross(n, re - rightJoint), re, ra, nullptr);
  const double leftSide = ProjectOntoPlane(Cross(n, le - leftJoint), le, la, nullptr);

  // The measurements are complete by now, so this class's constants change together or not at all.
  m_referenceFrame = f;
  ApplyMeasures(measures);
  m_rightAnkleDrop = rightDrop;
  m_leftAnkleDrop = leftDrop;
  m_ankleSideOffset = 0.5 * (rightSide + leftSide);
}

const char* SOCCER_MULTIBODY::ResolveEntities() {
  if (const char* missing = HEELS_MULTIBODY::ResolveEntities()) return missing;
  static const char* const kExtraParameters[] = {
      "RSemiHipWidthPAR", "LSemiHipWidthPAR", "RFootLengthPAR", "LFootLengthPAR",
      "RArmLengthPAR",    "LArmLengthPAR",    "Head3PAR"};
  for (const char* name : kExtraParameters)
    if (!LookupParameter(name)) return name;
  static const char* const kBodies[] = {
      "HipB",         "CTorsoB",      "CTorsoLowB",   "CTorsoMediumB", "RShoulderB",
      "LVerticalB",   "LShoulderB",   "HeadB",        "RArmUpB",       "RArmLowB",
      "RForeArmUpB",  "RForeArmLowB", "LArmUpB",      "LArmLowB",      "LForeArmUpB",
      "LForeArmLowB", "RHorizontalB", "RThighExtB",   "RThighIntB",    "RCalfExtB",
      "RCalfIntB",    "RFootB",       "LHorizontalB", "LThighExtB",    "LThighIntB",
      "LCalfExtB",    "LCalfIntB",    "LFootB",       "RCalfDummyB",   "LCalfDummyB"};
  // Cleared first so that reading another definition does not append to the old list. If a body is
  // missing, the list stays partly filled and the returned name marks the model as unresolved.
  m_inertialBodies.clear();
  for (const char* name : kBodies) {
    BODY_SEGMENT* body = GetBody(name);
    if (!body) return name;
    m_inertialBodies.push_back(body);
  }
  return nullptr;
}
