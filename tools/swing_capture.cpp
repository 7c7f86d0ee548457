// SWING_CAPTURE: scripting a golf swing, placing its markers, writing and checking the capture.
#include "tools/swing_capture.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <utility>

#include "bodymodel/capture_file.h"
#include "catalogue/markalog.h"
#include "core/num.h"
#include "core/vector3.h"
#include "golfmodels/swing_key_frames.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kMmPerSecondToMph = 0.002236936292054;

using V3 = VECTOR3;

// A scripted direction made unit length (by its reciprocal length, as the
// committed captures were written); a degenerate one is a fault of the script.
V3 ScriptUnit(V3 a) {
  const double n = Norm(a);
  if (!(n > 1e-12)) throw std::runtime_error("degenerate direction in the scripted pose");
  return (1.0 / n) * a;
}
// Rotations about the x and y axes (right hand rule).
V3 RotX(double a, V3 v) {
  return {v.x, v.y * std::cos(a) - v.z * std::sin(a), v.y * std::sin(a) + v.z * std::cos(a)};
}
V3 RotY(double a, V3 v) {
  return {v.x * std::cos(a) + v.z * std::sin(a), v.y, -v.x * std::sin(a) + v.z * std::cos(a)};
}
double Rad(double deg) { return deg * kPi / 180.0; }

// Body and club dimensions, mm. The club's "club_top" marker sits on the shaft
// below the hands; the wrists follow from the club markers by the offsets of
// the model's wrist points (-180, -60, -20) and (-220, -30, 20) along the
// shaft, towards the off-axis marker and across.
constexpr double kClubLength = 850.0;    // club_top to the head
constexpr double kClubDown = 450.0;      // club_top to club_down
constexpr double kGripToTop = 200.0;     // grip point (between the wrists) to club_top
constexpr double kUpperArm = 300.0;
constexpr double kForearm = 275.0;
constexpr double kThigh = 440.0;
constexpr double kShank = 430.0;
constexpr double kHipHalfWidth = 90.0;
constexpr double kShoulderHalfWidth = 180.0;
constexpr double kTorso = 480.0;         // pelvis centre to throat
constexpr double kNeck = 25.0;           // throat to the neck point along the trunk line
constexpr double kPlaneAngleDeg = 62.0;
constexpr double kSpineBendDeg = 35.0;
constexpr double kArmTopDeg = 100.0;     // arm angle in the swing plane at the top
constexpr double kClubTopDeg = 200.0;    // shaft angle in the swing plane at the top
constexpr double kDownswing = 0.2;       // s
constexpr double kFollowThrough = 0.22;  // s
constexpr double kSceneYawDeg = 30.0;    // the laboratory's axes against the target line
const V3 kSceneOffset{1200.0, 0.0, -400.0};

// Joint-centre estimation offsets that the marker placement inverts.
constexpr double kKneeOffset = 70.0;
constexpr double kShoulderOffset = 60.0;
constexpr double kElbowOffset = 50.0;
constexpr double kHipFraction = 0.25;
// The forearm marker set (model 41): the shoulder drop of its golfer, and
// where the elbow and forearm markers sit against the forearm axis.
constexpr double kShoulderDrop41 = 40.0;
constexpr double kElbowMarkerShort = 30.0;
constexpr double kForearmLineOffset = 50.0;
constexpr double kForearmMarkerFromWrist = 80.0;

// Quintic with position, velocity and acceleration given at both ends of [0, h].
double Quintic(double s, double h, double p0, double v0, double a0, double p1, double v1,
               double a1) {
  const double d = p1 - p0;
  const double c3 = 10 * d - (6 * v0 + 4 * v1) * h - (3 * a0 - a1) * h * h / 2;
  const double c4 = -15 * d + (8 * v0 + 7 * v1) * h + (3 * a0 - 2 * a1) * h * h / 2;
  const double c5 = 6 * d - 3 * (v0 + v1) * h - (a0 - a1) * h * h / 2;
  return p0 + s * (v0 * h + s * (a0 * h * h / 2 + s * (c3 + s * (c4 + s * c5))));
}

// Swing timing in seconds: rest until tStart, top at tTop, impact at tImpact,
// follow-through ends at tEnd, rest after.
struct TIMING {
  double tStart, tTop, tImpact, tEnd;
};

// An in-plane angle (rad) that rises smoothly to its top value, comes back to
// 0 at impact with its greatest rate (velocity shaped 3s^2 - 2s^3, so the
// rate at impact is 2 top / downswing), and runs out to rest.
double SwingAngle(double t, const TIMING& tm, double top) {
  const double omega = 2.0 * top / (tm.tImpact - tm.tTop);
  const double finish = -omega * (tm.tEnd - tm.tImpact) / 2.0;
  if (t <= tm.tStart) return 0.0;
  if (t <= tm.tTop) {
    const double h = tm.tTop - tm.tStart;
    return Quintic((t - tm.tStart) / h, h, 0, 0, 0, top, 0, 0);
  }
  if (t <= tm.tImpact) {
    const double h = tm.tImpact - tm.tTop;
    return Quintic((t - tm.tTop) / h, h, top, 0, 0, 0, -omega, 0);
  }
  if (t <= tm.tEnd) {
    const double h = tm.tEnd - tm.tImpact;
    return Quintic((t - tm.tImpact) / h, h, 0, -omega, 0, finish, 0, 0);
  }
  return finish;
}

// The 20 golfer points in basic-point order; the markers carry the same order.
enum POINT {
  kRShoulder, kLShoulder, kRElbow, kLElbow, kOrgClub, kOutClub, kEndClub, kTopHead2, kTopHead1,
  kTopHead3, kThroat, kCentre, kRHip, kRKnee, kRAnkle, kRTopFoot, kLHip, kLKnee, kLAnkle,
  kLTopFoot, kPointCount,
  // Forearm marker set only: one marker on each forearm.
  kRForearm = kPointCount, kLForearm, kForearmPointCount
};
const char* const kMarkers11[kPointCount] = {
    "right_shoulder", "left_shoulder", "right_elbow", "left_elbow", "club_top", "club_med",
    "club_down", "front_head", "top_head", "back_head", "neck", "back_hip", "right_hip",
    "right_knee", "right_ankle", "right_foot", "left_hip", "left_knee", "left_ankle", "left_foot"};
const char* const kForearmMarkers[2] = {"right_forearm", "left_forearm"};
// The right and left partner of every point (itself when central).
const int kMirrorPartner[kForearmPointCount] = {
    kLShoulder, kRShoulder, kLElbow, kRElbow, kOrgClub, kOutClub, kEndClub, kTopHead2,
    kTopHead1, kTopHead3, kThroat, kCentre, kLHip, kLKnee, kLAnkle, kLTopFoot, kRHip, kRKnee,
    kRAnkle, kRTopFoot, kLForearm, kRForearm};

struct POSE {
  V3 markers[kForearmPointCount];
  V3 joints[kForearmPointCount];  // what the estimation should give (the forearm markers themselves)
  V3 wrists[2];                   // right, left: the wrist points derived from the club markers
  V3 head;                        // club head
};

// Two-segment chain from a to b with lengths l1, l2, the middle joint bent
// towards pole.
V3 BendJoint(V3 a, V3 b, double l1, double l2, V3 pole, const char* what) {
  const double d = Norm(b - a);
  if (!(d < l1 + l2 - 1.0) || !(d > std::fabs(l1 - l2) + 1.0))
    throw std::runtime_error(std::string("the ") + what + " cannot reach in the scripted pose (" +
                             std::to_string(d) + " mm)");
  const V3 u = ScriptUnit(b - a);
  const double along = (l1 * l1 - l2 * l2 + d * d) / (2.0 * d);
  const double across = std::sqrt(l1 * l1 - along * along);
  const V3 side = ScriptUnit(pole - Dot(pole, u) * u);
  return a + along * u + across * side;
}

struct SCENE {
  TIMING timing;
  V3 hub;          // centre of the hands' circle, in the swing plane
  double handRadius;
  V3 e1, e2, normal;  // target line, up the plane, plane normal (away from the golfer)
  V3 ball;
  double headGamma;   // head tilt at address
  double headTop;     // height of the top-head marker above the neck point, head frame
  double ankleRatio[2];  // right, left: what the model takes from frame 0
};

// Pelvis, trunk and head of the right-handed golfer for an arm angle (rad) in
// the swing plane; the trunk turns with the arms, the pelvis half as much. In
// the golfer frame: x towards the target, y up, z from the golfer towards the ball,
// ground at y = 0, feet centred on the origin.
struct BODY {
  V3 pelvisMid, rightHip, leftHip, centre, backHip, throat, rightShoulder, leftShoulder, neckMarker,
      neckPoint, headA, headE, back;
};

BODY BodyAt(const SCENE& scene, double armAngle) {
  const double trunkYaw = -0.9 * armAngle;
  const double pelvisYaw = 0.5 * trunkYaw;
  const double sway = -30.0 * armAngle / Rad(kArmTopDeg);
  const double bend = Rad(kSpineBendDeg);
  BODY b;
  b.pelvisMid = {sway, 920.0, -100.0};
  b.rightHip = b.pelvisMid + RotY(pelvisYaw, {-kHipHalfWidth, 0, 0});
  b.leftHip = b.pelvisMid + RotY(pelvisYaw, {kHipHalfWidth, 0, 0});
  // The pelvis centre estimate raises the hip-joint midpoint by the vertical
  // part of the back-hip marker's offset from the hip line: 50 mm, since the
  // pelvis only turns about the vertical.
  b.centre = b.pelvisMid + V3{0, 50.0, 0};
  b.backHip = b.pelvisMid + RotY(pelvisYaw, {0, 50.0, -110.0});
  const auto trunk = [&](V3 v) { return RotX(bend, RotY(trunkYaw, v)); };
  b.throat = b.centre + trunk({0, kTorso, 0});
  b.rightShoulder = b.throat + trunk({-kShoulderHalfWidth, -40.0, -30.0});
  b.leftShoulder = b.throat + trunk({kShoulderHalfWidth, -40.0, -30.0});
  // The throat estimate is the foot of the perpendicular from the neck marker
  // on the line from the back-hip marker to the neck point: the neck point lies
  // on that line beyond the throat, the marker 80 mm square to it.
  const V3 dir = ScriptUnit(b.throat - b.backHip);
  b.neckPoint = b.throat + kNeck * dir;
  const V3 back = trunk({0, 0, -1.0});
  b.back = back;
  b.neckMarker = b.throat + 80.0 * ScriptUnit(back - Dot(back, dir) * dir);
  const auto head = [&](V3 v) { return RotY(0.25 * trunkYaw, RotX(scene.headGamma, v)); };
  b.headA = head({0, 0, 1.0});
  b.headE = head({0, 1.0, 0});
  return b;
}

// The knee and ankle markers whose estimate is the knee joint kj and the
// ankle joint aj: K' = K + s 70 w, A' = A + s 70 w + g (A - K'),
// w = unit(0.3 unit((K - A) x (T - A)) + 0.7 unit(L - R)), solved by fixed
// point on w.
void PlaceKneeAnkle(V3 rightHipMarker, V3 leftHipMarker, V3 kj, V3 aj, V3 toe, double ratio,
                    int side, V3& knee, V3& ankle) {
  const V3 h = ScriptUnit(leftHipMarker - rightHipMarker);
  knee = kj;
  ankle = aj;
  for (int i = 0; i < 200; ++i) {
    const V3 n = ScriptUnit(Cross(knee - ankle, toe - ankle));
    const V3 w = ScriptUnit(0.3 * n + 0.7 * h);
    const V3 k = kj - (side * kKneeOffset) * w;
    const V3 a = (1.0 / (1.0 + ratio)) * (aj - (side * kKneeOffset) * w + ratio * kj);
    const double change = Norm(k - knee) + Norm(a - ankle);
    knee = k;
    ankle = a;
    if (change < 1e-12) return;
  }
  throw std::runtime_error("knee marker placement does not settle");
}

// The model's ankle ratio from frame-0 toe, ankle and knee markers.
double AnkleRatio(V3 toe, V3 ankle, V3 knee) {
  const V3 v = ankle - toe;
  const V3 h{v.x, 0.0, v.z};
  const double q = Dot(v, h) / (Norm(v) * Norm(h));
  const double r = 1.0 / (q * q) - 1.0;
  return Norm(v) * std::sqrt(r > 0.0 ? r : 0.0) / Norm(knee - ankle);
}

// The shoulder marker whose estimate is sj: S' = S - side 60 n,
// n = unit((C' - T) x (S - T)), by fixed point on n.
V3 PlaceShoulder(V3 sj, V3 neckMarker, V3 centre, int side) {
  V3 s = sj;
  for (int i = 0; i < 200; ++i) {
    const V3 n = ScriptUnit(Cross(centre - neckMarker, s - neckMarker));
    const V3 next = sj + (side * kShoulderOffset) * n;
    const double change = Norm(next - s);
    s = next;
    if (change < 1e-12) return s;
  }
  throw std::runtime_error("shoulder marker placement does not settle");
}

// The elbow marker whose estimate is ej: the estimation moves the marker 50 mm
// at right angles to the joint's distance from the shoulder-wrist line, so
// the marker lies 50 mm off the joint along the joint's arm-plane normal
// side unit((W - E') x (S' - E')).
V3 PlaceElbow(V3 sj, V3 ej, V3 wrist, int side) {
  return ej + kElbowOffset * ScriptUnit(side * Cross(wrist - ej, sj - ej));
}

// The forearm marker set's golfer lowers the estimated throat by 30 mm and
// the shoulders by 40 mm along v = unit(neck marker - back-hip marker), and
// its neck point by 40 mm in the head frame. Here the neck marker M and the
// neck point are moved so that the throat estimate (the foot of M on the line
// from the back-hip marker to the neck point) is throat + 30 v, M staying
// 80 mm behind that line (by fixed point on v); the neck point lies on the
// line kNeck from the throat. Gives v.
V3 PlaceForearmTrunk(BODY& b) {
  V3 m = b.neckMarker, v, line;
  for (int i = 0;; ++i) {
    if (i == 200) throw std::runtime_error("neck marker placement does not settle");
    v = ScriptUnit(m - b.backHip);
    const V3 estimate = b.throat + 30.0 * v;
    line = ScriptUnit(estimate - b.backHip);
    const V3 next = estimate + 80.0 * ScriptUnit(b.back - Dot(b.back, line) * line);
    const double change = Norm(next - m);
    m = next;
    if (change < 1e-12) break;
  }
  v = ScriptUnit(m - b.backHip);
  const V3 estimate = b.throat + 30.0 * v;
  // |30 v + s line| = kNeck, the root nearer the throat estimate.
  const double c = Dot(v, line);
  const double s = -30.0 * c + std::sqrt(900.0 * c * c - (900.0 - kNeck * kNeck));
  b.neckMarker = m;
  b.neckPoint = estimate + s * line;
  return v;
}

POSE PoseAt(double t, const SCENE& scene, int modelId) {
  const double arm = SwingAngle(t, scene.timing, Rad(kArmTopDeg));
  const double club = SwingAngle(t, scene.timing, Rad(kClubTopDeg));
  BODY b = BodyAt(scene, arm);
  const V3 trunkAxis = modelId == 41 ? PlaceForearmTrunk(b) : V3{};
  const auto inPlane = [&](double a) { return -std::cos(a) * scene.e2 - std::sin(a) * scene.e1; };

  POSE p;
  const V3 ua = inPlane(club);
  // The off-axis club marker sits on the golfer's side of the swing plane,
  // so that the shaft (grip to head) crossed with the marker's offset points
  // where the face looks: at the target at address and at impact, as the
  // figure's club head does. The club's frame has its -x axis that way (the
  // golfer model's club face angle is 0 there); the wrists, which the
  // model's offsets put away from that marker, sit on the far side.
  const V3 ue = -1.0 * scene.normal;
  const V3 uc = Cross(ua, ue);
  const V3 grip = scene.hub + scene.handRadius * inPlane(arm);
  const V3 org = grip + kGripToTop * ua;
  const V3 end = org + kClubDown * ua;
  p.head = org + kClubLength * ua;
  const V3 rightWrist = org - 180.0 * ua - 60.0 * ue - 20.0 * uc;
  const V3 leftWrist = org - 220.0 * ua - 30.0 * ue + 20.0 * uc;
  // The elbow estimate takes the wrists from the raw club markers; the custom
  // club's markers sit 20 mm off the shaft, which moves those wrists with them.
  const double rawShift = modelId == 64 ? -20.0 : 0.0;

  V3* m = p.markers;
  V3* j = p.joints;
  j[kOrgClub] = org;
  j[kEndClub] = end;
  if (modelId == 64) {
    m[kOrgClub] = org - 20.0 * ue;
    m[kOutClub] = org + 110.0 * ue;
    m[kEndClub] = end - 20.0 * ue;
  } else {
    m[kOrgClub] = org;
    m[kOutClub] = org + 275.0 * ua + 40.0 * ue;
    m[kEndClub] = end;
  }
  j[kOutClub] = m[kOutClub];

  // Head: the neck point sits at (60, -120) from the back-head marker in the
  // head's (forward, up) axes and the top of the head headTop above it (225;
  // more for the forearm marker set, whose golfer lowers the neck point), so
  // that the neck offsets the model takes from frame 0 give back the neck point.
  m[kTopHead3] = b.neckPoint - 60.0 * b.headA + 120.0 * b.headE;
  m[kTopHead2] = b.neckPoint + 140.0 * b.headA + 120.0 * b.headE;
  m[kTopHead1] = b.neckPoint + 30.0 * b.headA + scene.headTop * b.headE;
  for (int i : {kTopHead1, kTopHead2, kTopHead3}) j[i] = m[i];

  m[kThroat] = b.neckMarker;
  j[kThroat] = b.throat;
  m[kCentre] = b.backHip;
  j[kCentre] = b.centre;

  // Hip markers: each joint lies a quarter of the marker distance inward.
  const V3 across = b.leftHip - b.rightHip;
  const double outward = kHipFraction / (1.0 - 2.0 * kHipFraction);
  m[kRHip] = b.rightHip - outward * across;
  m[kLHip] = b.leftHip + outward * across;
  j[kRHip] = b.rightHip;
  j[kLHip] = b.leftHip;

  // Legs: ankles and toes planted, knees bent forward.
  const V3 rightAnkle{-170.0, 85.0, 0.0}, leftAnkle{170.0, 85.0, 0.0};
  m[kRTopFoot] = j[kRTopFoot] = {-200.0, 80.0, 150.0};
  m[kLTopFoot] = j[kLTopFoot] = {200.0, 80.0, 150.0};
  j[kRAnkle] = rightAnkle;
  j[kLAnkle] = leftAnkle;
  j[kRKnee] = BendJoint(b.rightHip, rightAnkle, kThigh, kShank, {0, 0, 1.0}, "right leg");
  j[kLKnee] = BendJoint(b.leftHip, leftAnkle, kThigh, kShank, {0, 0, 1.0}, "left leg");
  PlaceKneeAnkle(m[kRHip], m[kLHip], j[kRKnee], j[kRAnkle], m[kRTopFoot], scene.ankleRatio[0], 1,
                 m[kRKnee], m[kRAnkle]);
  PlaceKneeAnkle(m[kRHip], m[kLHip], j[kLKnee], j[kLAnkle], m[kLTopFoot], scene.ankleRatio[1], -1,
                 m[kLKnee], m[kLAnkle]);

  // Shoulders and elbows.
  j[kRShoulder] = b.rightShoulder;
  j[kLShoulder] = b.leftShoulder;
  m[kRShoulder] = PlaceShoulder(b.rightShoulder + kShoulderDrop41 * trunkAxis, b.neckMarker, b.centre, 1);
  m[kLShoulder] = PlaceShoulder(b.leftShoulder + kShoulderDrop41 * trunkAxis, b.neckMarker, b.centre, -1);
  const V3 down{0, -1.0, 0};
  j[kRElbow] = BendJoint(b.rightShoulder, rightWrist, kUpperArm, kForearm, down, "right arm");
  j[kLElbow] = BendJoint(b.leftShoulder, leftWrist, kUpperArm, kForearm, down, "left arm");
  p.wrists[0] = rightWrist;
  p.wrists[1] = leftWrist;
  if (modelId == 41) {
    // The forearm golfer puts each elbow on the line through the wrist point
    // parallel to the elbow-to-forearm marker line, 30 mm beyond the foot of
    // the elbow marker, and pulls each wrist point towards the point 50 mm
    // from that marker line: both markers sit 50 mm off the forearm axis, on
    // the arm-plane normal side, the elbow marker 30 mm short of the joint,
    // the forearm marker 80 mm from the wrist.
    const V3 shoulders[2] = {b.rightShoulder, b.leftShoulder};
    for (int side = 0; side < 2; ++side) {
      const V3 wrist = p.wrists[side], elbow = j[kRElbow + side], shoulder = shoulders[side];
      const V3 along = ScriptUnit(elbow - wrist);
      const V3 off = ScriptUnit((side == 0 ? 1.0 : -1.0) * Cross(wrist - elbow, shoulder - elbow));
      m[kRElbow + side] = elbow - kElbowMarkerShort * along + kForearmLineOffset * off;
      m[kRForearm + side] = j[kRForearm + side] =
          wrist + kForearmMarkerFromWrist * along + kForearmLineOffset * off;
    }
  } else {
    m[kRElbow] = PlaceElbow(b.rightShoulder, j[kRElbow], rightWrist + rawShift * ue, 1);
    m[kLElbow] = PlaceElbow(b.leftShoulder, j[kLElbow], leftWrist + rawShift * ue, -1);
  }
  return p;
}

// The body model low-pass filters every marker before its fit: 6 Hz, padded
// with 20 copies of the first sample in front and 5 of the last behind. Before
// it takes velocities it filters the club's fitted coordinates once more, the
// same way, at their own cut-offs: 8 Hz the translation, 10 Hz the Euler
// parameters.
constexpr double kMarkerCutoffHz = 6.0;
constexpr double kClubTranslationCutoffHz = 8.0;
constexpr double kClubRotationCutoffHz = 10.0;
constexpr int kPadStart = 20;
constexpr int kPadEnd = 5;

void FilterSeries(std::vector<double>& v, double rate, double cutoff) {
  if (!NumFilterPadded(v.data(), int(v.size()), 1.0 / rate, cutoff, kPadStart, kPadEnd))
    throw std::runtime_error("the club cannot be filtered at this rate");
}

// Euler parameters (w, x, y, z) of the rotation whose columns are a, b, c.
std::array<double, 4> Quaternion(V3 a, V3 b, V3 c) {
  const double r[3][3] = {{a.x, b.x, c.x}, {a.y, b.y, c.y}, {a.z, b.z, c.z}};
  const double trace = r[0][0] + r[1][1] + r[2][2];
  if (trace > 0.0) {
    const double k = 2.0 * std::sqrt(trace + 1.0);
    return {0.25 * k, (r[2][1] - r[1][2]) / k, (r[0][2] - r[2][0]) / k, (r[1][0] - r[0][1]) / k};
  }
  if (r[0][0] > r[1][1] && r[0][0] > r[2][2]) {
    const double k = 2.0 * std::sqrt(1.0 + r[0][0] - r[1][1] - r[2][2]);
    return {(r[2][1] - r[1][2]) / k, 0.25 * k, (r[0][1] + r[1][0]) / k, (r[0][2] + r[2][0]) / k};
  }
  if (r[1][1] > r[2][2]) {
    const double k = 2.0 * std::sqrt(1.0 + r[1][1] - r[0][0] - r[2][2]);
    return {(r[0][2] - r[2][0]) / k, (r[0][1] + r[1][0]) / k, 0.25 * k, (r[1][2] + r[2][1]) / k};
  }
  const double k = 2.0 * std::sqrt(1.0 + r[2][2] - r[0][0] - r[1][1]);
  return {(r[1][0] - r[0][1]) / k, (r[0][2] + r[2][0]) / k, (r[1][2] + r[2][1]) / k, 0.25 * k};
}

struct KEY_FRAMES {
  int top = 0;     // 0-based
  int impact = 0;  // 0-based
  double impactSpeed = 0.0;  // mm/s, of the filtered club head
};

// The swing positions as the golfer model defines them, from the noise-free
// script. Positions: the club head at the club length along the shaft of the
// filtered club markers. Speeds: the same after the club's pose (its origin
// and its Euler parameters, which a constant calibration rotation changes
// only linearly) is filtered again, by central differences. Then the model's
// key-frame search (top: the slowest frame between the start of the swing and
// the fastest frame; impact: the head back at its address position along the
// target line, after its lowest point). The filters spread the fast downswing
// backwards, so the slowest frame comes before the scripted reversal.
// Without the joint-centre estimation the model takes the club markers as
// they are, and its club length from them.
KEY_FRAMES DetectKeyFrames(const std::vector<POSE>& poses, double rate, bool jointEstimation, double clubLength) {
  const int n = int(poses.size());
  std::vector<double> shaft[9];
  for (std::vector<double>& v : shaft) v.resize(size_t(n));
  for (int f = 0; f < n; ++f) {
    const POSE& p = poses[size_t(f)];
    const V3* club = jointEstimation ? p.joints : p.markers;
    const V3 o = club[kOrgClub], e = club[kEndClub], u = club[kOutClub];
    const double values[9] = {o.x, o.y, o.z, e.x, e.y, e.z, u.x, u.y, u.z};
    for (int k = 0; k < 9; ++k) shaft[k][size_t(f)] = values[k];
  }
  for (std::vector<double>& v : shaft) FilterSeries(v, rate, kMarkerCutoffHz);
  const auto at = [&](int k, int f) { return V3{shaft[k][size_t(f)], shaft[k + 1][size_t(f)], shaft[k + 2][size_t(f)]}; };

  std::vector<double> head(3 * size_t(n));
  std::vector<double> origin[3], euler[4];
  for (std::vector<double>& v : origin) v.resize(size_t(n));
  for (std::vector<double>& v : euler) v.resize(size_t(n));
  for (int f = 0; f < n; ++f) {
    const size_t i = size_t(f);
    const V3 o = at(0, f);
    const V3 axis = ScriptUnit(at(3, f) - o);
    const V3 normal = ScriptUnit(Cross(axis, at(6, f) - o));
    const V3 h = o + clubLength * axis;
    head[3 * i] = h.x;
    head[3 * i + 1] = h.y;
    head[3 * i + 2] = h.z;
    origin[0][i] = o.x;
    origin[1][i] = o.y;
    origin[2][i] = o.z;
    std::array<double, 4> q = Quaternion(axis, Cross(normal, axis), normal);
    if (f > 0 && q[0] * euler[0][i - 1] + q[1] * euler[1][i - 1] + q[2] * euler[2][i - 1] +
                         q[3] * euler[3][i - 1] < 0.0)
      for (double& c : q) c = -c;
    for (int k = 0; k < 4; ++k) euler[k][i] = q[size_t(k)];
  }
  for (std::vector<double>& v : origin) FilterSeries(v, rate, kClubTranslationCutoffHz);
  for (std::vector<double>& v : euler) FilterSeries(v, rate, kClubRotationCutoffHz);
  std::vector<V3> moving(static_cast<size_t>(n));
  for (int f = 0; f < n; ++f) {
    const size_t i = size_t(f);
    const double norm = std::sqrt(euler[0][i] * euler[0][i] + euler[1][i] * euler[1][i] +
                                  euler[2][i] * euler[2][i] + euler[3][i] * euler[3][i]);
    const double w = euler[0][i] / norm, x = euler[1][i] / norm, y = euler[2][i] / norm,
                 z = euler[3][i] / norm;
    const V3 axis{1.0 - 2.0 * (y * y + z * z), 2.0 * (x * y + z * w), 2.0 * (x * z - y * w)};
    moving[i] = V3{origin[0][i], origin[1][i], origin[2][i]} + clubLength * axis;
  }
  std::vector<double> speed(static_cast<size_t>(n));
  for (int f = 0; f < n; ++f) {
    const int a = f > 0 ? f - 1 : f, b = f < n - 1 ? f + 1 : f;
    speed[size_t(f)] = Norm(moving[size_t(b)] - moving[size_t(a)]) * rate / (b - a);
  }
  int found[3] = {0, 0, 0};
  if (SearchSwingKeyFrames(reinterpret_cast<const double(*)[3]>(head.data()), speed.data(), n,
                           1.0 / rate, found) != 0)
    throw std::runtime_error("the swing positions of the filtered club head are not found");
  return {found[0], found[1], speed[size_t(found[1])]};
}

// Angles of the analysis variables, in degrees: between two directions
// (0 to 180); the same made negative unless turning from u to v is clockwise
// seen from above ((u x v).y < 0), for horizontal lines; and the angle of a
// direction below the horizontal plane (negative above it).
constexpr double kDegreesPerRadian = 180.0 / kPi;
double Angle(V3 u, V3 v) { return std::atan2(Norm(Cross(u, v)), Dot(u, v)) * kDegreesPerRadian; }
double SignedAngle(V3 u, V3 v) { return Cross(u, v).y >= 0.0 ? -Angle(u, v) : Angle(u, v); }
V3 Horizontal(V3 v) { return ScriptUnit({v.x, 0.0, v.z}); }
double Elevation(V3 v) {
  return -std::atan2(v.y, std::sqrt(v.x * v.x + v.z * v.z)) * kDegreesPerRadian;
}

// Mirror of the golfer frame through the vertical plane of the target line.
V3 Mirror(V3 v) { return {v.x, v.y, -v.z}; }
// The golfer frame placed in the laboratory.
V3 Place(V3 v) { return RotY(Rad(kSceneYawDeg), v) + kSceneOffset; }

}  // namespace

std::string CheckSwingOptions(const SWING_OPTIONS& options) {
  if (options.modelId != 11 && options.modelId != 41 && options.modelId != 64)
    return "the model must be 11, 41 or 64";
  if (options.rate < 50 || options.rate > 10000) return "the rate must lie between 50 and 10000";
  if (options.frames < 2) return "at least 2 frames are needed";
  if ((options.frames - 1) < 0.9 * options.rate)
    return "the swing needs at least 0.9 s: frames - 1 >= 0.9 x rate";
  return {};
}

SWING_CAPTURE BuildSwingCapture(const SWING_OPTIONS& options) {
  const std::string refused = CheckSwingOptions(options);
  if (!refused.empty()) throw std::runtime_error(refused);
  const int n = options.frames;
  const double rate = options.rate;
  const double duration = (n - 1) / rate;

  SCENE scene{};
  // Impact and top fall on frames.
  const int impactIndex = int(std::lround(0.75 * duration * rate));
  const int topIndex = impactIndex - int(std::lround(kDownswing * rate));
  scene.timing = {0.1 * duration, topIndex / rate, impactIndex / rate,
                  impactIndex / rate + kFollowThrough};

  // The hub is the shoulder centre at address; the swing plane holds it and
  // the target line through the ball.
  const double beta = Rad(kPlaneAngleDeg);
  scene.e1 = {1.0, 0, 0};
  scene.e2 = {0, std::sin(beta), -std::cos(beta)};
  scene.normal = Cross(scene.e1, scene.e2);
  BODY address = BodyAt(scene, 0.0);
  scene.headGamma = std::atan2(ScriptUnit(address.throat - address.backHip).z,
                               ScriptUnit(address.throat - address.backHip).y);
  address = BodyAt(scene, 0.0);
  scene.hub = 0.5 * (address.rightShoulder + address.leftShoulder);
  scene.hub.x = 0.0;
  const double reach = scene.hub.y / std::sin(beta);
  scene.ball = scene.hub - reach * scene.e2;
  scene.handRadius = reach - kGripToTop - kClubLength;
  // The model takes the neck point's offsets in the head frame from the
  // frame-0 head and neck markers: up offset d2 = k - 0.9 (120 + k - c) with
  // k the top-head marker's height over the back-head marker and c the neck
  // marker's height over the neck point, both along the head's up axis. The
  // neck point lies 120 below the back-head marker when k + 120 = 10 drop - 9 c,
  // drop being how far the model lowers it afterwards (40 mm for the forearm
  // marker set, none else; c is -25 there, so 225).
  scene.headTop = 225.0;
  if (options.modelId == 41) {
    BODY b = BodyAt(scene, 0.0);
    PlaceForearmTrunk(b);
    scene.headTop = 400.0 - 9.0 * Dot(b.headE, b.neckMarker - b.neckPoint);
  }

  // The ankle ratios the model takes from the frame-0 markers feed back into
  // the ankle markers: settle them first.
  for (int i = 0; i < 50; ++i) {
    const POSE p = PoseAt(0.0, scene, options.modelId);
    scene.ankleRatio[0] = AnkleRatio(p.markers[kRTopFoot], p.markers[kRAnkle], p.markers[kRKnee]);
    scene.ankleRatio[1] = AnkleRatio(p.markers[kLTopFoot], p.markers[kLAnkle], p.markers[kLKnee]);
  }

  SWING_CAPTURE c;
  SWING_TRUTH& t = c.truth;
  t.modelId = options.modelId;
  t.frames = n;
  t.rate = options.rate;
  t.laterality = options.leftHanded ? 1 : 0;
  t.jointEstimation = options.jointEstimation;
  t.clubLength = kClubLength;
  t.planeAngleDeg = kPlaneAngleDeg;
  // The scripted pose of every frame.
  std::vector<POSE> poses;
  poses.reserve(size_t(n));
  for (int f = 0; f < n; ++f) poses.push_back(PoseAt(f / rate, scene, options.modelId));
  if (!options.jointEstimation) {
    // The raw top and end markers span a line parallel to the shaft; it meets
    // the ground at the address where the head's level is reached along it.
    const POSE& p = poses.front();
    const V3 u = ScriptUnit(p.markers[kEndClub] - p.markers[kOrgClub]);
    t.clubLength = (p.head.y - p.markers[kOrgClub].y) / u.y;
  }
  const KEY_FRAMES detected = DetectKeyFrames(poses, rate, options.jointEstimation, t.clubLength);
  t.topFrame = detected.top + 1;
  t.scriptedTopFrame = topIndex + 1;
  t.impactFrame = impactIndex + 1;
  t.detectedImpactFrame = detected.impact + 1;
  t.impactHeadSpeedFiltered = detected.impactSpeed;
  const double dt = 1e-6;
  const V3 before = PoseAt(scene.timing.tImpact - dt, scene, options.modelId).head;
  const V3 after = PoseAt(scene.timing.tImpact + dt, scene, options.modelId).head;
  t.impactHeadSpeed = Norm(after - before) / (2.0 * dt);
  t.impactHeadSpeedMph = t.impactHeadSpeed * kMmPerSecondToMph;
  t.upperArm = kUpperArm;
  t.forearm = kForearm;
  t.thigh = kThigh;
  t.shank = kShank;
  t.hipWidth = 2.0 * kHipHalfWidth;
  t.shoulderWidth = 2.0 * kShoulderHalfWidth;
  t.torsoHeight = kTorso;
  t.neckLength = kNeck;

  const auto toScene = [&](V3 v) { return Place(options.leftHanded ? Mirror(v) : v); };
  const V3 p0 = toScene(scene.ball + 3000.0 * scene.e1), p1 = toScene(scene.ball);
  const double target[2][3] = {{p0.x, p0.y, p0.z}, {p1.x, p1.y, p1.z}};
  for (int i = 0; i < 2; ++i)
    for (int k = 0; k < 3; ++k) t.target[i][k] = target[i][k];

  // A few samples the cameras lost, away from the address and the impact.
  t.gaps = {{"right_elbow", int(0.3 * n), int(0.3 * n) + 2},
            {"top_head", int(0.6 * n), int(0.6 * n) + 1},
            {"left_knee", int(0.4 * n), int(0.4 * n)}};

  const int points = NumberOfPointsOfModel(options.modelId);
  c.Reset(points, n);
  for (const int frame : {1, t.scriptedTopFrame, t.impactFrame}) {
    const POSE& p = poses[size_t(frame - 1)];
    const V3 rightHanded[4] = {p.wrists[0], p.wrists[1], p.joints[kRElbow], p.joints[kLElbow]};
    const char* const names[4] = {"RWristP", "LWristP", "RElbowP", "LElbowP"};
    for (int i = 0; i < 4; ++i) {
      const V3 v = toScene(rightHanded[options.leftHanded ? i ^ 1 : i]);
      t.points.push_back({frame, names[i], {v.x, v.y, v.z}});
    }
  }

  const int pointCount = options.modelId == 41 ? int(kForearmPointCount) : int(kPointCount);
  int rowOf[kForearmPointCount];
  for (int i = 0; i < pointCount; ++i) {
    const char* marker = i >= kPointCount ? kForearmMarkers[i - kPointCount]
                         : (i == kOutClub && options.modelId == 64) ? "club_top_back"
                                                                     : kMarkers11[i];
    rowOf[i] = c.NameRow(options.modelId, marker, points);
  }
  c.basicPoints.resize(size_t(n));
  for (int f = 0; f < n; ++f) {
    const POSE& p = poses[size_t(f)];
    c.basicPoints[size_t(f)].resize(size_t(pointCount));
    for (int i = 0; i < pointCount; ++i) {
      // The left-handed golfer is the mirror image, his sides exchanged.
      const int from = options.leftHanded ? kMirrorPartner[i] : i;
      const V3 m = toScene(p.markers[from]);
      const V3 jc = toScene(p.joints[from]);
      c.Set(size_t(rowOf[i]), f, m.x, m.y, m.z);
      c.basicPoints[size_t(f)][size_t(i)] = {jc.x, jc.y, jc.z};
    }
  }
  // Analysis variables of the golfer model, from the scripted joint centres
  // as the model's formulas define them, at the address, in the slow
  // backswing, at the top and at impact.
  const V3 aim = ScriptUnit(p0 - p1);
  const V3 forward = options.leftHanded ? -1.0 * aim : aim;
  for (const int frame : {1, (int(std::lround(scene.timing.tStart * rate)) + topIndex) / 2 + 1,
                          t.scriptedTopFrame, t.impactFrame}) {
    const POSE& p = poses[size_t(frame - 1)];
    V3 j[kPointCount], wrist[2];
    for (int i = 0; i < kPointCount; ++i)
      j[i] = toScene(p.joints[options.leftHanded ? kMirrorPartner[i] : i]);
    for (int i = 0; i < 2; ++i) wrist[i] = toScene(p.wrists[options.leftHanded ? 1 - i : i]);
    const auto add = [&](const char* name, double value) { t.angles.push_back({frame, name, value}); };
    add("AngleShouldersHips", SignedAngle(Horizontal(j[kRShoulder] - j[kLShoulder]), Horizontal(j[kRHip] - j[kLHip])));
    add("AngleShouldersXAxis", SignedAngle(Horizontal(j[kLShoulder] - j[kRShoulder]), forward));
    add("AngleRightElbow", Angle(j[kRShoulder] - j[kRElbow], wrist[0] - j[kRElbow]));
    add("AngleLeftElbow", Angle(j[kLShoulder] - j[kLElbow], wrist[1] - j[kLElbow]));
    add("AngleRightKnee", Angle(j[kRHip] - j[kRKnee], j[kRAnkle] - j[kRKnee]));
    add("AngleLeftKnee", Angle(j[kLHip] - j[kLKnee], j[kLAnkle] - j[kLKnee]));
    add("RightForearmHorizontal", Elevation(j[kRElbow] - wrist[0]));
    add("LeftForearmHorizontal", Elevation(j[kLElbow] - wrist[1]));
    add("SwingAngClubFloor", Elevation(j[kEndClub] - j[kOrgClub]));
  }

  c.Stamp(options.modelId, t.gaps);
  return c;
}

int WriteSwingCapture(const SWING_CAPTURE& capture, const char* path) {
  const SWING_TRUTH& t = capture.truth;
  SYNTHETIC_CAPTURE_INFO info{.modelId = t.modelId, .rate = t.rate, .frames = t.frames,
                              .subject = t.laterality ? "Synthetic golfer, left-handed" : "Synthetic golfer",
                              .place = "Scripted swing",
                              .comment = "Generated by make_swing_capture"};
  double record[6];
  for (int i = 0; i < 2; ++i)
    for (int k = 0; k < 3; ++k) record[3 * i + k] = t.target[i][k];
  // The capture system's own target direction, p0 - p1 made unit: what a
  // golfer model that reads no target line takes its model frame from.
  double aim[3];
  for (int k = 0; k < 3; ++k) aim[k] = t.target[0][k] - t.target[1][k];
  const double length = std::sqrt(aim[0] * aim[0] + aim[1] * aim[1] + aim[2] * aim[2]);
  for (int k = 0; k < 3; ++k) info.targetDirection[k] = aim[k] / length;
  return SaveSyntheticCapture(capture, info, [&](CAPTURE_FILE& file) {
    file.SetClub({static_cast<unsigned char>('I'), 0, 0, 0});
    if (!t.jointEstimation) file.SetMarkerSetFlag(1);
    return file.AddRecord("RC3O", record, sizeof record);
  }, path);
}

bool WriteSwingTruth(const SWING_TRUTH& t, const char* path) {
  const SYNTHETIC_TRUTH_HEAD head{t.modelId, 0, t.laterality, t.frames, t.rate};
  const auto body = [&](std::FILE* out) {
    std::fprintf(out, "club=iron_0_0_0\n");
    if (!t.jointEstimation) std::fprintf(out, "joint_estimation=0\n");
    std::fprintf(out, "club_length_mm=%.6f\n", t.clubLength);
    std::fprintf(out, "top_frame=%d\n", t.topFrame);
    std::fprintf(out, "scripted_top_frame=%d\n", t.scriptedTopFrame);
    std::fprintf(out, "impact_frame=%d\n", t.impactFrame);
    std::fprintf(out, "impact_head_speed_mm_s=%.6f\n", t.impactHeadSpeed);
    std::fprintf(out, "impact_head_speed_mph=%.6f\n", t.impactHeadSpeedMph);
    std::fprintf(out, "impact_head_speed_filtered_mm_s=%.6f\n", t.impactHeadSpeedFiltered);
    std::fprintf(out, "plane_angle_deg=%.6f\n", t.planeAngleDeg);
    std::fprintf(out, "target_p0=%.6f %.6f %.6f\n", t.target[0][0], t.target[0][1], t.target[0][2]);
    std::fprintf(out, "target_p1=%.6f %.6f %.6f\n", t.target[1][0], t.target[1][1], t.target[1][2]);
    const std::pair<const char*, double> lengths[] = {
        {"upper_arm_mm", t.upperArm}, {"forearm_mm", t.forearm},           {"thigh_mm", t.thigh},
        {"shank_mm", t.shank},        {"hip_width_mm", t.hipWidth},        {"shoulder_width_mm", t.shoulderWidth},
        {"torso_height_mm", t.torsoHeight}, {"neck_length_mm", t.neckLength}};
    for (const auto& [key, value] : lengths) std::fprintf(out, "%s=%.6f\n", key, value);
  };
  return WriteSyntheticTruth(path, head, body, t.gaps, [&](std::FILE* out) {
    for (const SWING_ANGLE& a : t.angles)
      std::fprintf(out, "angle=%d %s %.6f\n", a.frame, a.name.c_str(), a.degrees);
    for (const SWING_POINT& p : t.points)
      std::fprintf(out, "point=%d %s %.6f %.6f %.6f\n", p.frame, p.name.c_str(), p.position[0],
                   p.position[1], p.position[2]);
  });
}

std::string CheckSwingCaptureFile(const SWING_CAPTURE& capture, const char* path) {
  const SWING_TRUTH& t = capture.truth;
  int result = 0;
  const CAPTURE_FILE file(path, &result);
  if (result != CAPTURE_FILE::kOk) return std::string(path) + ": cannot be read, result " + std::to_string(result);
  CAPTURE_HEADER header;
  file.GetHeader(&header);
  if (int(header.GetFrameCount()) != t.frames) return "frame count differs";
  if (header.GetSampleRate() != t.rate) return "sample rate differs";
  if (file.GetMarkerModelIndex() != t.modelId) return "marker-set model differs";
  if (file.GetNumPoints() != int(capture.markerNames.size())) return "point count differs";
  CAPTURE_BLOCK block;
  file.GetBlock(&block);
  if ((block.GetMarkerSetFlag() == 0) != t.jointEstimation) return "joint-centre estimation byte differs";
  for (size_t p = 0; p < capture.markerNames.size(); ++p) {
    const char* name = capture.markerNames[p].c_str();
    const double* rows[3] = {file.GetXRow(name), file.GetYRow(name), file.GetZRow(name)};
    const std::vector<double>* expected[3] = {&capture.x[p], &capture.y[p], &capture.z[p]};
    for (int a = 0; a < 3; ++a) {
      if (!rows[a]) return std::string("no row for ") + name;
      for (int f = 0; f < t.frames; ++f) {
        const double want = (*expected[a])[size_t(f)], got = rows[a][f];
        const bool wantMissing = want >= kSyntheticMissing, gotMissing = !(got < kSyntheticMissing);
        if (wantMissing != gotMissing || (!wantMissing && std::fabs(got - want) > 1e-3 * (1.0 + std::fabs(want))))
          return std::string(name) + " differs at frame " + std::to_string(f + 1);
      }
    }
  }
  double record[6] = {};
  if (file.GetRecordLength("RC3O") != sizeof record) return "no RC3O record of 6 doubles";
  if (!file.GetRecord("RC3O", record, sizeof record, 0)) return "RC3O record unreadable";
  for (int i = 0; i < 6; ++i)
    if (record[i] != t.target[i / 3][i % 3]) return "RC3O record differs";
  return {};
}
