// KICK_CAPTURE: the scripted kick, the markers that the soccer estimation turns back into its
// joint centres, the truth and the capture file.
#include "tools/kick_capture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <vector>

#include "bodymodel/capture_file.h"
#include "bodymodel/capture_format.h"
#include "catalogue/markalog.h"
#include "core/dtrajectory3d.h"
#include "core/model_parameter.h"
#include "core/num.h"
#include "soccermodels/soccer_models.h"
#include "soccermodels/soccer_multibody.h"

namespace {

constexpr size_t kLessonNameBytes = 256;

// n of "skin<n>" for n in 1..99; 0 for any other name.
int SkinNumber(const std::string& name) {
  if (name.size() < 5 || name.size() > 6 || name.compare(0, 4, "skin") != 0) return 0;
  int n = 0;
  for (size_t i = 4; i < name.size(); ++i) {
    if (name[i] < '0' || name[i] > '9') return 0;
    n = n * 10 + (name[i] - '0');
  }
  return n;
}

// The bytes of a lesson script file; throws std::runtime_error when it cannot be read.
std::string ReadScript(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in.is_open()) throw std::runtime_error(path + ": cannot be opened");
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw std::runtime_error(path + ": cannot be read");
  return bytes;
}

constexpr double kPi = 3.141592653589793;
constexpr double kDeg = kPi / 180.0;

// The player (mm) is scripted right-footed: y up, the ground at y = 0, the
// right side at +z, running along +x towards the ball and the target. A
// left-footed kick is its mirror image through the plane z = 0.
//
// Normalised time u runs 0..1 over the capture (1.5 s in the sample): the
// player stands still, then steps with the left foot from 1.25 m behind the
// ball onto the plant beside it while the right foot pushes off (the
// approach); the right leg swings back (hip extended, knee folding), the
// thigh swings forward and the shank whips the foot through the ball with the
// knee extending fast; the pelvis and the trunk turn towards the target, the
// trunk leans back, the standing knee flexes under the load and the arms
// swing against the legs, the left one out to the side for balance; the
// follow-through carries the leg forward and up, then down, while the
// standing heel leaves the ground.
constexpr double kThigh = 430.0;
constexpr double kShank = 420.0;
constexpr double kHipHalfWidth = 100.0;  // hip joint centres 100 mm either side of the pelvis's middle
constexpr double kAnkleHeight = 110.0;   // ankle joint above the ground, foot flat
// Foot points in the foot's frame (forward f, up v) from the ankle joint:
// the top of the foot 140 ahead and 30 down (80 mm above the ground when the
// foot is flat), the ball of the foot (the pivot of a rising heel) 150 ahead
// and 100 down; the heel marker below (HeelOffset).
constexpr double kTopAhead = 140.0, kTopDown = 30.0;
constexpr double kBallAhead = 150.0, kBallDown = 100.0;
// Marker offsets of the legs: knee and calf markers 70 mm lateral, the calf
// marker 120 mm up the shank from the ankle joint.
constexpr double kLegMarkerOut = 70.0;
constexpr double kCalfUp = 120.0;
constexpr double kCentreHeight = 100.0;  // trunk centre above the hip joints' midpoint
constexpr double kBackHipBehind = 110.0;
constexpr double kMarkerTolerance = 1e-7;  // mm, of the fitted markers
constexpr double kCoordinateCutoffHz = 7.0;  // the soccer model's filter of its joint coordinates

// Where the feet stand before the approach, straight under the hips and
// parallel, and where the left foot plants (ankle joints, feet flat). The
// left foot lands, and the right one leaves the ground, turned 10 degrees out.
constexpr double kStartX = -1150.0, kStartZ = kHipHalfWidth;
constexpr double kPlantX = -150.0, kPlantZ = -230.0;
constexpr double kToeOut = 10.0;

// Events (normalised time).
constexpr double kStill = 0.125;       // the approach starts
constexpr double kHeelOff = 0.20;      // the right heel rises
constexpr double kToeOff = 0.30;       // the right foot leaves the ground
constexpr double kPlant = 0.50;        // the left foot plants
constexpr double kLeftHeelOff = 0.82;  // the standing heel rises in the follow-through

double SmootherStep(double t) {
  t = std::clamp(t, 0.0, 1.0);
  return t * t * t * (t * (6.0 * t - 15.0) + 10.0);
}

// A value through keys (u, value): cubic Hermite with Catmull-Rom slopes
// (one-sided at the ends), constant outside the keys.
struct KEY {
  double u, value;
};

double Spline(const KEY* keys, size_t n, double u) {
  if (u <= keys[0].u) return keys[0].value;
  if (u >= keys[n - 1].u) return keys[n - 1].value;
  size_t k = 0;
  while (u > keys[k + 1].u) ++k;
  const auto slope = [&](size_t i) {
    if (i == 0 || i == n - 1) return 0.0;
    return (keys[i + 1].value - keys[i - 1].value) / (keys[i + 1].u - keys[i - 1].u);
  };
  const double h = keys[k + 1].u - keys[k].u;
  const double t = (u - keys[k].u) / h;
  const double t2 = t * t, t3 = t2 * t;
  return (2 * t3 - 3 * t2 + 1) * keys[k].value + (t3 - 2 * t2 + t) * h * slope(k) +
         (-2 * t3 + 3 * t2) * keys[k + 1].value + (t3 - t2) * h * slope(k + 1);
}

template <size_t N>
double Spline(const KEY (&keys)[N], double u) {
  return Spline(keys, N, u);
}

// The pelvis: the middle of the hip joints (x, y, z), its turn about the
// vertical (degrees, positive brings the right hip forward), and the trunk's
// turn and backward lean.
constexpr KEY kPelvisX[] = {{kStill, kStartX}, {0.20, -1060.0}, {0.30, -840.0}, {0.36, -680.0}, {0.42, -520.0}, {kPlant, -380.0}, {0.60, -260.0}, {0.75, -110.0}, {1.0, 20.0}};
constexpr KEY kPelvisY[] = {{kStill, 950.0}, {0.30, 935.0}, {kPlant, 920.0}, {0.60, 937.0}, {0.80, 930.0},
                            {1.0, 930.0}};
constexpr KEY kPelvisZ[] = {{kStill, 0.0}, {kPlant, -60.0}, {0.60, -80.0}, {1.0, -40.0}};
constexpr KEY kPelvisTurn[] = {{kStill, 0.0}, {0.30, -5.0}, {0.45, -20.0}, {0.60, 8.0}, {0.75, 25.0}, {1.0, 30.0}};
constexpr KEY kTrunkTurn[] = {{kStill, 0.0}, {0.30, 5.0}, {0.45, -10.0}, {0.60, 5.0}, {0.80, 25.0}, {1.0, 28.0}};
constexpr KEY kTrunkLean[] = {{kStill, 0.0}, {0.45, 6.0}, {0.60, 12.0}, {0.80, 8.0}, {1.0, 4.0}};
// The arms (degrees): the upper arm's swing forward of the trunk's line and
// its rise out to the side, and the elbow's flexion. They swing against the
// legs, as in running, and so against the turn the kicking leg gives the
// trunk: the right arm forward while the right leg swings back, back as it
// swings through; the left arm (the arm opposite the kicking leg) out to
// the side for balance, drawn back in the back swing and swung forward and
// across in the follow-through. Both hang still, a little forward and bent,
// while the player stands.
constexpr KEY kRightArmSwing[] = {{0.25, 12.0}, {0.36, 28.0}, {0.47, 35.0}, {0.56, 20.0}, {0.66, -22.0}, {0.80, -20.0}, {1.0, 0.0}};
constexpr KEY kRightArmRise[] = {{0.25, 3.0}, {0.45, 15.0}, {0.62, 30.0}, {0.80, 25.0}, {1.0, 12.0}};
constexpr KEY kRightElbow[] = {{0.25, 21.0}, {0.45, 55.0}, {0.62, 70.0}, {0.80, 60.0}, {1.0, 35.0}};
constexpr KEY kLeftArmSwing[] = {{kStill, 12.0}, {0.35, -12.0}, {0.50, -30.0}, {0.60, -12.0}, {0.72, 30.0}, {0.85, 42.0}, {1.0, 25.0}};
constexpr KEY kLeftArmRise[] = {{kStill, 3.0}, {0.45, 45.0}, {0.56, 65.0}, {0.70, 55.0}, {1.0, 30.0}};
constexpr KEY kLeftElbow[] = {{kStill, 21.0}, {0.45, 45.0}, {0.60, 35.0}, {0.80, 60.0}, {1.0, 40.0}};
constexpr double kUpperArm = 286.5, kForearm = 261.0;

// The kicking leg in the air, in the vertical plane of the pelvis's forward
// direction: the thigh's angle forward of the vertical, the knee's flexion,
// and how far the foot points down beyond the shank's square (the ankle
// extended for the instep). The first key is taken from the leg at toe-off.
constexpr KEY kSwingThigh[] = {{0.38, -26.0}, {0.44, -30.0}, {0.54, -8.0}, {0.572, 14.0}, {0.60, 34.0}, {0.622, 64.0}, {0.655, 100.0}, {0.72, 112.0}, {0.80, 95.0}, {1.0, 30.0}};
constexpr KEY kSwingKnee[] = {{0.38, 100.0}, {0.44, 124.0}, {0.536, 132.0}, {0.563, 124.0}, {0.585, 88.0}, {0.602, 38.0}, {0.619, 11.0}, {0.70, 9.0}, {0.85, 28.0}, {1.0, 25.0}};
constexpr KEY kSwingAnkle[] = {{0.38, 40.0}, {0.448, 30.0}, {0.52, 22.0}, {0.575, 20.0}, {0.605, 42.0}, {0.72, 40.0}, {1.0, 20.0}};
// The kicking foot's roll about its own length (degrees, its outer edge
// down) and its turn out from the pelvis's direction in the air.
constexpr KEY kSwingRoll[] = {{kToeOff, 0.0}, {0.448, -12.0}, {0.605, -15.0}, {0.80, -10.0}, {1.0, -5.0}};
constexpr double kSwingToeOut = 30.0;

VECTOR3 Heading(double degrees) {
  const double a = degrees * kDeg;
  return {std::cos(a), 0.0, -std::sin(a)};  // positive turns from +x towards -z
}

// v turned by degrees about the vertical (as Heading).
VECTOR3 Turn(const VECTOR3& v, double degrees) {
  const double a = degrees * kDeg, c = std::cos(a), s = std::sin(a);
  return {c * v.x + s * v.z, v.y, -s * v.x + c * v.z};
}

// v turned by an angle (radians) about the unit axis k (Rodrigues).
VECTOR3 Rotate(const VECTOR3& v, const VECTOR3& k, double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  return c * v + s * Cross(k, v) + (1.0 - c) * Dot(k, v) * k;
}

// A foot's frame: forward f, up v (a right-handed lateral is f x v, to the
// right). Heading in degrees (as Heading), pitch the toe down (degrees),
// roll about f (degrees, positive lifts the right edge of the foot).
struct FOOT {
  VECTOR3 f, v;
};

FOOT FootFrame(double heading, double pitchDown, double roll) {
  const VECTOR3 ahead = Heading(heading);
  const VECTOR3 right = Cross(ahead, VECTOR3{0, 1, 0});
  FOOT foot;
  foot.f = Rotate(ahead, right, -pitchDown * kDeg);
  foot.v = Rotate(VECTOR3{0, 1, 0}, right, -pitchDown * kDeg);
  foot.v = Rotate(foot.v, foot.f, -roll * kDeg);
  return foot;
}

// The knee between hip h and ankle a, bent forward: in the plane of the
// direction ahead, square to the line from hip to ankle and turned from it
// towards ahead about the leg's lateral axis. (The part of ahead square to
// that line would turn round once the leg rises above the horizontal and
// bend the knee backwards.)
VECTOR3 KneeBetween(const VECTOR3& h, const VECTOR3& a, const VECTOR3& ahead) {
  const VECTOR3 d = a - h;
  const double reach = std::min(Norm(d), kThigh + kShank - 1e-6);
  const VECTOR3 dn = Unit(d);
  const double cosAlpha = (kThigh * kThigh + reach * reach - kShank * kShank) / (2.0 * kThigh * reach);
  const double alpha = std::acos(std::clamp(cosAlpha, -1.0, 1.0));
  const VECTOR3 right = Cross(ahead, VECTOR3{0, 1, 0});
  const VECTOR3 bend = Unit(Cross(right, dn));
  return h + kThigh * (std::cos(alpha) * dn + std::sin(alpha) * bend);
}

// One leg's joint centres and foot points.
struct LEG {
  VECTOR3 hip, knee, ankle, heel, top;
};

// The heel marker in the foot's frame (forward, up, outwards): where the
// soccer estimation looks for it at the reference posture, 90 mm down the
// shank from the ankle joint and 50 mm behind it (the standing feet of the
// first frame).
struct HEEL_OFFSET {
  double ahead = 0.0, up = 0.0, out = 0.0;
};
HEEL_OFFSET HeelOffset();

LEG LegFrom(const VECTOR3& hip, const VECTOR3& ankle, const FOOT& foot, const VECTOR3& ahead, double side,
            const HEEL_OFFSET& heel) {
  LEG leg;
  leg.hip = hip;
  leg.ankle = ankle;
  leg.knee = KneeBetween(hip, ankle, ahead);
  const VECTOR3 out = side * Cross(foot.f, foot.v);
  leg.heel = ankle + heel.ahead * foot.f + heel.up * foot.v + heel.out * out;
  leg.top = ankle + kTopAhead * foot.f - kTopDown * foot.v;
  return leg;
}

// A foot on the ground pivoting on the ball of the foot: the ankle of a foot
// whose flat position has its ankle at (x, z), turned to the heading and its
// heel raised by pitchDown degrees, the ball staying where it was.
VECTOR3 AnkleOnGround(double x, double z, double flatHeading, double heading, double pitchDown) {
  const VECTOR3 ankle0{x, kAnkleHeight, z};
  const VECTOR3 pivot = ankle0 + kBallAhead * FootFrame(flatHeading, 0.0, 0.0).f - kBallDown * VECTOR3{0, 1, 0};
  const FOOT turned = FootFrame(heading, 0.0, 0.0);
  const VECTOR3 right = Cross(turned.f, VECTOR3{0, 1, 0});
  const VECTOR3 back = -kBallAhead * turned.f + kBallDown * VECTOR3{0, 1, 0};
  return pivot + Rotate(back, right, -pitchDown * kDeg);
}

struct PELVIS {
  VECTOR3 middle;
  double turn = 0.0;  // degrees
};

PELVIS PelvisAt(double u) {
  return {{Spline(kPelvisX, u), Spline(kPelvisY, u), Spline(kPelvisZ, u)}, Spline(kPelvisTurn, u)};
}

VECTOR3 HipOf(const PELVIS& p, double side) { return p.middle + Turn({0, 0, side * kHipHalfWidth}, p.turn); }

// The left (standing) leg: the step onto the plant, then planted.
LEG LeftLeg(double u) {
  const PELVIS p = PelvisAt(u);
  const double heading = kToeOut * SmootherStep((u - kStill) / (kPlant - kStill));
  double x = kStartX, z = -kStartZ, lift = 0.0, pitchDown = 0.0;
  if (u > kStill) {
    const double s = std::clamp((u - kStill) / (kPlant - kStill), 0.0, 1.0);
    const double e = SmootherStep(s);
    x = kStartX + (kPlantX - kStartX) * e;
    z = -kStartZ + (kPlantZ + kStartZ) * e;
    lift = 100.0 * std::sin(kPi * s);
    pitchDown = 20.0 * std::sin(kPi * s);
  }
  VECTOR3 ankle{x, kAnkleHeight + lift, z};
  if (u >= kPlant) {
    const double rise = SmootherStep((u - kLeftHeelOff) / (1.0 - kLeftHeelOff));
    pitchDown = 25.0 * rise;
    ankle = AnkleOnGround(kPlantX, kPlantZ, heading, heading, pitchDown);
    // As the hips move on past the planted foot the heel rises further
    // where the leg, its knee kept 5 degrees bent, would not reach.
    const VECTOR3 hip = HipOf(p, -1.0);
    const double reach = std::sqrt(kThigh * kThigh + kShank * kShank + 2.0 * kThigh * kShank * std::cos(5.0 * kDeg));
    if (Norm(ankle - hip) > reach) {
      double low = pitchDown, high = 60.0;
      for (int i = 0; i < 60; ++i) {
        const double mid = 0.5 * (low + high);
        (Norm(AnkleOnGround(kPlantX, kPlantZ, heading, heading, mid) - hip) > reach ? low : high) = mid;
      }
      pitchDown = high;
      ankle = AnkleOnGround(kPlantX, kPlantZ, heading, heading, pitchDown);
    }
  }
  return LegFrom(HipOf(p, -1.0), ankle, FootFrame(heading, pitchDown, 0.0), Heading(heading), -1.0, HeelOffset());
}

// The right (kicking) leg on the ground: planted, then its heel rising.
LEG RightLegOnGround(double u, const HEEL_OFFSET& heel = HeelOffset()) {
  const PELVIS p = PelvisAt(u);
  // The foot turns out as its heel rises.
  const double rise = SmootherStep((u - kHeelOff) / (kToeOff - kHeelOff));
  const double heading = -kToeOut * rise;
  const double pitchDown = 35.0 * rise;
  const VECTOR3 ankle = AnkleOnGround(kStartX, kStartZ, 0.0, heading, pitchDown);
  return LegFrom(HipOf(p, 1.0), ankle, FootFrame(heading, pitchDown, 0.0), Heading(heading), 1.0, heel);
}

HEEL_OFFSET HeelOffset() {
  static const HEEL_OFFSET offset = [] {
    const LEG leg = RightLegOnGround(0.0, HEEL_OFFSET{});
    const FOOT foot = FootFrame(0.0, 0.0, 0.0);
    const VECTOR3 down = Unit(leg.ankle - leg.knee);
    const VECTOR3 ahead = Unit(foot.f - Dot(foot.f, down) * down);
    const VECTOR3 d = 90.0 * down - 50.0 * ahead;
    return HEEL_OFFSET{Dot(d, foot.f), Dot(d, foot.v), Dot(d, Cross(foot.f, foot.v))};
  }();
  return offset;
}

// The right leg at toe-off in the swing's terms: thigh angle and knee
// flexion in the plane of the pelvis's direction that put the ankle where
// it is, the ankle's lateral offset from that plane, and the foot's angle
// down beyond the shank's square.
struct SWING_START {
  double thigh = 0.0, knee = 0.0, lateral = 0.0, ankle = 0.0;
};

SWING_START SwingStart() {
  const LEG leg = RightLegOnGround(kToeOff);
  const PELVIS p = PelvisAt(kToeOff);
  const VECTOR3 ahead = Heading(p.turn);
  const VECTOR3 right = Cross(ahead, VECTOR3{0, 1, 0});
  const VECTOR3 d = leg.ankle - leg.hip;
  SWING_START s;
  s.lateral = Dot(d, right);
  const double fwd = Dot(d, ahead), down = -d.y;
  const double reach = std::hypot(fwd, down);
  const double cosKnee = (reach * reach - kThigh * kThigh - kShank * kShank) / (2.0 * kThigh * kShank);
  s.knee = std::acos(std::clamp(cosKnee, -1.0, 1.0));
  const double toAnkle = std::atan2(fwd, down);
  const double inner = std::atan2(kShank * std::sin(s.knee), kThigh + kShank * std::cos(s.knee));
  s.thigh = toAnkle + inner;
  // The shank's angle forward of the vertical is thigh - knee; the foot
  // turns with it (toe up as the lower shank swings forward).
  const double pitchDown = 35.0;  // the heel raised at toe-off
  s.ankle = pitchDown + (s.thigh - s.knee) / kDeg;
  s.thigh /= kDeg;
  s.knee /= kDeg;
  return s;
}

// The right leg in the air.
LEG RightLegInAir(double u) {
  const PELVIS p = PelvisAt(u);
  static const SWING_START start = SwingStart();
  const auto withStart = [](double value, const KEY* keys, size_t n) {
    std::vector<KEY> all{{kToeOff, value}};
    all.insert(all.end(), keys, keys + n);
    return all;
  };
  static const std::vector<KEY> thighKeys = withStart(start.thigh, kSwingThigh, std::size(kSwingThigh));
  static const std::vector<KEY> kneeKeys = withStart(start.knee, kSwingKnee, std::size(kSwingKnee));
  static const std::vector<KEY> ankleKeys = withStart(start.ankle, kSwingAnkle, std::size(kSwingAnkle));
  const double thigh = Spline(thighKeys.data(), thighKeys.size(), u) * kDeg;
  const double knee = Spline(kneeKeys.data(), kneeKeys.size(), u) * kDeg;
  const double shank = thigh - knee;  // forward of the vertical
  const VECTOR3 ahead = Heading(p.turn);
  const VECTOR3 right = Cross(ahead, VECTOR3{0, 1, 0});
  const VECTOR3 up{0, 1, 0};
  const VECTOR3 hip = HipOf(p, 1.0);
  const double lateral = start.lateral * (1.0 - SmootherStep((u - kToeOff) / (0.45 - kToeOff)));
  const VECTOR3 ankle = hip + kThigh * (std::sin(thigh) * ahead - std::cos(thigh) * up) +
                        kShank * (std::sin(shank) * ahead - std::cos(shank) * up) + lateral * right;
  // The foot's heading turns from the planted foot's to the pelvis's plus
  // the turn out of the instep kick.
  const double toward = SmootherStep((u - kToeOff) / (0.448 - kToeOff));
  const double heading = -kToeOut + ((p.turn - kSwingToeOut) - -kToeOut) * toward;
  const double pitchDown = Spline(ankleKeys.data(), ankleKeys.size(), u) - shank / kDeg;
  return LegFrom(hip, ankle, FootFrame(heading, pitchDown, Spline(kSwingRoll, u)), ahead, 1.0, HeelOffset());
}

LEG RightLeg(double u) { return u <= kToeOff ? RightLegOnGround(u) : RightLegInAir(u); }

// The 21 points of the marker tables, in basic-point order.
enum POINT {
  kRShoulder, kLShoulder, kRElbow, kLElbow, kRWrist, kLWrist, kCentre, kRHip, kLHip, kRKnee,
  kLKnee, kRAnkle, kLAnkle, kRHeel, kLHeel, kRTopFoot, kLTopFoot, kTopHead2, kTopHead1,
  kTopHead3, kThroat, kPointCount
};

using FRAME_POINTS = std::array<VECTOR3, kPointCount>;

// One frame of the script: joint centres (the estimation's targets) and the
// first guess of the markers.
void ScriptFrame(double u, bool rightKicks, FRAME_POINTS* joints, FRAME_POINTS* markers) {
  FRAME_POINTS& j = *joints;
  FRAME_POINTS& m = *markers;
  u = std::clamp(u, 0.0, 1.0);
  const PELVIS p = PelvisAt(u);
  const VECTOR3 up{0, 1, 0};
  const VECTOR3 pelvisAhead = Heading(p.turn);
  const VECTOR3 pelvisRight = Cross(pelvisAhead, up);
  const LEG legs[2] = {RightLeg(u), LeftLeg(u)};
  for (int side = 0; side < 2; ++side) {
    const LEG& leg = legs[side];
    const double out = side == 0 ? 1.0 : -1.0;
    // Lateral of the leg: square to the shank and to the foot, outwards.
    const VECTOR3 shank = Unit(leg.knee - leg.ankle);
    const VECTOR3 lateral = Unit(-out * Cross(shank, leg.top - leg.heel));
    j[kRHip + side] = leg.hip;
    j[kRKnee + side] = leg.knee;
    j[kRAnkle + side] = leg.ankle;
    j[kRHeel + side] = leg.heel;
    j[kRTopFoot + side] = leg.top;
    m[kRKnee + side] = leg.knee + kLegMarkerOut * lateral;
    m[kRAnkle + side] = leg.ankle + kCalfUp * shank + kLegMarkerOut * lateral;
    m[kRHeel + side] = leg.heel;
    m[kRTopFoot + side] = leg.top;
    // Hip markers: each joint 50 mm plus 0.15 of the marker distance inwards.
    m[kRHip + side] = p.middle + ((kHipHalfWidth + 50.0) / 0.7) * out * pelvisRight;
  }
  j[kCentre] = p.middle + kCentreHeight * up;
  m[kCentre] = p.middle + kCentreHeight * up - kBackHipBehind * pelvisAhead;

  // The trunk: turned about the vertical through the pelvis, leaning back
  // about its own right-hand axis. Points in the trunk's frame (ahead,
  // up, right) from the pelvis's middle.
  const double trunkTurn = Spline(kTrunkTurn, u);
  const VECTOR3 ahead = Heading(trunkTurn);
  const VECTOR3 right = Cross(ahead, up);
  const double lean = Spline(kTrunkLean, u) * kDeg;
  const VECTOR3 tAhead = Rotate(ahead, right, lean);
  const VECTOR3 tUp = Rotate(up, right, lean);
  const auto trunk = [&](double a, double h, double r) { return p.middle + a * tAhead + h * tUp + r * right; };
  for (int side = 0; side < 2; ++side) {
    const double out = side == 0 ? 1.0 : -1.0;
    const VECTOR3 outwards = out * right;
    const VECTOR3 shoulder = trunk(0.0, 500.0, 190.0 * out);
    const double swing = Spline(side == 0 ? kRightArmSwing : kLeftArmSwing, u) * kDeg;
    const double rise = Spline(side == 0 ? kRightArmRise : kLeftArmRise, u) * kDeg;
    const double bend = Spline(side == 0 ? kRightElbow : kLeftElbow, u) * kDeg;
    // The upper arm from hanging down: out to the side about the trunk's
    // forward axis, then forward; the forearm bent forward from it.
    const VECTOR3 sideways = std::cos(rise) * -1.0 * tUp + std::sin(rise) * outwards;
    const VECTOR3 upper = std::cos(swing) * sideways + std::sin(swing) * tAhead;
    const VECTOR3 front = Unit(tAhead - Dot(tAhead, upper) * upper);
    const VECTOR3 forearm = std::cos(bend) * upper + std::sin(bend) * front;
    const VECTOR3 elbow = shoulder + kUpperArm * upper;
    const VECTOR3 wrist = elbow + kForearm * forearm;
    j[kRShoulder + side] = shoulder;
    j[kRElbow + side] = elbow;
    j[kRWrist + side] = wrist;
    m[kRShoulder + side] = shoulder;
    m[kRWrist + side] = wrist;
    // The elbow marker 100 mm off the joint across the arm's plane.
    const VECTOR3 n = Unit(out * Cross(wrist - elbow, shoulder - elbow));
    m[kRElbow + side] = elbow + 100.0 * n;
  }
  j[kTopHead3] = m[kTopHead3] = trunk(-90.0, 710.0, 0.0);
  j[kTopHead2] = m[kTopHead2] = trunk(90.0, 710.0, 0.0);
  j[kTopHead1] = m[kTopHead1] = trunk(0.0, 790.0, 0.0);
  m[kThroat] = trunk(40.0, 550.0, 0.0);
  j[kThroat] = m[kThroat];  // replaced by the estimate (it lies on the trunk line)

  if (!rightKicks) {
    // The mirror image: z negated, right and left exchanged.
    for (FRAME_POINTS* points : {joints, markers}) {
      for (VECTOR3& q : *points) q.z = -q.z;
      for (const int r : {kRShoulder, kRElbow, kRWrist, kRHip, kRKnee, kRAnkle, kRHeel, kRTopFoot})
        std::swap((*points)[size_t(r)], (*points)[size_t(r + 1)]);
    }
  }
}

// The soccer estimation of every frame on the given markers, as the soccer
// model runs it: personalisation on the marker trajectories, the statistic
// of the hip-centre distance over the first pass, then each frame's fit.
std::vector<FRAME_POINTS> Estimate(const std::vector<FRAME_POINTS>& markers) {
  SOCCER_MULTIBODY model("Soccer");
  if (model.Read(nullptr, 32) != 0 || model.GetMissingName())
    throw std::runtime_error("the built-in soccer definition cannot be read");
  const int frames = int(markers.size());
  std::vector<std::unique_ptr<DTRAJECTORY3D>> owned;
  std::vector<const TRAJECTORY3D*> trajectories;
  for (int i = 0; i < kPointCount; ++i) {
    auto t = std::make_unique<DTRAJECTORY3D>();
    t->SetName(LABEL(kSoccerMarkerTable[i].point, 0));
    for (int f = 0; f < frames; ++f) t->SetPoint(markers[size_t(f)][size_t(i)], f);
    trajectories.push_back(t.get());
    owned.push_back(std::move(t));
  }
  const int parameters = model.GetParameterCount();
  std::vector<MODEL_PARAMETER> records(static_cast<size_t>(parameters));
  std::vector<double> sums(size_t(parameters), 0.0);
  std::vector<double> flat(3 * kPointCount);
  std::vector<unsigned char> seen(kPointCount, 0);
  for (int f = 0; f < frames; ++f) {
    for (int i = 0; i < kPointCount; ++i) {
      flat[3 * size_t(i)] = markers[size_t(f)][size_t(i)].x;
      flat[3 * size_t(i) + 1] = markers[size_t(f)][size_t(i)].y;
      flat[3 * size_t(i) + 2] = markers[size_t(f)][size_t(i)].z;
    }
    model.InitBasicPoints(kPointCount, flat.data(), records.data(), seen.data());
    for (int k = 0; k < parameters; ++k) sums[size_t(k)] += records[size_t(k)].m_value;
  }
  // Every parameter the fit reads is a mean (statistic 0) of the first pass.
  for (int k = 0; k < parameters; ++k) records[size_t(k)].m_value = sums[size_t(k)] / frames;
  model.PrepareTrajectories(kPointCount, frames, trajectories.data(), 0, 0);
  std::vector<FRAME_POINTS> estimates(static_cast<size_t>(frames));
  for (int f = 0; f < frames; ++f) {
    model.SetBasicPointsFromMarkers(f, kPointCount, markers[size_t(f)].data(), records.data(), 0);
    for (int i = 0; i < kPointCount; ++i)
      estimates[size_t(f)][size_t(i)] = model.GetBasicPointAt(i)->m_position;
  }
  return estimates;
}

// The 90-degree foot marker F whose top-of-foot estimate (F + 80 side n +
// 70 d + 50 w, n the normal of knee, calf and F, d from the calf to the
// knee, w = n x d) is the point t.
VECTOR3 Foot90Marker(const VECTOR3& knee, const VECTOR3& calf, const VECTOR3& t, double side) {
  const VECTOR3 d = Unit(knee - calf);
  const VECTOR3 toTop = t - calf;
  const VECTOR3 q = toTop - Dot(toTop, d) * d;
  const double rho = Norm(q);
  const double a = 80.0 * side / rho;
  if (!(std::fabs(a) < 1.0)) throw std::runtime_error("the top of the foot is too near the shank");
  const VECTOR3 qHat = (1.0 / rho) * q;
  const VECTOR3 across = Cross(d, qHat);
  for (const double sign : {1.0, -1.0}) {
    const VECTOR3 n = a * qHat + (sign * std::sqrt(1.0 - a * a)) * across;
    const VECTOR3 w = Unit(Cross(n, d));
    const VECTOR3 f = t - (80.0 * side) * n - 70.0 * d - 50.0 * w;
    // The model's own estimate from that marker.
    const VECTOR3 n2 = Unit(Cross(calf - knee, calf - f));
    const VECTOR3 back = f + (80.0 * side) * n2 + 70.0 * d + 50.0 * Unit(Cross(n2, d));
    if (Norm(back - t) < 1e-6) return f;
  }
  throw std::runtime_error("no 90-degree foot marker gives the top of the foot");
}

double Degrees(const VECTOR3& a, const VECTOR3& b) { return NumAngleBetween(a, b) / kDeg; }

VECTOR3 Horizontal(const VECTOR3& v) { return {v.x, 0.0, v.z}; }

// The ankle point of the soccer model's foot body. The body carries the
// heel, the top of the foot and the ankle as they stand in the model's
// reference posture (the heel 20 mm under the ankle, the top of the foot the
// foot's length ahead of the ankle at its height) and lies along the heel to
// top-of-foot line in the plane of the ankle, heel and top of the foot of
// the frame; so its ankle point is not the ankle joint centre.
VECTOR3 FootBodyAnkle(const VECTOR3& ankle, const VECTOR3& heel, const VECTOR3& top) {
  const VECTOR3 along = Unit(top - heel);
  const VECTOR3 normal = Unit(Cross(ankle - heel, top - heel));
  const VECTOR3 up = Cross(along, normal);
  return heel + 20.0 * up + (Norm(top - heel) - Norm(top - ankle)) * along;
}

// The knee flexions (11, 12) and, where both feet's horizontal directions are
// longer than 50 mm (shorter ones give no steady angle), the angle between
// the feet (81, 82) and their directions (83, 84), in degrees, as the soccer
// model measures them: the knees from the foot bodies' ankle points, the
// feet's directions along their heel to top-of-foot lines.
std::vector<KICK_VALUE> LegAngles(const FRAME_POINTS& j) {
  std::vector<KICK_VALUE> values;
  const auto add = [&](int id, double value) { values.push_back({0, id, value}); };
  for (int side = 0; side < 2; ++side) {
    const VECTOR3 ankle = FootBodyAnkle(j[size_t(kRAnkle + side)], j[size_t(kRHeel + side)], j[size_t(kRTopFoot + side)]);
    const VECTOR3& hip = j[size_t(kRHip + side)];
    const VECTOR3& knee = j[size_t(kRKnee + side)];
    add(11 + side, Degrees(hip - knee, knee - ankle));
  }
  const VECTOR3 right = Horizontal(j[kRTopFoot] - j[kRHeel]);
  const VECTOR3 left = Horizontal(j[kLTopFoot] - j[kLHeel]);
  if (Norm(right) > 50.0 && Norm(left) > 50.0) {
    VECTOR3 a = Unit(right);
    const VECTOR3 b = Unit(left);
    if (Dot(a, b) < 0.0) a = -1.0 * a;
    add(81, Degrees(a, b));
    add(82, Degrees(a, b));
    add(83, Degrees({1, 0, 0}, right));
    add(84, Degrees({1, 0, 0}, left));
  }
  return values;
}

}  // namespace

std::string CheckKickOptions(const KICK_OPTIONS& o) {
  if (o.modelId < 32 || o.modelId > 35) return "the marker set must be 32, 33, 34 or 35";
  if (o.rate < 50 || o.rate > 2000) return "the rate must lie between 50 and 2000 frames per second";
  if (o.frames < 50 || o.frames > 20000) return "the frames must lie between 50 and 20000";
  if (double(o.frames) / o.rate < 0.5) return "the kick must last at least 0.5 s";
  if (o.version != 2 && o.version != 4) return "the version must be 2 or 4";
  if (o.gender != "male" && o.gender != "female") return "the gender must be male or female";
  if (SkinNumber(o.skin) < 1) return "the skin must be named skin1 to skin99";
  if (o.subject.size() > 255) return "the subject's name must be shorter than 256 characters";
  if (o.kit.size() > 255) return "the kit's name must be shorter than 256 characters";
  if (!o.lessons.empty() && !o.bareScript.empty()) return "a blob holds lessons or one bare script, not both";
  for (const KICK_LESSON& l : o.lessons) {
    if (l.name.empty() || l.name.size() > 256) return "a lesson's name must have 1 to 256 characters";
    if (l.scriptPath.empty()) return "a lesson needs a script file";
  }
  if (o.claimedLessons >= 0 && o.lessons.empty()) return "a lesson count to claim needs lessons";
  if (o.version == 2 && !o.attachments.empty()) return "a version-2 capture carries no attachments";
  return "";
}

std::vector<std::uint8_t> PackLessonBlob(const std::vector<std::pair<std::string, std::string>>& lessons,
                                         int claimedCount) {
  std::vector<std::uint8_t> blob;
  const auto put32 = [&](std::uint32_t v) {
    for (int b = 0; b < 4; ++b) blob.push_back(std::uint8_t(v >> (8 * b)));
  };
  put32(std::uint32_t(claimedCount >= 0 ? claimedCount : int(lessons.size())));
  for (const auto& [name, script] : lessons) {
    if (name.size() > kLessonNameBytes) throw std::runtime_error("the lesson name \"" + name + "\" is too long");
    put32(std::uint32_t(script.size()));
    put32(std::uint32_t(name.size()));
    blob.insert(blob.end(), name.begin(), name.end());
    blob.insert(blob.end(), kLessonNameBytes - name.size(), 0);
  }
  for (const auto& lesson : lessons) blob.insert(blob.end(), lesson.second.begin(), lesson.second.end());
  return blob;
}

KICK_CAPTURE BuildKickCapture(const KICK_OPTIONS& options) {
  if (const std::string why = CheckKickOptions(options); !why.empty()) throw std::runtime_error(why);
  const int n = options.frames;
  const bool rightKicks = options.modelId == 32 || options.modelId == 33;
  const bool foot90 = options.modelId == 33 || options.modelId == 35;
  KICK_CAPTURE c;
  c.subject = !options.subject.empty()  ? options.subject
              : rightKicks              ? "Synthetic player"
                                        : "Synthetic player, left-footed";
  c.gender = options.gender == "female" ? 'F' : 'M';
  c.kit = options.kit;
  c.skin = SkinNumber(options.skin);
  c.attachments = options.attachments;
  for (const std::string& a : c.attachments)
    if (!std::ifstream(a, std::ios::binary).is_open()) throw std::runtime_error(a + ": cannot be opened to attach");
  if (!options.bareScript.empty()) {
    const std::string script = ReadScript(options.bareScript);
    c.blobType = 1;
    c.blob.assign(script.begin(), script.end());
  } else if (!options.lessons.empty()) {
    std::vector<std::pair<std::string, std::string>> lessons;
    for (const KICK_LESSON& l : options.lessons) lessons.emplace_back(l.name, ReadScript(l.scriptPath));
    c.blobType = 2;
    c.blob = PackLessonBlob(lessons, options.claimedLessons);
  }
  KICK_TRUTH& t = c.truth;
  t.modelId = options.modelId;
  t.frames = n;
  t.rate = options.rate;
  t.version = options.version;
  t.laterality = rightKicks ? 0 : 1;

  // The script, run backwards when the lower heels are to come last.
  std::vector<FRAME_POINTS> joints(static_cast<size_t>(n)), markers(static_cast<size_t>(n));
  const auto timeOf = [&](int f) {
    const double u = double(f) / (n - 1);
    return options.heelsLowestLast ? 1.0 - u : u;
  };
  for (int f = 0; f < n; ++f) ScriptFrame(timeOf(f), rightKicks, &joints[size_t(f)], &markers[size_t(f)]);

  // Markers corrected until the estimation returns the joint centres; the
  // throat joint is where the estimation puts the throat marker.
  static const int kEstimated[] = {kRShoulder, kLShoulder, kRElbow, kLElbow, kCentre, kRHip,
                                   kLHip,      kRKnee,     kLKnee,  kRAnkle, kLAnkle};
  double error = HUGE_VAL;
  for (int pass = 0; pass < 400 && error > kMarkerTolerance; ++pass) {
    const std::vector<FRAME_POINTS> e = Estimate(markers);
    error = 0.0;
    for (int f = 0; f < n; ++f) {
      joints[size_t(f)][kThroat] = e[size_t(f)][kThroat];
      for (const int i : kEstimated) {
        const VECTOR3 miss = joints[size_t(f)][size_t(i)] - e[size_t(f)][size_t(i)];
        error = std::max(error, Norm(miss));
        markers[size_t(f)][size_t(i)] = markers[size_t(f)][size_t(i)] + miss;
      }
    }
  }
  if (!(error <= kMarkerTolerance)) throw std::runtime_error("the markers do not converge");

  // Truth: the reference frame, the ground origin, the key frame.
  const int last = n - 1;
  const double heels0 = markers[0][kRHeel].y + markers[0][kLHeel].y;
  const double heelsN = markers[size_t(last)][kRHeel].y + markers[size_t(last)][kLHeel].y;
  t.referenceFrame = heels0 > heelsN ? last : 0;
  const FRAME_POINTS& ref = markers[size_t(t.referenceFrame)];
  const VECTOR3 origin = 0.5 * (ref[kRTopFoot] + ref[kLTopFoot]) - VECTOR3{0, 80.0, 0};
  t.groundOrigin[0] = origin.x;
  t.groundOrigin[1] = origin.y;
  t.groundOrigin[2] = origin.z;
  const int kickTop = rightKicks ? kRTopFoot : kLTopFoot;
  const double h = 1e-6;
  for (int f = 0; f < n; ++f) {
    // Speed of the scripted path, central difference in normalised time.
    FRAME_POINTS a, b, unused;
    const double u = timeOf(f);
    ScriptFrame(u - h, rightKicks, &a, &unused);
    ScriptFrame(u + h, rightKicks, &b, &unused);
    const double speed = Norm(b[size_t(kickTop)] - a[size_t(kickTop)]) / (2.0 * h) *
                         options.rate / (n - 1);
    if (speed > t.peakSpeed) {
      t.peakSpeed = speed;
      t.scriptedKeyFrame = f + 1;
    }
  }
  // The soccer model filters its coordinates at 7 Hz before it measures,
  // which lowers and moves the short peak of a kick and rounds the fast
  // angles: the key frame it finds is the fastest frame of the scripted top
  // of the foot filtered so (each axis, padded as the model pads, central
  // differences), and the variables below come from the joint centres
  // filtered the same way.
  std::vector<FRAME_POINTS> filtered = joints;
  std::vector<double> axis(static_cast<size_t>(n));
  for (int i = 0; i < kPointCount; ++i) {
    for (int a = 0; a < 3; ++a) {
      for (int f = 0; f < n; ++f) {
        const VECTOR3& p = joints[size_t(f)][size_t(i)];
        axis[size_t(f)] = a == 0 ? p.x : a == 1 ? p.y : p.z;
      }
      if (!NumFilterPadded(axis.data(), n, 1.0 / options.rate, kCoordinateCutoffHz, 20, 5))
        throw std::runtime_error("the joints' paths cannot be filtered");
      for (int f = 0; f < n; ++f) {
        VECTOR3& q = filtered[size_t(f)][size_t(i)];
        (a == 0 ? q.x : a == 1 ? q.y : q.z) = axis[size_t(f)];
      }
    }
  }
  for (int f = 0; f < n; ++f) {
    const int a = std::max(f - 1, 0), b = std::min(f + 1, last);
    const VECTOR3 d = filtered[size_t(b)][size_t(kickTop)] - filtered[size_t(a)][size_t(kickTop)];
    const double speed = Norm(d) * options.rate / (b - a);
    if (speed > t.keySpeedFiltered) {
      t.keySpeedFiltered = speed;
      t.keyFrame = f + 1;
    }
  }

  // Variables of the soccer model from the joint centres, at the reference
  // frame, in the back swing, at the key frame and near the end.
  const int backSwing = std::clamp(int(std::lround((options.heelsLowestLast ? 0.55 : 0.45) * last)), 0, last);
  for (const int frame : {t.referenceFrame + 1, backSwing + 1, t.keyFrame, int(0.9 * last) + 1}) {
    const FRAME_POINTS& m = markers[size_t(frame - 1)];
    const auto add = [&](int id, double value) { t.values.push_back({frame, id, value}); };
    const std::vector<KICK_VALUE> legs = LegAngles(filtered[size_t(frame - 1)]);
    for (size_t i = 0; i < legs.size() && i < 2; ++i) add(legs[i].variable, legs[i].value);
    const VECTOR3 heels = m[kRHeel] - m[kLHeel], hips = m[kRHip] - m[kLHip];
    add(41, std::fabs(Dot(heels, hips)) / Norm(hips));
    for (size_t i = 2; i < legs.size(); ++i) add(legs[i].variable, legs[i].value);
  }

  // The catalogue's rows; the 90-degree sets get the foot markers that give
  // the top-of-foot points back.
  const SOCCER_MARKER_SET set = foot90 ? kSoccerFoot90Set : kSoccerSet;
  const int points = NumberOfPointsOfModel(options.modelId);
  if (points < kPointCount) throw std::runtime_error("the catalogue has no such marker set");
  c.Reset(points, n);
  c.joints.resize(size_t(n));
  int rowOf[kPointCount];
  for (int i = 0; i < kPointCount; ++i) rowOf[i] = c.NameRow(options.modelId, kSoccerMarkerTable[i].Marker(set), points);
  for (int f = 0; f < n; ++f) {
    FRAME_POINTS m = markers[size_t(f)];
    if (foot90) {
      m[kRTopFoot] = Foot90Marker(m[kRKnee], m[kRAnkle], m[kRTopFoot], +1.0);
      m[kLTopFoot] = Foot90Marker(m[kLKnee], m[kLAnkle], m[kLTopFoot], -1.0);
    }
    for (int i = 0; i < kPointCount; ++i) {
      c.Set(size_t(rowOf[i]), f, m[size_t(i)].x, m[size_t(i)].y, m[size_t(i)].z);
      const VECTOR3& jc = joints[size_t(f)][size_t(i)];
      c.joints[size_t(f)][size_t(i)] = {jc.x, jc.y, jc.z};
    }
  }

  if (options.missing) {
    // A still wrist, and the kicking knee during the forward swing.
    const int swing = int(0.6 * last);
    t.gaps = {{"right_wrist", int(0.2 * last), int(0.2 * last) + 3},
              {rightKicks ? "right_knee" : "left_knee", swing, swing + 2}};
    c.Stamp(options.modelId, t.gaps);
  }
  return c;
}

int WriteKickCapture(const KICK_CAPTURE& capture, const char* path) {
  const KICK_TRUTH& t = capture.truth;
  const SYNTHETIC_CAPTURE_INFO info{.modelId = t.modelId, .rate = t.rate, .frames = t.frames,
                                    .subject = capture.subject.c_str(),
                                    .place = "Scripted kick",
                                    .comment = "Generated by make_kick_capture"};
  bool attached = true;
  const auto document = [&](CAPTURE_FILE& file) {
    if (!capture.kit.empty() && !file.SetFigureSetName(capture.kit.c_str())) return false;
    file.SetGender(capture.gender);
    file.SetSkin(static_cast<signed char>(capture.skin));
    if (capture.blobType != 0 &&
        !file.SetBlob(capture.blob.data(), std::uint32_t(capture.blob.size()), capture.blobType))
      return false;
    for (const std::string& a : capture.attachments) {
      if (file.AttachFile(a.c_str()) != 0) {
        attached = false;
        return false;
      }
    }
    return true;
  };
  const int saved = SaveSyntheticCapture(capture, info, document, path);
  if (!attached) return CAPTURE_FILE::kCannotOpen;
  if (saved != CAPTURE_FILE::kOk || t.version == 4) return saved;
  // Version 2: the same layout without trailing records; only the version
  // character (stored offset like every byte) differs.
  std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
  if (!f) return CAPTURE_FILE::kCannotOpen;
  f.seekp(3);
  const char version = char('2' + kCaptureByteOffset);
  f.write(&version, 1);
  return f ? CAPTURE_FILE::kOk : CAPTURE_FILE::kShortWrite;
}

bool WriteKickTruth(const KICK_TRUTH& t, const char* path) {
  const SYNTHETIC_TRUTH_HEAD head{t.modelId, t.version, t.laterality, t.frames, t.rate};
  const auto body = [&](std::FILE* out) {
    std::fprintf(out, "reference_frame=%d\n", t.referenceFrame);
    std::fprintf(out, "ground_origin=%.6f %.6f %.6f\n", t.groundOrigin[0], t.groundOrigin[1],
                 t.groundOrigin[2]);
    std::fprintf(out, "key_frame=%d\n", t.keyFrame);
    std::fprintf(out, "key_speed_filtered_mm_s=%.6f\n", t.keySpeedFiltered);
    std::fprintf(out, "scripted_key_frame=%d\n", t.scriptedKeyFrame);
    std::fprintf(out, "peak_speed_mm_s=%.6f\n", t.peakSpeed);
  };
  return WriteSyntheticTruth(path, head, body, t.gaps, [&](std::FILE* out) {
    for (const KICK_VALUE& v : t.values)
      std::fprintf(out, "variable=%d %d %.6f\n", v.frame, v.variable, v.value);
  });
}

std::vector<KICK_VALUE> KickLegAngles(const std::array<std::array<double, 3>, 21>& points, int frame) {
  FRAME_POINTS j;
  for (size_t i = 0; i < j.size(); ++i) j[i] = {points[i][0], points[i][1], points[i][2]};
  std::vector<KICK_VALUE> values = LegAngles(j);
  for (KICK_VALUE& v : values) v.frame = frame;
  return values;
}
