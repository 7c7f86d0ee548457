// HUMAN_MULTIBODY: entity lookups, reference posture, first-frame personalisation and the
// joint-centre estimators shared by the soccer multibody models.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

#include "core/derived_points.h"
#include "core/entity_math.h"
#include "core/num.h"
#include "core/trajectory3d.h"
#include "soccermodels/soccer_multibody.h"

using namespace orvex::detail;

namespace {

// Binds a human body model to its named points, vectors and parameters, sets it in an upright
// reference posture, and fits it to a player from one frame of trajectories. Read loads a
// definition and resolves the names into pointers and indices; until that succeeds,
// RequireResolved stops the posture, measuring and estimating methods with error -2.
// CalibrateModel places the points from the parameter values, while PrepareTrajectories stores
// neck offsets, trunk length and pelvic tilt. The estimators then turn measured positions into
// joint centres, changing both the caller's vectors and the model's points, and
// EstimateCentrePoint depends on the tilt stored earlier.
const char* const kPointNames[] = {
    "CentreP", "ThroatP", "TopHead1P", "TopHead2P", "TopHead3P", "RShoulderP", "RElbowP",
    "LShoulderP", "LElbowP", "RHipP", "RKneeP", "RAnkleP", "RTopFootP", "LHipP", "LKneeP",
    "LAnkleP", "LTopFootP", "RHeelP", "LHeelP"};

// Read by parameter role in ResolveEntities, so the entries must stay in the order of the role
// constants; a swapped pair would give CalibrateModel the wrong length without any error.
const char* const kParameterNames[] = {
    "RHipCentrePDist_PerpHipLinePAR", "TorsoHeightPAR", "NeckLengthPAR", "HipWidthPAR",
    "MeanFootLengthPAR", "MeanThighLengthPAR", "MeanCalfLengthPAR", "MeanArmLengthPAR",
    "MeanForearmLengthPAR", "ShoulderWidthPAR", "Head1PAR", "Head4PAR", "Head5PAR",
    "MeanHeelTopLengthPAR"};

// The reference directions of the posture, set in this order.
struct REFERENCE_DIRECTION {
  // Must match a vector name in the loaded definition exactly, or ResolveEntities reports it as
  // missing.
  const char* name;
  // Components in the posture's own frame, where CalibrateModel puts the right side at negative x,
  // height along y and the top-foot points at positive z from the ankles.
  double x, y, z;
};
// A quarter turn in radians. It serves both as the lean of the pelvis in CalibrateModel and as the
// zero of the pelvic tilt in MeasureFigure, so a change here moves both.
const double kAlpha = 1.5707963267948966;
// ResolveEntities stores one entity per row in this order and CalibrateModel pairs them up again
// by index. CHipV must stay first, because row 0 takes its direction from kAlpha and not from the
// numbers written here.
const REFERENCE_DIRECTION kReferenceDirections[] = {
    {"CHipV", 0, 1, 0},  // (0, sin a, -cos a), set from kAlpha below
    {"ThroatV", 0, 0, 1},       {"RThroatV", 0, 0, -1},     {"LThroatV", 0, 0, 1},
    {"CTorsoLatV", 1, 0, 0},    {"VerticalV", 0, 1, 0},     {"HeadVertV", 0, 1, 0},
    {"HeadHorV", 0, 0, 1},      {"RCollarV", -1, 0, 0},     {"RShoulderV", -1, 0, 0},
    {"RArmV", 0, -1, 0},        {"RForeArmV", 0, -1, 0},    {"RElbowV", -1, 0, 0},
    {"LCollarV", 1, 0, 0},      {"LShoulderV", -1, 0, 0},   {"LArmV", 0, -1, 0},
    {"LElbowV", 1, 0, 0},       {"LForeArmV", 0, -1, 0},    {"RHorizontalV", 1, 0, 0},
    {"RHipV", 0, 0, -1},        {"RThighV", 0, 1, 0},       {"RKneeV", -1, 0, 0},
    {"RKneeDummyV", 1, 0, 0},   {"RCalfV", 0, 1, 0},        {"RAnkleLatV", 1, 0, 0},
    {"LHorizontalV", 1, 0, 0},  {"LHipV", 0, 0, 1},         {"LThighV", 0, 1, 0},
    {"LKneeV", -1, 0, 0},       {"LKneeDummyV", 1, 0, 0},   {"LCalfV", 0, 1, 0},
    {"LAnkleLatV", 1, 0, 0},    {"SpineLat1V", 0, 0, 1},    {"SpineLat2V", 0, 0, 1},
    {"SpineLat3V", 0, 0, 1}};

// A straight limb (cross product of its directions below this) is nudged
// kStraightNudge mm so that it keeps a plane.
constexpr double kStraightThreshold = 2e-16;
constexpr double kStraightNudge = 0.2;

// The last trajectory of that name among the first count; null when none.
const TRAJECTORY3D* FindTrajectory(const TRAJECTORY3D* const* trajectories, int count,
                                   const char* name) {
  const TRAJECTORY3D* found = nullptr;
  for (int i = 0; i < count; ++i)
    if (trajectories[i] && std::strcmp(trajectories[i]->GetName().GetText(), name) == 0)
      found = trajectories[i];
  return found;
}

// Rounding can push a component of a unit vector just past 1, for example to 1.0000000000000002,
// where acos would give NaN.
double Clamp1(double x) { return std::clamp(x, -1.0, 1.0); }

}  // namespace

HUMAN_MULTIBODY::HUMAN_MULTIBODY(const char* name) : m_modelName(name, 0) {}

HUMAN_MULTIBODY::~HUMAN_MULTIBODY() = default;

// m_missingName is made non-null before loading, so a failed load leaves the model locked:
// RequireResolved raises until a later Read succeeds and resolves everything. A name that cannot
// be found does not change the return value, so a result of 0 alone does not mean the model can be
// used.
int HUMAN_MULTIBODY::Read(const char* path, int modelId) {
  m_missingName = "";
  const int result = MULTIBODY_MODEL::Read(path, modelId);
  if (result == 0) m_missingName = ResolveEntities();
  return result;
}

// Returns the first name that cannot be bound, or null when all are. It stops at that name and
// leaves the members after it unfilled, which is why the methods that use them call
// RequireResolved first.
const char* HUMAN_MULTIBODY::ResolveEntities() {
  // The heel points belong to the heel models; this class resolves the rest.
  for (int r = 0; r < kPointRoleCount; ++r) {
    // The index is kept beside the pointer because MeasureFigure uses it to pick the matching
    // trajectory.
    m_pointIndex[r] = FindBasicPointIndex(kPointNames[r]);
    // Points into m_basicPoints without owning anything, so it holds only while that storage stays
    // where it is; Read binds again after each successful load.
    m_point[r] = m_pointIndex[r] < 0 ? nullptr : &m_basicPoints[m_pointIndex[r]];
    // After a successful resolve the two heel pointers may still be null and their indices
    // negative, so code that uses them has to check.
    if (!m_point[r] && r != kRHeel && r != kLHeel) return kPointNames[r];
  }
  m_rightWrist = FindPointEntity("RWristP");
  if (!m_rightWrist) return "RWristP";
  m_leftWrist = FindPointEntity("LWristP");
  if (!m_leftWrist) return "LWristP";
  // A NeckP of another derived kind gives null here and counts as missing, because CalibrateModel
  // and ApplyMeasures need the offsets m_d1 to m_d3 of a TRIAD_POINT.
  m_neck = dynamic_cast<TRIAD_POINT*>(FindDerivedEntity("NeckP"));
  if (!m_neck) return "NeckP";
  m_centreHip = FindDerivedEntity("CHipP");
  if (!m_centreHip || !m_centreHip->IsPoint()) return "CHipP";
  // The spine points must be of this kind because ApplyMeasures writes their m_d.
  m_spine1 = dynamic_cast<ISOSCELES_POINT*>(FindDerivedEntity("Spine1P"));
  if (!m_spine1) return "Spine1P";
  m_spine2 = dynamic_cast<ISOSCELES_POINT*>(FindDerivedEntity("Spine2P"));
  if (!m_spine2) return "Spine2P";
  // Without this a second Read would append another set behind the first, and CalibrateModel would
  // go on writing to the old entities.
  m_referenceVectors.clear();
  for (const REFERENCE_DIRECTION& d : kReferenceDirections) {
    GEOMETRIC_ENTITY* v = FindVectorEntity(d.name);
    if (!v) return d.name;
    m_referenceVectors.push_back(v);
  }
  for (int r = 0; r < kParameterRoleCount; ++r) {
    m_parameter[r] = LookupParameter(kParameterNames[r]);
    // Only the kHeelTopLength parameter may be absent and stay null. CalibrateModel reads the
    // values of the other thirteen without a null check.
    if (!m_parameter[r] && r != kHeelTopLength) return kParameterNames[r];
  }
  m_hipCentreDistIndex = FindParameter(kParameterNames[kHipCentreDist]);
  return nullptr;
}

// Callers dereference the bound pointers straight afterwards, so they rely on RaiseModelError not
// returning.
void HUMAN_MULTIBODY::RequireResolved() const {
  if (m_missingName) RaiseModelError(-2);
}

// Picks by position where FindTrajectory picks by name, so the array has to follow the order of
// the basic points. A negative index, one at or past count, or a null slot raises -2.
const TRAJECTORY3D& HUMAN_MULTIBODY::TrajectoryAt(const TRAJECTORY3D* const* trajectories,
                                                  int count, int index) {
  if (index < 0 || index >= count || !trajectories[index]) RaiseModelError(-2);
  return *trajectories[index];
}

// ---------------------------------------------------------------- reference posture

void HUMAN_MULTIBODY::CalibrateModel() {
  RequireResolved();
  const double d = m_parameter[kHipCentreDist]->m_value;
  const double torso = m_parameter[kTorsoHeight]->m_value;
  const double neckLength = m_parameter[kNeckLength]->m_value;
  const double hipWidth = m_parameter[kHipWidth]->m_value;
  const double shoulderWidth = m_parameter[kShoulderWidth]->m_value;
  const double foot = m_parameter[kFootLength]->m_value;
  const double thigh = m_parameter[kThighLength]->m_value;
  const double calf = m_parameter[kCalfLength]->m_value;
  const double arm = m_parameter[kArmLength]->m_value;
  const double forearm = m_parameter[kForearmLength]->m_value;
  const double h1 = m_parameter[kHead1]->m_value;
  const double h4 = m_parameter[kHead4]->m_value;
  const double h5 = m_parameter[kHead5]->m_value;

  // The hip line lies at y = -d and the centre is swung up from it by kAlpha. At a quarter turn
  // the sine is 1 and the cosine about 6e-17, so d = 100 gives y0 = 0 and z0 of about -6e-15: the
  // centre stands d straight above the hips.
  const double z0 = -d * std::cos(kAlpha);
  const double y0 = -d * (1.0 - std::sin(kAlpha));
  // Heights stack up from the centre: with y0 = 0, a torso of 450 and a neck length of 100, the
  // throat is at 450 and the neck at 550.
  const double yT = y0 + torso, yN = y0 + neckLength + torso;
  // The neck's own offsets, which PrepareTrajectories replaces with the player's, so calibrating
  // before or after it can place the head differently.
  const double a = m_neck->m_d1, b = m_neck->m_d2;
  const double s = 0.5 * shoulderWidth, w = 0.5 * hipWidth;
  // The legs hang straight down from the hip line: d = 100, thigh 400 and calf 450 put the knee at
  // -500 and the ankle at -950.
  const double knee = -d - thigh, ankle = -d - thigh - calf;

  m_point[kCentre]->SetPosition(0.0, y0, z0);
  m_point[kThroat]->SetPosition(0.0, yT, z0);
  // The head points are set back from the neck by its offsets. With yN = 550, a = 100 and b =
  // -300, TopHead3P is at height 850 and 100 behind the neck; TopHead2P is h1 in front of it, and
  // TopHead1P is h4 in front and h5 above.
  m_point[kTopHead1]->SetPosition(0.0, yN - b + h5, z0 - a + h4);
  m_point[kTopHead2]->SetPosition(0.0, yN - b, z0 - a + h1);
  m_point[kTopHead3]->SetPosition(0.0, yN - b, z0 - a);
  m_point[kRShoulder]->SetPosition(-s, yT, z0);
  m_point[kRElbow]->SetPosition(-s, yT - arm, z0);
  m_rightWrist->SetPosition(-s, yT - arm - forearm, z0);
  m_point[kLShoulder]->SetPosition(s, yT, z0);
  m_point[kLElbow]->SetPosition(s, yT - arm, z0);
  m_leftWrist->SetPosition(s, yT - arm - forearm, z0);
  m_point[kRHip]->SetPosition(-w, -d, 0.0);
  m_point[kRKnee]->SetPosition(-w, knee, 0.0);
  m_point[kRAnkle]->SetPosition(-w, ankle, 0.0);
  m_point[kRTopFoot]->SetPosition(-w, ankle, foot);
  m_point[kLHip]->SetPosition(w, -d, 0.0);
  m_point[kLKnee]->SetPosition(w, knee, 0.0);
  m_point[kLAnkle]->SetPosition(w, ankle, 0.0);
  m_point[kLTopFoot]->SetPosition(w, ankle, foot);

  for (size_t i = 0; i < std::size(kReferenceDirections); ++i) {
    const REFERENCE_DIRECTION& r = kReferenceDirections[i];
    // The x, y, z stored in row 0 are not read. At the present kAlpha the computed direction
    // equals them to within rounding.
    if (i == 0)
      m_referenceVectors[i]->SetPosition(0.0, std::sin(kAlpha), -std::cos(kAlpha));
    else
      m_referenceVectors[i]->SetPosition(r.x, r.y, r.z);
  }

  // These two are derived from the basic points, so they are computed only once the positions
  // above are in place; earlier they would be built from the previous posture.
  m_centreHip->Compute();
  m_neck->Compute();
  const VECTOR3 c = m_point[kCentre]->m_position;
  // The spine points are placed directly and not computed: a torso of 450 puts them 150 and 300
  // above the centre.
  m_spine1->SetPosition(c.x, c.y + torso / 3.0, c.z);
  m_spine2->SetPosition(c.x, c.y + 2.0 * torso / 3.0, c.z);
}

// ---------------------------------------------------------------- personalisation

HUMAN_MULTIBODY::FIGURE_MEASURES HUMAN_MULTIBODY::MeasureFigure(
    int pointCount, const TRAJECTORY3D* const* trajectories, int f, double neckCap) const {
  RequireResolved();
  if (pointCount <= 0 || !trajectories) RaiseModelError(-2);
  // The head points and the throat are found by name, the trunk and pelvis further down by
  // basic-point index. ThroatP is reached both ways, so the names and the order of the array must
  // agree.
  const TRAJECTORY3D* head3 = FindTrajectory(trajectories, pointCount, "TopHead3P");
  const TRAJECTORY3D* head2 = FindTrajectory(trajectories, pointCount, "TopHead2P");
  const TRAJECTORY3D* head1 = FindTrajectory(trajectories, pointCount, "TopHead1P");
  const TRAJECTORY3D* throat = FindTrajectory(trajectories, pointCount, "ThroatP");
  if (!head3 || !head2 || !head1 || !throat) RaiseModelError(-2);

  // Head: u along the head's front-back line, m across it in the head plane.
  const VECTOR3 p1 = head1->GetPoint(f), p2 = head2->GetPoint(f), p3 = head3->GetPoint(f);
  const VECTOR3 pt = throat->GetPoint(f);
  const VECTOR3 u = p2 - p3;
  const double length = Norm(u);
  const VECTOR3 uHat = Unit(u);
  const VECTOR3 nHat = Unit(Cross(uHat, p1 - p3));
  // The double cross product leaves the part of p1 - p3 that is square to u. It therefore points
  // from the front-back line towards TopHead1P, and s2 comes out positive whenever the three head
  // points are not in one line.
  const VECTOR3 mHat = Unit(Cross(nHat, uHat));
  // s1 is the height of TopHead1P over the throat along m, and s2 its height over the front-back
  // line; together they fix how far down the neck lies.
  const double s1 = Dot(p1 - pt, mHat);
  const double s2 = Dot(p1 - p3, mHat);

  // Trunk and pelvis at the basic-point indices.
  const VECTOR3 c0 = TrajectoryAt(trajectories, pointCount, m_pointIndex[kCentre]).GetPoint(f);
  const VECTOR3 t0 = TrajectoryAt(trajectories, pointCount, m_pointIndex[kThroat]).GetPoint(f);
  const VECTOR3 r0 = TrajectoryAt(trajectories, pointCount, m_pointIndex[kRHip]).GetPoint(f);
  const VECTOR3 l0 = TrajectoryAt(trajectories, pointCount, m_pointIndex[kLHip]).GetPoint(f);
  // The normal of the plane through centre and hips. The order of the factors sets its sign: in
  // the upright reference posture it is (0, 0, -1), and swapping left and right would reverse the
  // sign of w.y.
  const VECTOR3 w = Unit(Cross(l0 - c0, r0 - c0));

  FIGURE_MEASURES m;
  // Three tenths of the way from TopHead3P to TopHead2P: a head line of 200 gives 60.
  m.neck[0] = 0.3 * length;
  // Goes nine tenths of the way down from TopHead1P to the level of the throat, counted from the
  // front-back line. With s2 = 55 and s1 = 370 this is 55 - 333 = -278; a negative value lies on
  // the throat side. neckCap limits it from above.
  m.neck[1] = std::min(s2 - 0.9 * s1, neckCap);
  m.neck[2] = 0.0;
  m.torsoLength = Norm(c0 - t0);
  // An upright pelvis has w.y = 0, so acos gives a quarter turn and the tilt is 0; w.y = 0.1 gives
  // about -0.1 radians.
  m.pelvicTilt = std::acos(Clamp1(w.y)) - kAlpha;
  return m;
}

// Stores what the later steps read: CalibrateModel takes the neck offsets and EstimateCentrePoint
// the tilt. Each spine point gets a third of the centre-to-throat length. It has no check of its
// own and relies on MeasureFigure having called RequireResolved.
void HUMAN_MULTIBODY::ApplyMeasures(const FIGURE_MEASURES& m) {
  m_neck->m_d1 = m.neck[0];
  m_neck->m_d2 = m.neck[1];
  m_neck->m_d3 = m.neck[2];
  m_torsoLength = m.torsoLength;
  m_spine1->m_d = m_torsoLength / 3.0;
  m_spine2->m_d = m_torsoLength / 3.0;
  m_pelvicTilt = m.pelvicTilt;
}

// Measures frame 0 alone and ignores the unnamed arguments. HUGE_VAL as the cap means the neck
// offset is not limited. MeasureFigure raises before anything is stored, so bad input leaves the
// earlier measures as they were.
void HUMAN_MULTIBODY::PrepareTrajectories(int pointCount, int, const TRAJECTORY3D* const* trajectories,
                                          unsigned char, unsigned char) {
  ApplyMeasures(MeasureFigure(pointCount, trajectories, 0, HUGE_VAL));
}

// ---------------------------------------------------------------- estimators

void HUMAN_MULTIBODY::EstimateHipPoints(VECTOR3& left, VECTOR3& right, double fraction) {
  RequireResolved();
  const VECTOR3 v = left - right;
  // Each hip moves inward by 50 plus a fraction of the distance between them. Points 300 apart
  // with fraction 0.1 each move 80 and end 140 apart. The shift is worked out before either point
  // changes, so both move by the same amount.
  const VECTOR3 o = 50.0 * Unit(v) + fraction * v;
  right = right + o;
  m_point[kRHip]->SetPosition(right);
  left = left - o;
  m_point[kLHip]->SetPosition(left);
}

// Moves the shoulder square to the plane through throat, centre and shoulder. The normal points
// opposite ways for the two shoulders, and side (1 right, -1 left) cancels that: in the reference
// posture an offset of 20 moves both of them to +20 along z.
void HUMAN_MULTIBODY::EstimateShoulderPoint(VECTOR3& shoulder, const VECTOR3& throat,
                                            const VECTOR3& centre, double offset, int side) {
  if (side != 1 && side != -1) RaiseModelError(-2);
  RequireResolved();
  const VECTOR3 n = Unit(Cross(centre - throat, shoulder - throat));
  shoulder = shoulder - (offset * side) * n;
  m_point[side > 0 ? kRShoulder : kLShoulder]->SetPosition(shoulder);
}

// Finds the joint centre at most radius away from the measured elbow, by drawing a tangent from
// the shoulder-wrist line to a circle around that elbow. The normal n of the arm plane, signed by
// side, decides which of the two tangents is taken. The result replaces elbow and is also stored
// in the model.
void HUMAN_MULTIBODY::EstimateElbowPoint(const VECTOR3& shoulder, VECTOR3& elbow,
                                         const VECTOR3& wrist, double radius, int side) {
  if (side != 1 && side != -1) RaiseModelError(-2);
  RequireResolved();
  const VECTOR3 n = Unit(double(side) * Cross(wrist - elbow, shoulder - elbow));
  const VECTOR3 c = Unit(wrist - shoulder);
  // The point of the shoulder-wrist line closest to the elbow.
  const VECTOR3 foot = shoulder - Dot(shoulder - elbow, c) * c;
  const double distance = Norm(foot - elbow);
  // The circle may not reach past the line. When the radius is larger than the distance, r becomes
  // the distance, k is 1 and the joint centre falls on the line itself.
  const double r = distance < radius ? distance : radius;
  const VECTOR3 g = Unit(elbow - foot);
  const double k = r / distance;
  const double across = 1.0 - k * k;
  // A unit direction chosen so that the lines from p to the elbow and to foot meet at a right
  // angle. With distance 50 and radius 30, k = 0.6 and the share along n is 0.8, so p lies 18
  // towards the line and 24 against n from the elbow.
  const VECTOR3 d = k * g + std::sqrt(across > 0.0 ? across : 0.0) * n;
  VECTOR3 p = elbow - r * d;
  // A capped radius can leave shoulder, p and wrist in one line. Moving p a little along -g, which
  // is still defined there, takes it off that line.
  if (Norm(Cross(Unit(shoulder - p), Unit(wrist - p))) < kStraightThreshold)
    p = p - kStraightNudge * g;
  elbow = p;
  m_point[side > 0 ? kRElbow : kLElbow]->SetPosition(p);
}

// Puts the centre over the middle of the hips, square to the hip line and turned about it by
// m_pelvicTilt. PrepareTrajectories has to run first, or the tilt is not this player's. The
// unnamed last argument is ignored.
void HUMAN_MULTIBODY::EstimateCentrePoint(VECTOR3& centre, const VECTOR3& leftHip,
                                          const VECTOR3& rightHip, double height, double) {
  RequireResolved();
  const VECTOR3 mid = 0.5 * (leftHip + rightHip);
  const VECTOR3 u = Unit(leftHip - rightHip);
  const VECTOR3 offset = centre - rightHip;
  // Dropping the part along the hip line removes any sideways lean, so the centre ends up opposite
  // the midpoint and not nearer one hip.
  VECTOR3 p = offset - Dot(offset, u) * u;
  NumRotateAboutAxis(u, p, m_pelvicTilt);
  const VECTOR3 pHat = Unit(p);
  const VECTOR3 e = Unit(centre - mid);
  // The height is shortened by how far the measured centre leans from the y axis: height 100 with
  // e.y = 0.8 puts the centre 80 from the midpoint.
  centre = mid + (height * e.y) * pHat;
  m_point[kCentre]->SetPosition(centre);
}

// Moves the throat sideways onto the line from centre to neck and keeps its distance along that
// line. With the centre at the origin, the neck at (0, 500, 0) and the throat at (0, 400, 60), the
// result is (0, 400, 0).
void HUMAN_MULTIBODY::EstimateThroatPoint(VECTOR3& throat, const VECTOR3& neck,
                                          const VECTOR3& centre) {
  RequireResolved();
  const VECTOR3 a = Unit(throat - centre);
  const VECTOR3 b = Unit(neck - centre);
  const VECTOR3 n = Unit(Cross(a, b));
  // Lies in the plane of the three points and square to the centre-neck line, so the shift below
  // does not move the throat along that line.
  const VECTOR3 p = Unit(Cross(n, b));
  throat = throat + Dot(neck - throat, p) * p;
  m_point[kThroat]->SetPosition(throat);
}
