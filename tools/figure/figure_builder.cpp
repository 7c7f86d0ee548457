// Figure builder: shapes the figure's pieces around the golfer at address and writes them in their
// segments' frames.
#include "tools/figure/figure_builder.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <utility>

#include "bodymodel/animated_model.h"
#include "core/mat33.h"
#include "core/replace_file.h"
#include "golfmodels/golfer_dimensions.h"
#include "golfmodels/golfer_slots.h"
#include "soccermodels/soccer_dimensions.h"
#include "soccermodels/soccer_slots.h"
#include "tools/figure/figure_mesh.h"
#include "tools/figure/figure_pose.h"

const char* const kFigureDefinitions[10] = {"man",    "woman", "rhands", "lhands", "drive",
                                            "ldrive", "iron",  "liron",  "putter", "lputter"};

namespace {

constexpr double kPi = 3.14159265358979323846;

// Body point ids of the body model.
enum POINT_ID {
  kRToe = 1,
  kLToe = 2,
  kRAnkle = 5,
  kLAnkle = 6,
  kRKnee = 7,
  kLKnee = 8,
  kRHip = 10,
  kLHip = 11,
  kCentre = 12,
  kCHip = 13,
  kRShoulder = 14,
  kLShoulder = 15,
  kRElbow = 16,
  kLElbow = 17,
  kRWrist = 18,
  kLWrist = 19,
  kTopHead = 20,
  kThroat = 21,
  kTopClub = 29,
  kBaseClub = 31,
};

// Segment ids and the playback slots that hold them.
struct SEGMENT_SLOT {
  int segment;
  int slot;
};
// A segment with its slot in the golf program's slot table; a segment without
// one stops the build.
consteval SEGMENT_SLOT Hang(int segment) {
  const auto found = std::find(kGolferSlotSegments.begin(), kGolferSlotSegments.end(), segment);
  if (found == kGolferSlotSegments.end()) throw "the segment has no playback slot";
  return {segment, static_cast<int>(found - kGolferSlotSegments.begin())};
}
constexpr SEGMENT_SLOT kHead = Hang(2), kTorsoUp = Hang(7), kRShoulderExt = Hang(10),
                       kLShoulderExt = Hang(11), kRUpArm = Hang(14), kLUpArm = Hang(15),
                       kRLowForearm = Hang(20), kLLowForearm = Hang(21), kClub = Hang(37),
                       kHip = Hang(23), kRThigh = Hang(24), kLThigh = Hang(25), kRCalf = Hang(26),
                       kLCalf = Hang(27), kRFoot = Hang(28), kLFoot = Hang(29),
                       kTorsoLow = Hang(6);

constexpr int kLimbSegments = 16;
constexpr int kRoundSegments = 20;

// One object: its mesh in the display frame (mm), where it hangs, and which
// dimension keyword scales it along the segment axis nearest each of the
// given display directions (the other axes take `rest`).
struct PIECE {
  std::string file;  // below the data folder, '/' separated
  std::string node;
  SEGMENT_SLOT hang;
  FIGURE_MESH mesh;
  std::vector<std::pair<FIG_VEC, std::string>> axes;
  std::string rest = "TOTALHEIGHT";
};

// An empty piece: its object file, its node, the segment it hangs on.
PIECE Piece(std::string file, std::string node, SEGMENT_SLOT hang) {
  PIECE piece;
  piece.file = std::move(file);
  piece.node = std::move(node);
  piece.hang = hang;
  return piece;
}

// Node names of the body pieces that the views' Render menu changes by
// group (picking one changes its whole group). A scene holds one body, so
// both bodies use them.
struct GROUP_NODE {
  const char* piece;
  const char* node;
};
constexpr GROUP_NODE kGroupNodes[] = {
    {"head", "face"},           {"hair", "hair"},
    {"chest", "frontTorsoup"},  {"abdomen", "frontTorso"},
    {"right_shoulder", "rShoulder"}, {"left_shoulder", "lShoulder"},
    {"right_upper_arm", "rArm"},     {"left_upper_arm", "lArm"},
    {"right_forearm", "rForeArm"},   {"left_forearm", "lForeArm"},
};

// A piece of the body `folder` ("man"): object folder/name.prv; its node has
// the group name, or folder_name for the pieces no group holds.
PIECE BodyPiece(const std::string& folder, const std::string& name, SEGMENT_SLOT hang) {
  std::string node = folder + "_" + name;
  for (const GROUP_NODE& g : kGroupNodes)
    if (name == g.piece) node = g.node;
  return Piece(folder + "/" + name + ".prv", node, hang);
}

// The golfer at address: joint points and the directions of the trunk.
struct BODY {
  const FIGURE_POSE* pose = nullptr;
  FIG_VEC p[32];         // by body point id
  FIG_VEC neck;          // NeckP, the head's origin
  FIG_VEC up, lat, fwd;  // trunk: centre to neck, right to left, forward
  FIG_VEC headUp, headFwd;
  double k = 1.0;  // TOTALHEIGHT of this golfer: reference mm to display mm
};

double Dimension(ANIMATED_MODEL* model, const char* token) {
  float value = 1.0f;
  EvaluateDimension(model, token, &value);
  return value;
}

// What differs between the golf and the soccer figure when the pieces are
// written: the program's dimension keywords, the objects' title line, the
// folder of the scene definition files.
struct FIGURE_KIND {
  double (*dimension)(ANIMATED_MODEL* model, const char* token);
  const char* title;
  const char* definitions;
};
constexpr FIGURE_KIND kGolfFigure = {Dimension, "golfer figure piece", "files/definition/"};

FIG_VEC Column(const double m[16], int c) { return {m[c], m[4 + c], m[8 + c]}; }

// The column of a pose nearest to a direction, signed to agree with it.
FIG_VEC NearestColumn(const double m[16], FIG_VEC d) {
  FIG_VEC best = Column(m, 0);
  double bestDot = 0.0;
  for (int c = 0; c < 3; ++c) {
    const double dot = Dot(Column(m, c), d);
    if (std::fabs(dot) > std::fabs(bestDot)) {
      bestDot = dot;
      best = Column(m, c);
    }
  }
  return bestDot < 0.0 ? best * -1.0 : best;
}

bool ReadBody(const FIGURE_POSE& pose, BODY* body, std::string* error) {
  body->pose = &pose;
  for (int id : {kRToe,   kLToe,   kRAnkle,  kLAnkle,    kRKnee,     kLKnee,   kRHip,
                 kLHip,   kCentre, kCHip,    kRShoulder, kLShoulder, kRElbow,  kLElbow,
                 kRWrist, kLWrist, kTopHead, kThroat,    kTopClub,   kBaseClub}) {
    double xyz[3];
    if (!pose.Model()->GetPointPosition(1, id, xyz)) {
      *error = "the golfer model gives no position of body point " + std::to_string(id);
      return false;
    }
    body->p[id] = {xyz[0], xyz[1], xyz[2]};
  }
  double head[16];
  if (!pose.Segment(kHead.segment, head)) {
    *error = "the golfer model gives no head pose";
    return false;
  }
  body->neck = {head[3], head[7], head[11]};
  const FIG_VEC* p = body->p;
  body->up = UnitOrUp(body->neck - p[kCentre]);
  body->lat = Across(p[kLShoulder] - p[kRShoulder], body->up);
  body->fwd = Cross(body->lat, body->up);
  body->headUp = UnitOrUp(NearestColumn(head, p[kTopHead] - body->neck));
  body->headFwd = Across(NearestColumn(head, body->fwd), body->headUp);
  body->k = Dimension(pose.Model(), "TOTALHEIGHT");
  return true;
}

// ---- Body pieces -------------------------------------------------------------

struct STYLE {
  bool female = false;
  double limb = 1.0;  // limb girth
};

void AddPelvis(const BODY& b, const STYLE& s, std::vector<PIECE>* out, const std::string& folder) {
  const FIG_VEC* p = b.p;
  PIECE piece = BodyPiece(folder, "hips", kHip);
  const FIG_VEC lat = UnitOrUp(p[kLHip] - p[kRHip]);
  const FIG_VEC up = Across(b.up * 0.3 + FIG_VEC{0, 1, 0} * 0.7, lat);
  const double half = 0.5 * Norm(p[kLHip] - p[kRHip]) + (s.female ? 66.0 : 52.0) * b.k;
  const FIG_VEC centre = p[kCHip] + up * (25.0 * b.k) - Cross(lat, up) * (8.0 * b.k);
  piece.mesh.AddEllipsoid(MakeFrame(centre, up, lat), half, (s.female ? 104.0 : 100.0) * b.k,
                          118.0 * b.k, kRoundSegments, 12, "trouser");
  piece.axes = {{lat, "HIPWIDTH"}};
  out->push_back(std::move(piece));
}

void AddTrunk(const BODY& b, const STYLE& s, std::vector<PIECE>* out, const std::string& folder) {
  const FIG_VEC* p = b.p;
  const double torso = Norm(p[kThroat] - p[kCentre]);
  const double shoulderHalf = 0.5 * Norm(p[kLShoulder] - p[kRShoulder]);
  // Abdomen on the lower trunk.
  {
    PIECE piece = BodyPiece(folder, "abdomen", kTorsoLow);
    const FIG_VEC centre = p[kCentre] + b.up * (0.22 * torso) + b.fwd * (4.0 * b.k);
    piece.mesh.AddEllipsoid(MakeFrame(centre, b.up, b.lat), (s.female ? 128.0 : 146.0) * b.k,
                            (s.female ? 94.0 : 100.0) * b.k, 0.36 * torso, kRoundSegments, 12,
                            "top");
    piece.axes = {{b.up, "TORSOHEIGHT"}};
    out->push_back(std::move(piece));
  }
  // Chest and neck on the upper trunk.
  {
    PIECE piece = BodyPiece(folder, "chest", kTorsoUp);
    const FIG_VEC centre = p[kCentre] + b.up * (0.66 * torso) - b.fwd * (2.0 * b.k);
    const double half = shoulderHalf - (s.female ? 22.0 : 8.0) * b.k;
    piece.mesh.AddEllipsoid(MakeFrame(centre, b.up, b.lat), half, (s.female ? 98.0 : 106.0) * b.k,
                            0.40 * torso, kRoundSegments, 12, "top");
    if (s.female) {
      for (double side : {-1.0, 1.0}) {
        const FIG_VEC c =
            centre + b.lat * (side * 58.0 * b.k) + b.fwd * (62.0 * b.k) - b.up * (0.05 * torso);
        piece.mesh.AddEllipsoid(MakeFrame(c, b.fwd, b.lat), 58.0 * b.k, 55.0 * b.k, 50.0 * b.k, 16,
                                10, "top");
      }
    }
    // Neck from inside the chest to the base of the skull.
    piece.mesh.AddLimb(p[kThroat] - b.up * (30.0 * b.k), b.neck + b.headUp * (35.0 * b.k),
                       (s.female ? 44.0 : 52.0) * b.k, (s.female ? 40.0 : 47.0) * b.k, b.lat,
                       kLimbSegments, "skin");
    piece.axes = {{b.up, "TORSOHEIGHT"}, {b.lat, "SHOULDERWIDTH"}};
    out->push_back(std::move(piece));
  }
}

void AddHead(const BODY& b, const STYLE& s, std::vector<PIECE>* out, const std::string& folder) {
  const double k = b.k * (s.female ? 0.95 : 1.0);
  const FIG_VEC up = b.headUp, fwd = b.headFwd, lat = Cross(up, fwd);
  const FIG_VEC centre = b.neck + up * (100.0 * k) + fwd * (18.0 * k);
  const double ha = 76.0 * k, hf = 94.0 * k, hu = 116.0 * k;
  {
    PIECE piece = BodyPiece(folder, "head", kHead);
    FIGURE_MESH& m = piece.mesh;
    m.AddEllipsoid(MakeFrame(centre, up, lat), ha, hf, hu, 24, 14, "skin");
    // Jaw and chin, nose, ears, eyes.
    m.AddEllipsoid(MakeFrame(centre - up * (52.0 * k) + fwd * (22.0 * k), up, lat), 58.0 * k,
                   66.0 * k, 60.0 * k, 16, 10, "skin");
    m.AddEllipsoid(MakeFrame(centre + fwd * (86.0 * k) - up * (8.0 * k), up, lat), 12.0 * k,
                   16.0 * k, 24.0 * k, 10, 6, "skin");
    for (double side : {-1.0, 1.0}) {
      m.AddEllipsoid(MakeFrame(centre + lat * (side * 72.0 * k) - fwd * (6.0 * k), up, lat),
                     10.0 * k, 20.0 * k, 30.0 * k, 10, 6, "skin");
      m.AddEllipsoid(
          MakeFrame(centre + lat * (side * 30.0 * k) + fwd * (80.0 * k) + up * (14.0 * k), fwd,
                    lat),
          9.0 * k, 9.0 * k, 9.0 * k, 10, 6, "eye");
    }
    out->push_back(std::move(piece));
  }
  {
    // A cap over the crown: a dome a little larger than the skull whose
    // lower rings slide back, so that it clears the forehead and hangs low
    // at the back; closed by a cone inside the head.
    PIECE piece = BodyPiece(folder, "hair", kHead);
    const FIG_FRAME f = MakeFrame(centre + up * (3.0 * k), up, lat);  // v points back
    const double a = ha * 1.08, bb = hf * 1.07, c = hu * 1.07;
    const double rim = s.female ? -0.62 : -0.08;  // sine of the rim's latitude
    const double slide = (s.female ? 26.0 : 20.0) * k;
    const double flare = (s.female ? 16.0 : 0.0) * k;
    std::vector<FIG_RING> rings;
    const double rimT = std::asin(rim);
    const double rimBack = slide * (1.0 - rim);
    rings.push_back({c * rim + 0.25 * c, 0.0, 0.0, 0.0, rimBack});
    rings.push_back({c * rim, 0.55 * a * std::cos(rimT), 0.55 * bb * std::cos(rimT), 0.0, rimBack});
    const int kDome = 12;
    for (int i = 0; i <= kDome; ++i) {
      const double t = rimT + (0.5 * kPi - rimT) * i / kDome;
      if (i == kDome) {
        rings.push_back({c, 0.0, 0.0});
      } else {
        // Long hair falls wider at the sides, over the ears.
        const double fall = flare * (1.0 - std::sin(t)) * (1.0 - std::sin(t));
        rings.push_back({c * std::sin(t), a * std::cos(t) + fall, bb * std::cos(t), 0.0,
                         slide * (1.0 - std::sin(t))});
      }
    }
    piece.mesh.AddLoft(f, rings, 24, "hair");
    if (s.female) {
      // A ponytail from the back of the crown.
      const FIG_VEC root = centre - fwd * (88.0 * k) + up * (30.0 * k);
      piece.mesh.AddLimb(root, root - fwd * (45.0 * k) - up * (150.0 * k), 30.0 * k, 16.0 * k, lat,
                         kLimbSegments, "hair");
    }
    out->push_back(std::move(piece));
  }
}

void AddArms(const BODY& b, const STYLE& s, std::vector<PIECE>* out, const std::string& folder) {
  const FIG_VEC* p = b.p;
  const double g = s.limb * b.k;
  struct SIDE {
    const char* name;
    int shoulder, elbow, wrist;
    SEGMENT_SLOT ext, upper, fore;
    const char *arm, *forearm;
    double sign;
  };
  const SIDE sides[2] = {{"right", kRShoulder, kRElbow, kRWrist, kRShoulderExt, kRUpArm,
                          kRLowForearm, "RARMLENGTH", "RFOREARMLENGTH", -1.0},
                         {"left", kLShoulder, kLElbow, kLWrist, kLShoulderExt, kLUpArm,
                          kLLowForearm, "LARMLENGTH", "LFOREARMLENGTH", 1.0}};
  for (const SIDE& side : sides) {
    const std::string n = side.name;
    const FIG_VEC sh = p[side.shoulder], el = p[side.elbow], wr = p[side.wrist];
    {
      // Shoulder: from beside the neck out over the joint.
      PIECE piece = BodyPiece(folder, n + "_shoulder", side.ext);
      // Sloping from the base of the neck down to the joint.
      const FIG_VEC inner = p[kThroat] - b.up * (5.0 * b.k) + b.lat * (side.sign * 40.0 * b.k);
      const FIG_VEC outer = sh - b.up * (14.0 * b.k) - b.lat * (side.sign * 10.0 * b.k);
      piece.mesh.AddLimb(inner, outer, 46.0 * g, 50.0 * g, b.fwd, kLimbSegments, "top", 0.85);
      piece.axes = {{sh - inner, "SHOULDERWIDTH"}};
      out->push_back(std::move(piece));
    }
    {
      // Upper arm: a short sleeve over the skin.
      PIECE piece = BodyPiece(folder, n + "_upper_arm", side.upper);
      piece.mesh.AddLimb(sh, sh + (el - sh) * 0.52, 50.0 * g, 48.0 * g, b.fwd, kLimbSegments,
                         "top");
      piece.mesh.AddLimb(sh, el, 45.0 * g, 38.0 * g, b.fwd, kLimbSegments, "skin");
      piece.axes = {{el - sh, side.arm}};
      out->push_back(std::move(piece));
    }
    {
      PIECE piece = BodyPiece(folder, n + "_forearm", side.fore);
      piece.mesh.AddLimb(el, wr, 40.0 * g, 29.0 * g, b.fwd, kLimbSegments, "skin", 0.85);
      piece.axes = {{wr - el, side.forearm}};
      out->push_back(std::move(piece));
    }
  }
}

void AddLegs(const BODY& b, const STYLE& s, std::vector<PIECE>* out, const std::string& folder) {
  const FIG_VEC* p = b.p;
  const double g = s.limb * b.k;
  struct SIDE {
    const char* name;
    int hip, knee, ankle, toe;
    SEGMENT_SLOT thigh, calf, foot;
  };
  const SIDE sides[2] = {{"right", kRHip, kRKnee, kRAnkle, kRToe, kRThigh, kRCalf, kRFoot},
                         {"left", kLHip, kLKnee, kLAnkle, kLToe, kLThigh, kLCalf, kLFoot}};
  for (const SIDE& side : sides) {
    const std::string n = side.name;
    const FIG_VEC hip = p[side.hip], knee = p[side.knee], ankle = p[side.ankle];
    {
      PIECE piece = BodyPiece(folder, n + "_thigh", side.thigh);
      piece.mesh.AddLimb(hip, knee, 80.0 * g, 56.0 * g, b.lat, kLimbSegments, "trouser");
      piece.axes = {{knee - hip, "THIGHLENGTH"}};
      out->push_back(std::move(piece));
    }
    {
      PIECE piece = BodyPiece(folder, n + "_calf", side.calf);
      piece.mesh.AddLimb(knee, ankle + (knee - ankle) * 0.12, 56.0 * g, 47.0 * g, b.lat,
                         kLimbSegments, "trouser");
      piece.axes = {{ankle - knee, "SHINLENGTH"}};
      out->push_back(std::move(piece));
    }
    {
      // Shoe: an upper from behind the heel to past the toes, on a sole
      // that rests on the ground (y = 0 at address).
      PIECE piece = BodyPiece(folder, n + "_shoe", side.foot);
      const double sk = s.female ? 0.92 * b.k : b.k;
      const FIG_VEC toeDir = UnitOrUp(FIG_VEC{p[side.toe].x - ankle.x, 0.0, p[side.toe].z - ankle.z});
      const FIG_VEC ground{ankle.x, 0.0, ankle.z};
      const FIG_VEC side3 = Cross(FIG_VEC{0, 1, 0}, toeDir);
      const FIG_FRAME f = MakeFrame(ground, toeDir, side3);  // u across, v up, w forward
      const double back = 62.0 * sk, front = Norm(p[side.toe] - ankle) + 50.0 * sk;
      const double sole = 14.0 * sk;
      std::vector<FIG_RING> upper;
      std::vector<FIG_RING> soleRings;
      const int kSteps = 12;
      upper.push_back({-back, 0.0, 0.0, 0.0, sole + 30.0 * sk});
      soleRings.push_back({-back - 4.0 * sk, 0.0, 0.0, 0.0, 0.5 * sole});
      for (int i = 1; i < kSteps; ++i) {
        const double t = double(i) / kSteps;  // heel to toe
        const double z = -back + (front + back) * t;
        // Round at both ends, widest across the ball of the foot, the
        // instep falling towards the toe cap.
        const double end = std::pow(std::sin(kPi * t), 0.18);
        const double width = (36.0 + 12.0 * t) * sk * end;
        const double height = (t < 0.45 ? 75.0 : 75.0 - 70.0 * (t - 0.45)) * sk * end;
        upper.push_back({z, width, 0.5 * height, 0.0, sole + 0.5 * height});
        soleRings.push_back({z, width + 3.0 * sk, 0.5 * sole + 0.5, 0.0, 0.5 * sole});
      }
      upper.push_back({front, 0.0, 0.0, 0.0, sole + 16.0 * sk});
      soleRings.push_back({front + 4.0 * sk, 0.0, 0.0, 0.0, 0.5 * sole});
      piece.mesh.AddLoft(f, upper, kLimbSegments, "shoe");
      piece.mesh.AddLoft(f, soleRings, 12, "sole");
      // The ankle opening: a collar round the top of the calf.
      piece.mesh.AddLimb(ground + FIG_VEC{0, sole + 30.0 * sk, 0} - toeDir * (10.0 * sk),
                         ground + FIG_VEC{0, 100.0 * sk, 0} - toeDir * (8.0 * sk), 47.0 * sk,
                         45.0 * sk, side3, 12, "shoe");
      out->push_back(std::move(piece));
    }
  }
}

// ---- Hands and clubs -----------------------------------------------------------

struct CLUB_LINE {
  FIG_VEC head;  // BaseClub: the club end at the head, on the ground at address
  FIG_VEC up;    // along the shaft towards the grip
  FIG_VEC gripEnd;
};

CLUB_LINE ClubLine(const BODY& b) {
  CLUB_LINE c;
  c.head = b.p[kBaseClub];
  c.up = UnitOrUp(b.p[kTopClub] - c.head);
  double top = 0.0;
  for (int w : {kRWrist, kLWrist}) top = std::max(top, Dot(b.p[w] - c.head, c.up));
  c.gripEnd = c.head + c.up * (top + 70.0);
  return c;
}

// A fist round the grip below the wrist, its back and thumb.
void AddHand(const BODY& b, int wrist, const std::string& material, FIGURE_MESH* m) {
  const CLUB_LINE c = ClubLine(b);
  const FIG_VEC wr = b.p[wrist];
  const double along = Dot(wr - c.head, c.up);
  const FIG_VEC onShaft = c.head + c.up * along;
  const FIG_VEC out = Across(wr - onShaft, c.up);  // from the shaft towards the wrist
  const double k = b.k;
  const FIG_VEC fist = onShaft - c.up * (12.0 * k) + out * (8.0 * k);
  const FIG_VEC across = Cross(c.up, out);
  m->AddEllipsoid(MakeFrame(fist, c.up, out), 36.0 * k, 32.0 * k, 46.0 * k, kRoundSegments, 12,
                  material);
  m->AddLimb(wr, fist + out * (14.0 * k), 27.0 * k, 30.0 * k, across, kLimbSegments, material,
             0.75);
  // Four fingers curled round the front of the grip, from the palm's edge
  // over the shaft and back under it.
  for (int i = 0; i < 4; ++i) {
    const double t = (-30.0 + 20.0 * i) * k;
    const double r = (i == 3 ? 8.5 : 10.0) * k;
    const FIG_VEC base = fist + c.up * t + across * (30.0 * k) - out * (6.0 * k);
    const FIG_VEC tip = fist + c.up * t - out * (33.0 * k) + across * (4.0 * k);
    const FIG_VEC end = fist + c.up * t - across * (22.0 * k) - out * (20.0 * k);
    m->AddLimb(base, tip, r, r, c.up, 8, material);
    m->AddLimb(tip, end, r, 0.9 * r, c.up, 8, material);
  }
  const FIG_VEC thumb = fist + across * (26.0 * k) + out * (6.0 * k);
  m->AddLimb(thumb + c.up * (20.0 * k), thumb - c.up * (38.0 * k) - out * (8.0 * k), 14.0 * k,
             11.0 * k, out, 12, material);
}

void AddHands(const BODY& b, const std::string& prefix, std::vector<PIECE>* out) {
  // The glove is on the lead hand: the left of a right-handed golfer.
  const bool left = b.pose->LeftHanded();
  const struct {
    const char* side;
    int wrist;
    SEGMENT_SLOT hang;
    bool gloved;
  } hands[2] = {{"right", kRWrist, kRLowForearm, left}, {"left", kLWrist, kLLowForearm, !left}};
  for (const auto& hand : hands) {
    const std::string node = prefix + "_" + hand.side + "_hand";
    PIECE piece = Piece("hands/" + node + ".prv", node, hand.hang);
    AddHand(b, hand.wrist, hand.gloved ? "glove" : "skin", &piece.mesh);
    out->push_back(std::move(piece));
  }
}

enum CLUB_KIND { kWood, kIron, kPutter };

void AddClub(const BODY& b, CLUB_KIND kind, const std::string& name, std::vector<PIECE>* out) {
  const CLUB_LINE c = ClubLine(b);
  // The putter view shows only the node named "putter"; a scene holds one club.
  PIECE piece = Piece("clubs/" + name + ".prv", kind == kPutter ? "putter" : "club_" + name, kClub);
  piece.rest = "1";
  FIGURE_MESH& m = piece.mesh;
  const FIG_VEC y{0, 1, 0};
  // The face looks at the target (+x of the display frame); the toe points
  // away from the golfer.
  const FIG_VEC face{1, 0, 0};
  const FIG_VEC feet = (b.p[kRToe] + b.p[kLToe]) * 0.5;
  const FIG_VEC toe = Across(Across(c.head - feet, y), face);
  const FIG_VEC back = face * -1.0;
  // By kind: the hosel's length, its start above the heel, its radii there
  // and at its top, its material, and how far the head starts behind the heel.
  struct HEAD {
    double hosel, lift, bottom, top;
    const char* material;
    double behindHeel;
  };
  static constexpr HEAD kHeads[3] = {{45.0, 10.0, 12.0, 7.5, "woodhead", 8.0},
                                     {45.0, 5.0, 9.0, 6.5, "chrome", 6.0},
                                     {70.0, 5.0, 7.0, 5.5, "chrome", 10.0}};
  const HEAD& head = kHeads[kind];
  // Shaft and grip.
  m.AddLimb(c.head + c.up * head.hosel, c.gripEnd, 4.5, 7.0, face, 12, "chrome");
  m.AddLimb(c.gripEnd - c.up * 270.0, c.gripEnd, 10.0, 13.0, face, kLimbSegments, "grip");
  m.AddLimb(c.head + c.up * head.lift, c.head + c.up * (head.hosel + head.lift), head.bottom,
            head.top, face, 12, head.material);
  // The head's frame: u back, w towards the toe, v = w x u up or down with the
  // hand; sign turns v up.
  const FIG_FRAME f = MakeFrame(c.head - toe * head.behindHeel, toe, back);
  const double sign = Dot(f.v, y) > 0.0 ? 1.0 : -1.0;
  if (kind == kWood) {
    // A round driver head behind the face, deepest towards the toe.
    std::vector<FIG_RING> rings;
    rings.push_back({0.0, 0.0, 0.0});
    const int kSteps = 12;
    const double length = 118.0;
    for (int i = 1; i < kSteps; ++i) {
      const double t = double(i) / kSteps;
      const double r = std::sqrt(std::sin(kPi * std::pow(t, 0.8)));
      const double depth = 55.0 * r, height = 31.0 * r;
      rings.push_back({length * t, depth, height, depth - 8.0, 0.0});
    }
    rings.push_back({length, 0.0, 0.0, 0.0, 0.0});
    // The head centre sits one height above the ground.
    for (FIG_RING& r : rings) r.dv = sign * (r.b > 0.0 ? r.b + 1.0 : 16.0);
    m.AddLoft(f, rings, 24, "woodhead");
  } else if (kind == kIron) {
    // A blade leaning back from the face, taller and thicker at the toe.
    std::vector<FIG_RING> rings;
    rings.push_back({0.0, 0.0, 0.0});
    const int kSteps = 12;
    const double length = 82.0;
    for (int i = 1; i < kSteps; ++i) {
      const double t = double(i) / kSteps;
      const double round = std::sqrt(std::sin(kPi * (0.5 * t + 0.5 * std::min(t * 1.6, 1.0))));
      const double height = (20.0 + 30.0 * t) * std::sqrt(round);
      const double thick = (9.0 + 3.0 * t) * round;
      rings.push_back({length * t, thick, 0.5 * height, thick - 4.0, sign * (0.5 * height + 1.0)});
    }
    rings.push_back({length, 0.0, 0.0, 6.0, sign * 26.0});
    m.AddLoft(f, rings, kRoundSegments, "chrome");
  } else {
    // A blade putter: a low face bar and a flange behind it.
    const auto bar = [&](double thick, double height, double setBack, double length) {
      std::vector<FIG_RING> rings;
      rings.push_back({0.0, 0.0, 0.0, setBack, sign * 0.5 * height});
      const int kSteps = 10;
      for (int i = 0; i <= kSteps; ++i) {
        const double t = double(i) / kSteps;
        const double end = std::min(1.0, std::min(t, 1.0 - t) * 12.0 + 0.35);
        rings.push_back({4.0 + (length - 8.0) * t, thick * end, 0.5 * height * end, setBack,
                         sign * 0.5 * height});
      }
      rings.push_back({length, 0.0, 0.0, setBack, sign * 0.5 * height});
      m.AddLoft(f, rings, kLimbSegments, "chrome");
    };
    bar(7.0, 27.0, 0.0, 108.0);
    bar(18.0, 11.0, 20.0, 100.0);
  }
  piece.axes = {{c.up, "CLUBLENGTH"}};
  out->push_back(std::move(piece));
}

// ---- Output --------------------------------------------------------------------

std::string Backslashed(std::string path) {
  for (char& ch : path)
    if (ch == '/') ch = '\\';
  return path;
}

// Moves a piece into its segment's frame, divides it by the figure scale and
// the golfer's dimension factors, and gives its object file and its two
// scene definition lines.
bool Finish(const FIGURE_POSE& pose, const FIGURE_KIND& kind, PIECE& piece,
            std::vector<FIGURE_FILE>* files, std::string* def, std::string* error) {
  double m[16];
  if (!pose.Segment(piece.hang.segment, m)) {
    *error = "the golfer model gives no pose of segment " + std::to_string(piece.hang.segment);
    return false;
  }
  MAT33 inverse;  // R^-1
  inverse.Set(m[0], m[1], m[2], m[4], m[5], m[6], m[8], m[9], m[10]);
  if (!(std::fabs(inverse.Determinant()) > 1e-12)) {
    *error = "the pose of segment " + std::to_string(piece.hang.segment) + " is singular";
    return false;
  }
  inverse.Invert();
  std::string keyword[3];
  for (const auto& [direction, word] : piece.axes) {
    int best = -1;
    double bestValue = -1.0;
    for (int i = 0; i < 3; ++i) {
      const double local = std::fabs(inverse(i, 0) * direction.x + inverse(i, 1) * direction.y +
                                     inverse(i, 2) * direction.z);
      if (keyword[i].empty() && local > bestValue) {
        bestValue = local;
        best = i;
      }
    }
    if (best >= 0) keyword[best] = word;
  }
  // Vertices: A = (27 D)^-1 R^-1 (p - t), D the diagonal of the dimension
  // factors. Normals: the inverse transpose of A, D R^T up to length; the
  // program's scaling by 27 D takes them back to R^T n, which the pose turns
  // into the display frame.
  double a[9];
  double n[9];
  for (int i = 0; i < 3; ++i) {
    if (keyword[i].empty()) keyword[i] = piece.rest;
    const double factor = kind.dimension(pose.Model(), keyword[i].c_str());
    for (int j = 0; j < 3; ++j) {
      a[3 * i + j] = inverse(i, j) / (kFigureScale * factor);
      n[3 * i + j] = m[4 * j + i] * factor;
    }
  }
  piece.mesh.Transform(a, {m[3], m[7], m[11]}, n);
  files->push_back(
      {"human/" + piece.file, piece.mesh.PravoText(piece.node + ": " + kind.title)});
  *def += "OBJECT " + Backslashed("../human/" + piece.file) + " " + piece.node + " " +
          std::to_string(piece.hang.slot) + "\n";
  *def += "SCALE " + keyword[0] + " " + keyword[1] + " " + keyword[2] + "\n";
  return true;
}

bool WriteDefinition(const FIGURE_POSE& pose, const std::string& name, const std::string& what,
                     std::vector<PIECE>& pieces, std::vector<FIGURE_FILE>* files,
                     std::string* error, const FIGURE_KIND& kind = kGolfFigure) {
  std::string def = "## " + name + ".def: " + what + "\n";
  def +=
      "## Written by make_figure; objects in their segments' frames at 1/27 of the reference "
      "figure.\n";
  for (PIECE& piece : pieces)
    if (!Finish(pose, kind, piece, files, &def, error)) return false;
  files->push_back({kind.definitions + name + ".def", def});
  return true;
}

// ---- Soccer player ---------------------------------------------------------------

double SoccerDimension(ANIMATED_MODEL* model, const char* token) {
  double value = 1.0;
  EvaluateSoccerDimensionToken(model, token, &value);
  return value;
}
constexpr FIGURE_KIND kSoccerFigure = {SoccerDimension, "footballer figure piece",
                                       "files/soccer/definition/"};

// A segment with its slot in the soccer program's slot table.
consteval SEGMENT_SLOT SoccerHang(int segment) {
  const auto found = std::find(kSoccerSlotSegments.begin(), kSoccerSlotSegments.end(), segment);
  if (found == kSoccerSlotSegments.end()) throw "the segment has no soccer playback slot";
  return {segment, static_cast<int>(found - kSoccerSlotSegments.begin())};
}
constexpr SEGMENT_SLOT kSHead = SoccerHang(2), kSNeck = SoccerHang(3), kSWaist = SoccerHang(6),
                       kSRUpArm = SoccerHang(14), kSLUpArm = SoccerHang(15),
                       kSRLowArm = SoccerHang(16), kSLLowArm = SoccerHang(17),
                       kSRUpForearm = SoccerHang(18), kSLUpForearm = SoccerHang(19),
                       kSRLowForearm = SoccerHang(20), kSLLowForearm = SoccerHang(21),
                       kSHip = SoccerHang(23), kSRThigh = SoccerHang(24), kSLThigh = SoccerHang(25),
                       kSRShank = SoccerHang(26), kSLShank = SoccerHang(27),
                       kSRFoot = SoccerHang(28), kSLFoot = SoccerHang(29),
                       kSRShoulder = SoccerHang(30), kSLShoulder = SoccerHang(31),
                       kSTorsoLow = SoccerHang(32), kSTorsoMiddle = SoccerHang(33),
                       kSTorsoUp = SoccerHang(34);

// The kicker at frame 1: joint points, the trunk segments' origins and the
// directions of the trunk and head.
struct PLAYER {
  const FIGURE_POSE* pose = nullptr;
  FIG_VEC p[23];         // by body point id
  FIG_VEC neck;          // the head's origin
  FIG_VEC middle, upper; // origins of the middle and upper trunk
  FIG_VEC up, lat, fwd;  // trunk: centre to neck, right to left, forward
  FIG_VEC headUp, headFwd;
  double k = 1.0;  // TOTALHEIGHT: reference mm to this player's mm
};

bool ReadPlayer(const FIGURE_POSE& pose, PLAYER* b, std::string* error) {
  b->pose = &pose;
  for (int id = 1; id <= 22; ++id) {
    double xyz[3];
    if (id == 9) continue;
    if (!pose.Model()->GetPointPosition(1, id, xyz)) {
      *error = "the soccer model gives no position of body point " + std::to_string(id);
      return false;
    }
    b->p[id] = {xyz[0], xyz[1], xyz[2]};
  }
  double head[16], middle[16], upper[16];
  if (!pose.Segment(kSHead.segment, head) || !pose.Segment(kSTorsoMiddle.segment, middle) ||
      !pose.Segment(kSTorsoUp.segment, upper)) {
    *error = "the soccer model gives no head or trunk pose";
    return false;
  }
  b->neck = {head[3], head[7], head[11]};
  b->middle = {middle[3], middle[7], middle[11]};
  b->upper = {upper[3], upper[7], upper[11]};
  const FIG_VEC* p = b->p;
  b->up = UnitOrUp(b->neck - p[kCentre]);
  b->lat = Across(p[kLShoulder] - p[kRShoulder], b->up);
  b->fwd = Cross(b->lat, b->up);
  b->headUp = UnitOrUp(NearestColumn(head, p[kTopHead] - b->neck));
  b->headFwd = Across(NearestColumn(head, b->fwd), b->headUp);
  b->k = SoccerDimension(pose.Model(), "TOTALHEIGHT");
  return true;
}

PIECE SoccerPiece(const std::string& node, SEGMENT_SLOT hang) {
  return Piece("soccer/" + node + ".prv", node, hang);
}

void AddPlayerHead(const PLAYER& b, std::vector<PIECE>* out) {
  const double k = b.k;
  const FIG_VEC up = b.headUp, fwd = b.headFwd, lat = Cross(up, fwd);
  const FIG_VEC centre = b.neck + up * (100.0 * k) + fwd * (18.0 * k);
  const double ha = 76.0 * k, hf = 94.0 * k, hu = 116.0 * k;
  {
    PIECE piece = SoccerPiece("face", kSHead);
    FIGURE_MESH& m = piece.mesh;
    m.AddEllipsoid(MakeFrame(centre, up, lat), ha, hf, hu, 24, 14, "skin");
    // Jaw and chin, nose, ears.
    m.AddEllipsoid(MakeFrame(centre - up * (52.0 * k) + fwd * (22.0 * k), up, lat), 58.0 * k,
                   66.0 * k, 60.0 * k, 16, 10, "skin");
    m.AddEllipsoid(MakeFrame(centre + fwd * (86.0 * k) - up * (8.0 * k), up, lat), 12.0 * k,
                   16.0 * k, 24.0 * k, 10, 6, "skin");
    for (double side : {-1.0, 1.0})
      m.AddEllipsoid(MakeFrame(centre + lat * (side * 72.0 * k) - fwd * (6.0 * k), up, lat),
                     10.0 * k, 20.0 * k, 30.0 * k, 10, 6, "skin");
    out->push_back(std::move(piece));
  }
  // The eyeballs, each an object of its own, and both irises in one.
  {
    PIECE iris = SoccerPiece("iris", kSHead);
    for (const auto& [node, side] : {std::pair{"rEye", -1.0}, std::pair{"lEye", 1.0}}) {
      // lat points to the player's left.
      PIECE piece = SoccerPiece(node, kSHead);
      const FIG_VEC eye = centre + lat * (side * 30.0 * k) + fwd * (76.0 * k) + up * (14.0 * k);
      piece.mesh.AddEllipsoid(MakeFrame(eye, fwd, lat), 11.0 * k, 9.0 * k, 10.0 * k, 12, 8,
                              "eyeWhite");
      iris.mesh.AddEllipsoid(MakeFrame(eye + fwd * (7.0 * k), fwd, lat), 5.5 * k, 5.5 * k,
                             4.0 * k, 10, 6, "eye");
      out->push_back(std::move(piece));
    }
    out->push_back(std::move(iris));
  }
  {
    // Short hair: a cap over the crown, clear of the forehead.
    PIECE piece = SoccerPiece("hair", kSHead);
    const FIG_FRAME f = MakeFrame(centre + up * (3.0 * k), up, lat);  // v points back
    const double a = ha * 1.06, bb = hf * 1.05, c = hu * 1.05;
    const double rim = -0.05;
    const double slide = 18.0 * k;
    std::vector<FIG_RING> rings;
    const double rimT = std::asin(rim);
    const double rimBack = slide * (1.0 - rim);
    rings.push_back({c * rim + 0.25 * c, 0.0, 0.0, 0.0, rimBack});
    rings.push_back({c * rim, 0.55 * a * std::cos(rimT), 0.55 * bb * std::cos(rimT), 0.0, rimBack});
    const int kDome = 12;
    for (int i = 0; i <= kDome; ++i) {
      const double t = rimT + (0.5 * kPi - rimT) * i / kDome;
      if (i == kDome)
        rings.push_back({c, 0.0, 0.0});
      else
        rings.push_back(
            {c * std::sin(t), a * std::cos(t), bb * std::cos(t), 0.0, slide * (1.0 - std::sin(t))});
    }
    piece.mesh.AddLoft(f, rings, 24, "hair");
    out->push_back(std::move(piece));
  }
  {
    PIECE piece = SoccerPiece("neck", kSNeck);
    piece.mesh.AddLimb(b.p[kThroat] - b.up * (40.0 * k), b.neck + b.headUp * (40.0 * k), 54.0 * k,
                       48.0 * k, b.lat, kLimbSegments, "skin");
    piece.axes = {{b.up, "TORSOHEIGHT"}};
    out->push_back(std::move(piece));
  }
}

void AddPlayerTrunk(const PLAYER& b, std::vector<PIECE>* out) {
  const FIG_VEC* p = b.p;
  const double k = b.k;
  const double shoulderHalf = 0.5 * Norm(p[kLShoulder] - p[kRShoulder]);
  const auto shirt = [&](const char* node, SEGMENT_SLOT hang, FIG_VEC centre, double half,
                         double depth, double height) {
    PIECE piece = SoccerPiece(node, hang);
    piece.mesh.AddEllipsoid(MakeFrame(centre, b.up, b.lat), half, depth, height, kRoundSegments,
                            12, "top");
    piece.axes = {{b.up, "TORSOHEIGHT"}, {b.lat, "SHOULDERWIDTH"}};
    out->push_back(std::move(piece));
  };
  // The shirt from the waist up, one piece on each trunk segment.
  shirt("wriest", kSWaist, p[kCentre] - b.up * (30.0 * k) + b.fwd * (4.0 * k), 140.0 * k,
        98.0 * k, 90.0 * k);
  shirt("torsoinferior", kSTorsoLow, p[kCentre] + b.up * (50.0 * k) + b.fwd * (4.0 * k), 144.0 * k,
        100.0 * k, 170.0 * k);
  shirt("torsocentral", kSTorsoMiddle, (b.middle + b.upper) * 0.5, 154.0 * k, 104.0 * k,
        150.0 * k);
  shirt("torsosuperior", kSTorsoUp, b.upper + b.up * (55.0 * k), shoulderHalf - 10.0 * k,
        108.0 * k, 120.0 * k);
  // Chest and shoulder blades over the upper trunk.
  for (const auto& [node, side] : {std::pair{"rPectoral", -1.0}, std::pair{"lPectoral", 1.0}}) {
    PIECE piece = SoccerPiece(node, kSTorsoUp);
    const FIG_VEC c = b.upper + b.up * (50.0 * k) + b.lat * (side * 66.0 * k) + b.fwd * (58.0 * k);
    piece.mesh.AddEllipsoid(MakeFrame(c, b.up, b.lat), 80.0 * k, 38.0 * k, 58.0 * k, 16, 10, "top");
    piece.axes = {{b.lat, "SHOULDERWIDTH"}};
    out->push_back(std::move(piece));
  }
  for (const auto& [node, side] : {std::pair{"rEscapula", -1.0}, std::pair{"lEscapula", 1.0}}) {
    PIECE piece = SoccerPiece(node, kSTorsoUp);
    const FIG_VEC c = b.upper + b.up * (80.0 * k) + b.lat * (side * 72.0 * k) - b.fwd * (58.0 * k);
    piece.mesh.AddEllipsoid(MakeFrame(c, b.up, b.lat), 70.0 * k, 52.0 * k, 80.0 * k, 16, 10, "top");
    piece.axes = {{b.lat, "SHOULDERWIDTH"}};
    out->push_back(std::move(piece));
  }
}

void AddPlayerArms(const PLAYER& b, std::vector<PIECE>* out) {
  const FIG_VEC* p = b.p;
  const double g = b.k;
  struct SIDE {
    const char* prefix;
    int shoulder, elbow, wrist;
    SEGMENT_SLOT cap, upper, lower, upFore, lowFore;
    const char *arm, *half, *forearm;
    double sign;
  };
  const SIDE sides[2] = {
      {"r", kRShoulder, kRElbow, kRWrist, kSRShoulder, kSRUpArm, kSRLowArm, kSRUpForearm,
       kSRLowForearm, "RARMLENGTH", "HALF_RARMLENGTH", "RFOREARMLENGTH", -1.0},
      {"l", kLShoulder, kLElbow, kLWrist, kSLShoulder, kSLUpArm, kSLLowArm, kSLUpForearm,
       kSLLowForearm, "LARMLENGTH", "HALF_LARMLENGTH", "LFOREARMLENGTH", 1.0}};
  for (const SIDE& side : sides) {
    const std::string n = side.prefix;
    const FIG_VEC sh = p[side.shoulder], el = p[side.elbow], wr = p[side.wrist];
    const FIG_VEC midArm = (sh + el) * 0.5, midFore = (el + wr) * 0.5;
    {
      // Shoulder: from beside the neck out over the joint; it spans trunk
      // and arm, so it follows half the arm's length.
      PIECE piece = SoccerPiece(n + "Shoulder", side.cap);
      const FIG_VEC inner = p[kThroat] - b.up * (40.0 * g) + b.lat * (side.sign * 45.0 * g);
      const FIG_VEC outer = sh - b.up * (30.0 * g) - b.lat * (side.sign * 8.0 * g);
      piece.mesh.AddLimb(inner, outer, 46.0 * g, 52.0 * g, b.fwd, kLimbSegments, "top", 0.85);
      piece.axes = {{sh - inner, "SHOULDERWIDTH"}, {el - sh, side.half}};
      out->push_back(std::move(piece));
    }
    {
      // Upper arm in a short sleeve, then bare to the elbow.
      PIECE piece = SoccerPiece(n + "Arm", side.upper);
      // The joint point lies high on the trunk: the sleeve starts below it.
      const FIG_VEC top = sh + (el - sh) * 0.12;
      piece.mesh.AddLimb(top, sh + (el - sh) * 0.45, 50.0 * g, 49.0 * g, b.fwd, kLimbSegments, "top");
      piece.mesh.AddLimb(top, midArm, 45.0 * g, 43.0 * g, b.fwd, kLimbSegments, "skin");
      piece.axes = {{el - sh, side.arm}};
      out->push_back(std::move(piece));
    }
    {
      PIECE piece = SoccerPiece(n + "Arm2", side.lower);
      piece.mesh.AddLimb(midArm, el, 43.0 * g, 38.0 * g, b.fwd, kLimbSegments, "skin");
      piece.axes = {{el - sh, side.arm}};
      out->push_back(std::move(piece));
    }
    {
      PIECE piece = SoccerPiece(n + "ForeArm", side.upFore);
      piece.mesh.AddLimb(el, midFore, 39.0 * g, 35.0 * g, b.fwd, kLimbSegments, "skin", 0.85);
      piece.axes = {{wr - el, side.forearm}};
      out->push_back(std::move(piece));
    }
    {
      PIECE piece = SoccerPiece(n + "ForeArm2", side.lowFore);
      piece.mesh.AddLimb(midFore, wr, 35.0 * g, 28.0 * g, b.fwd, kLimbSegments, "skin", 0.85);
      piece.axes = {{wr - el, side.forearm}};
      out->push_back(std::move(piece));
    }
    {
      // An open, relaxed hand beyond the wrist: palm, fingers, thumb.
      PIECE piece = SoccerPiece(n + "Hand", side.lowFore);
      const FIG_VEC along = UnitOrUp(wr - el);
      const FIG_VEC flat = Across(b.lat, along);  // across the palm
      const FIG_VEC palm = wr + along * (45.0 * g);
      piece.mesh.AddEllipsoid(MakeFrame(palm, along, flat), 42.0 * g, 18.0 * g, 50.0 * g, 16, 10,
                              "skin");
      piece.mesh.AddLimb(palm + along * (30.0 * g), palm + along * (85.0 * g), 30.0 * g, 22.0 * g,
                         flat, 12, "skin", 0.45);
      const FIG_VEC thumbRoot = wr + along * (25.0 * g) + b.fwd * (22.0 * g);
      piece.mesh.AddLimb(thumbRoot, thumbRoot + along * (50.0 * g) + b.fwd * (18.0 * g), 14.0 * g,
                         10.0 * g, flat, 10, "skin");
      piece.axes = {{along, side.forearm}};
      out->push_back(std::move(piece));
    }
  }
}

void AddPlayerLegs(const PLAYER& b, std::vector<PIECE>* out) {
  const FIG_VEC* p = b.p;
  const double g = b.k;
  {
    // Shorts round the hips.
    PIECE piece = SoccerPiece("shorts", kSHip);
    const FIG_VEC lat = UnitOrUp(p[kLHip] - p[kRHip]);
    const FIG_VEC up = Across(b.up * 0.3 + FIG_VEC{0, 1, 0} * 0.7, lat);
    const double half = 0.5 * Norm(p[kLHip] - p[kRHip]) + 56.0 * g;
    const FIG_VEC centre = p[kCHip] + up * (30.0 * g) - Cross(lat, up) * (6.0 * g);
    piece.mesh.AddEllipsoid(MakeFrame(centre, up, lat), half, 104.0 * g, 120.0 * g,
                            kRoundSegments, 12, "trouser");
    piece.axes = {{lat, "HIPWIDTH"}, {up, "TORSOHEIGHT"}};
    out->push_back(std::move(piece));
  }
  struct SIDE {
    const char* prefix;
    int hip, knee, ankle, toe, heel;
    SEGMENT_SLOT thigh, shank, foot;
    double sign;
  };
  const SIDE sides[2] = {{"r", kRHip, kRKnee, kRAnkle, kRToe, 3, kSRThigh, kSRShank, kSRFoot, -1.0},
                         {"l", kLHip, kLKnee, kLAnkle, kLToe, 4, kSLThigh, kSLShank, kSLFoot, 1.0}};
  for (const SIDE& side : sides) {
    const std::string n = side.prefix;
    const FIG_VEC hip = p[side.hip], knee = p[side.knee], ankle = p[side.ankle];
    {
      // Thigh: the leg of the shorts over the upper half, bare to the knee.
      PIECE piece = SoccerPiece(n + "Thigh", side.thigh);
      piece.mesh.AddLimb(hip, hip + (knee - hip) * 0.45, 84.0 * g, 78.0 * g, b.lat, kLimbSegments,
                         "trouser");
      piece.mesh.AddLimb(hip, knee, 76.0 * g, 52.0 * g, b.lat, kLimbSegments, "skin");
      piece.axes = {{knee - hip, "THIGHLENGTH"}};
      out->push_back(std::move(piece));
    }
    {
      // Shin: the sock from below the knee down into the boot, the calf
      // muscle behind it.
      PIECE piece = SoccerPiece(n + "Shin", side.shank);
      const FIG_VEC down = UnitOrUp(ankle - knee);
      piece.mesh.AddLimb(knee, knee + down * (40.0 * g), 50.0 * g, 50.0 * g, b.lat, kLimbSegments,
                         "skin");
      piece.mesh.AddLimb(knee + down * (40.0 * g), ankle + down * (20.0 * g), 51.0 * g, 37.0 * g,
                         b.lat, kLimbSegments, "sock");
      piece.mesh.AddEllipsoid(
          MakeFrame(knee + (ankle - knee) * 0.32 - b.fwd * (14.0 * g), down, b.lat), 46.0 * g,
          44.0 * g, 110.0 * g, 16, 10, "sock");
      piece.axes = {{ankle - knee, "SHINLENGTH"}};
      out->push_back(std::move(piece));
    }
    {
      // Boot: an upper from behind the heel to past the toes, on a sole
      // with studs that rests on the ground (y = 0 at frame 1).
      PIECE piece = SoccerPiece(n + "Foot", side.foot);
      const double sk = g;
      const FIG_VEC toeDir =
          UnitOrUp(FIG_VEC{p[side.toe].x - ankle.x, 0.0, p[side.toe].z - ankle.z});
      const FIG_VEC ground{ankle.x, 0.0, ankle.z};
      const FIG_VEC side3 = Cross(FIG_VEC{0, 1, 0}, toeDir);
      const FIG_FRAME f = MakeFrame(ground, toeDir, side3);  // u across, v up, w forward
      const double back = 72.0 * sk;
      const double front = Dot(p[side.toe] - ankle, toeDir) + 42.0 * sk;
      const double sole = 12.0 * sk;
      std::vector<FIG_RING> upper;
      std::vector<FIG_RING> soleRings;
      const int kSteps = 12;
      upper.push_back({-back, 0.0, 0.0, 0.0, sole + 32.0 * sk});
      soleRings.push_back({-back + 2.0 * sk, 0.0, 0.0, 0.0, 0.5 * sole});
      for (int i = 1; i < kSteps; ++i) {
        const double t = double(i) / kSteps;  // heel to toe
        const double z = -back + (front + back) * t;
        const double end = std::pow(std::sin(kPi * t), 0.2);
        const double width = (34.0 + 12.0 * t) * sk * end;
        const double height = (t < 0.4 ? 74.0 : 74.0 - 70.0 * (t - 0.4)) * sk * end;
        upper.push_back({z, width, 0.5 * height, 0.0, sole + 0.5 * height});
        soleRings.push_back({z, width + 2.0 * sk, 0.5 * sole + 0.5, 0.0, 0.5 * sole});
      }
      upper.push_back({front, 0.0, 0.0, 0.0, sole + 14.0 * sk});
      // The sole's tips stay under the upper: no sliver beyond the toe.
      soleRings.push_back({front - 4.0 * sk, 0.0, 0.0, 0.0, 0.5 * sole});
      piece.mesh.AddLoft(f, upper, kLimbSegments, "shoe");
      piece.mesh.AddLoft(f, soleRings, 12, "sole");
      // The ankle opening round the sock.
      piece.mesh.AddLimb(ground + FIG_VEC{0, sole + 30.0 * sk, 0} - toeDir * (14.0 * sk),
                         ground + FIG_VEC{0, 95.0 * sk, 0} - toeDir * (12.0 * sk), 44.0 * sk,
                         42.0 * sk, side3, 12, "shoe");
      out->push_back(std::move(piece));
    }
  }
}

}  // namespace

std::vector<FIGURE_FILE> BuildFigureFiles(const FIGURE_POSE& right, const FIGURE_POSE& left,
                                          std::string* error) {
  std::vector<FIGURE_FILE> files;
  BODY r;
  BODY l;
  if (!ReadBody(right, &r, error) || !ReadBody(left, &l, error)) return {};
  const auto body = [&](const char* name, const char* what, const STYLE& style) {
    std::vector<PIECE> pieces;
    AddPelvis(r, style, &pieces, name);
    AddTrunk(r, style, &pieces, name);
    AddHead(r, style, &pieces, name);
    AddArms(r, style, &pieces, name);
    AddLegs(r, style, &pieces, name);
    return WriteDefinition(right, name, what, pieces, &files, error);
  };
  const auto hands = [&](const BODY& b, const char* name, const char* what) {
    std::vector<PIECE> pieces;
    AddHands(b, name, &pieces);
    return WriteDefinition(*b.pose, name, what, pieces, &files, error);
  };
  const auto club = [&](const BODY& b, CLUB_KIND kind, const char* name, const char* what) {
    std::vector<PIECE> pieces;
    AddClub(b, kind, name, &pieces);
    return WriteDefinition(*b.pose, name, what, pieces, &files, error);
  };
  const bool ok = body("man", "body of a male golfer", STYLE{false, 1.0}) &&
                  body("woman", "body of a female golfer", STYLE{true, 0.88}) &&
                  hands(r, "rhands", "hands of a right-handed golfer (gloved left hand)") &&
                  hands(l, "lhands", "hands of a left-handed golfer (gloved right hand)") &&
                  club(r, kWood, "drive", "wood, right-handed") &&
                  club(l, kWood, "ldrive", "wood, left-handed") &&
                  club(r, kIron, "iron", "iron, right-handed") &&
                  club(l, kIron, "liron", "iron, left-handed") &&
                  club(r, kPutter, "putter", "putter, right-handed") &&
                  club(l, kPutter, "lputter", "putter, left-handed");
  if (!ok) return {};
  return files;
}

std::vector<FIGURE_FILE> BuildSoccerFigureFiles(const FIGURE_POSE& kicker, std::string* error) {
  PLAYER b;
  if (!ReadPlayer(kicker, &b, error)) return {};
  std::vector<PIECE> pieces;
  AddPlayerHead(b, &pieces);
  AddPlayerTrunk(b, &pieces);
  AddPlayerArms(b, &pieces);
  AddPlayerLegs(b, &pieces);
  std::vector<FIGURE_FILE> files;
  if (!WriteDefinition(kicker, "man", "footballer in shirt, shorts, socks and boots (both genders)",
                       pieces, &files, error, kSoccerFigure))
    return {};
  return files;
}

std::string WriteFigureFiles(const std::vector<FIGURE_FILE>& files, const std::string& dataRoot) {
  namespace fs = std::filesystem;
  for (const FIGURE_FILE& f : files) {
    const fs::path path = fs::path(dataRoot) / f.path;
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    if (ec) return "cannot create the folder " + path.parent_path().string() + ": " + ec.message();
    if (WriteFileReplacing(path.c_str(), f.text.data(), f.text.size()) != REPLACE_RESULT::kDone)
      return "cannot write " + path.string();
  }
  return "";
}
