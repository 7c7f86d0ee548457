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

// The player (mm): facing +x, y up, the ground at y = 0, the right side at
// +z. The pelvis, trunk, head and arms stand still; one leg kicks in its
// sagittal plane, the other stands with its foot flat.
constexpr double kHipHalfWidth = 100.0;  // hip joint centres at z = +-100
constexpr double kThigh = 430.0;
constexpr double kShank = 420.0;
constexpr double kAnkleHeight = 110.0;  // ankle joint above the ground, foot flat
constexpr double kStandHip = 5.0;       // degrees, thigh forward of the vertical
constexpr double kStandKnee = 10.0;     // degrees of knee flexion
// Foot points in the shank's frame (along the shank downwards, forwards):
// the heel marker 90 mm down the shank from the ankle joint and 50 behind,
// the top of the foot 17 down and 150 ahead (80 mm above the ground when
// the foot is flat).
constexpr double kHeelDown = 90.0, kHeelBack = 50.0;
constexpr double kTopDown = 17.0, kTopAhead = 150.0;
// Marker offsets of the legs: knee and calf markers 70 mm lateral, the calf
// marker 120 mm up the shank from the ankle joint.
constexpr double kLegMarkerOut = 70.0;
constexpr double kCalfUp = 120.0;
constexpr double kCentreHeight = 100.0;  // trunk centre above the hip joints' midpoint
constexpr double kBackHipBehind = 110.0;
constexpr double kMarkerTolerance = 1e-7;  // mm, of the fitted markers

// Keyframes of the kicking leg: normalised time, hip flexion, knee flexion
// (degrees). Stand, still, back swing, the forward swing whose middle is the
// foot's fastest moment, follow-through.
struct LEG_KEY {
  double u, hip, knee;
};
constexpr LEG_KEY kLegKeys[] = {
    {0.0, kStandHip, kStandKnee}, {0.15, kStandHip, kStandKnee}, {0.45, -25.0, 90.0},
    {0.75, 40.0, 15.0},           {1.0, 60.0, 25.0}};

double SmootherStep(double t) { return t * t * t * (t * (6.0 * t - 15.0) + 10.0); }

// Hip and knee flexion (radians) of the kicking leg at normalised time u.
void LegAngles(double u, double* hip, double* knee) {
  u = std::clamp(u, 0.0, 1.0);
  size_t k = 0;
  while (k + 2 < std::size(kLegKeys) && u > kLegKeys[k + 1].u) ++k;
  const LEG_KEY& a = kLegKeys[k];
  const LEG_KEY& b = kLegKeys[k + 1];
  const double s = SmootherStep((u - a.u) / (b.u - a.u));
  *hip = (a.hip + (b.hip - a.hip) * s) * kDeg;
  *knee = (a.knee + (b.knee - a.knee) * s) * kDeg;
}

// Joint centres and raw points of one leg: hip joint h, thigh angle th
// (forward of the vertical) and knee flexion kn; the foot rigid on the shank.
struct LEG {
  VECTOR3 hip, knee, ankle, heel, top, shankDown;
};

LEG PlaceLeg(const VECTOR3& hip, double th, double kn) {
  LEG leg;
  leg.hip = hip;
  leg.knee = hip + kThigh * VECTOR3{std::sin(th), -std::cos(th), 0.0};
  const double phi = th - kn;  // shank angle forward of the vertical
  const VECTOR3 down{std::sin(phi), -std::cos(phi), 0.0};
  const VECTOR3 ahead{std::cos(phi), std::sin(phi), 0.0};
  leg.shankDown = down;
  leg.ankle = leg.knee + kShank * down;
  leg.heel = leg.ankle + kHeelDown * down - kHeelBack * ahead;
  leg.top = leg.ankle + kTopDown * down + kTopAhead * ahead;
  return leg;
}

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
  // Standing leg geometry fixes the hip height and the pelvis's x.
  const double th0 = kStandHip * kDeg, kn0 = kStandKnee * kDeg;
  const LEG stand0 = PlaceLeg({0, 0, 0}, th0, kn0);
  const VECTOR3 hipOffset{-stand0.ankle.x, kAnkleHeight - stand0.ankle.y, 0.0};
  const VECTOR3 hips[2] = {hipOffset + VECTOR3{0, 0, kHipHalfWidth},
                           hipOffset + VECTOR3{0, 0, -kHipHalfWidth}};
  double kickHip = th0, kickKnee = kn0;
  LegAngles(u, &kickHip, &kickKnee);
  for (int side = 0; side < 2; ++side) {
    const bool kicks = (side == 0) == rightKicks;
    const LEG leg = kicks ? PlaceLeg(hips[side], kickHip, kickKnee) : PlaceLeg(hips[side], th0, kn0);
    const double out = side == 0 ? 1.0 : -1.0;  // lateral, +z on the right
    const VECTOR3 lateral{0, 0, out};
    j[kRHip + side] = leg.hip;
    j[kRKnee + side] = leg.knee;
    j[kRAnkle + side] = leg.ankle;
    j[kRHeel + side] = leg.heel;
    j[kRTopFoot + side] = leg.top;
    m[kRKnee + side] = leg.knee + kLegMarkerOut * lateral;
    m[kRAnkle + side] = leg.ankle - kCalfUp * leg.shankDown + kLegMarkerOut * lateral;
    m[kRHeel + side] = leg.heel;
    m[kRTopFoot + side] = leg.top;
    // Hip markers: each joint 50 mm plus 0.15 of the marker distance inwards.
    m[kRHip + side] = hipOffset + ((kHipHalfWidth + 50.0) / 0.7) * lateral;
  }
  const VECTOR3 mid = hipOffset;
  j[kCentre] = mid + VECTOR3{0, kCentreHeight, 0};
  m[kCentre] = mid + VECTOR3{-kBackHipBehind, kCentreHeight, 0};
  const double x = mid.x;
  for (int side = 0; side < 2; ++side) {
    const double out = side == 0 ? 1.0 : -1.0;
    j[kRShoulder + side] = {x, 1450.0, 190.0 * out};
    j[kRElbow + side] = {x + 60.0, 1170.0, 200.0 * out};
    j[kRWrist + side] = {x + 200.0, 950.0, 190.0 * out};
    m[kRShoulder + side] = j[kRShoulder + side];
    m[kRWrist + side] = j[kRWrist + side];
    // The elbow marker 100 mm off the joint across the arm's plane.
    const VECTOR3 n = Unit(out * Cross(j[kRWrist + side] - j[kRElbow + side],
                                       j[kRShoulder + side] - j[kRElbow + side]));
    m[kRElbow + side] = j[kRElbow + side] + 100.0 * n;
  }
  j[kTopHead3] = m[kTopHead3] = {x - 90.0, 1660.0, 0.0};
  j[kTopHead2] = m[kTopHead2] = {x + 90.0, 1660.0, 0.0};
  j[kTopHead1] = m[kTopHead1] = {x, 1740.0, 0.0};
  m[kThroat] = {x + 40.0, 1500.0, 0.0};
  j[kThroat] = m[kThroat];  // replaced by the estimate (it lies on the trunk line)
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
  for (int pass = 0; pass < 60 && error > kMarkerTolerance; ++pass) {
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
      t.keyFrame = f + 1;
    }
  }

  // Variables of the soccer model from the joint centres, at the reference
  // frame, in the back swing, at the key frame and near the end.
  const int backSwing = std::clamp(int(std::lround((options.heelsLowestLast ? 0.55 : 0.45) * last)), 0, last);
  for (const int frame : {t.referenceFrame + 1, backSwing + 1, t.keyFrame, int(0.9 * last) + 1}) {
    const FRAME_POINTS& j = joints[size_t(frame - 1)];
    const FRAME_POINTS& m = markers[size_t(frame - 1)];
    const auto add = [&](int id, double value) { t.values.push_back({frame, id, value}); };
    add(11, Degrees(j[kRHip] - j[kRKnee], j[kRKnee] - j[kRAnkle]));
    add(12, Degrees(j[kLHip] - j[kLKnee], j[kLKnee] - j[kLAnkle]));
    const VECTOR3 heels = m[kRHeel] - m[kLHeel], hips = m[kRHip] - m[kLHip];
    add(41, std::fabs(Dot(heels, hips)) / Norm(hips));
    const VECTOR3 right = Horizontal(j[kRTopFoot] - j[kRAnkle]);
    const VECTOR3 left = Horizontal(j[kLTopFoot] - j[kLAnkle]);
    // Directions whose horizontal part is too short to give a steady angle are left out.
    if (Norm(right) > 50.0 && Norm(left) > 50.0) {
      VECTOR3 a = Unit(right);
      const VECTOR3 b = Unit(left);
      if (Dot(a, b) < 0.0) a = -1.0 * a;
      add(81, Degrees(a, b));
      add(82, Degrees(a, b));
      add(83, Degrees({1, 0, 0}, right));
      add(84, Degrees({1, 0, 0}, left));
    }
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
    std::fprintf(out, "peak_speed_mm_s=%.6f\n", t.peakSpeed);
  };
  return WriteSyntheticTruth(path, head, body, t.gaps, [&](std::FILE* out) {
    for (const KICK_VALUE& v : t.values)
      std::fprintf(out, "variable=%d %d %.6f\n", v.frame, v.variable, v.value);
  });
}
