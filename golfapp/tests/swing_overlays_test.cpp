// The swing overlays without windows: closed forms on generated swings, visibility, trace points, putter view, course.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "bodymodel/animated_model.h"
#include "core/fvector3.h"
#include "core/vector3.h"
#include "golfapp/BodyPointNames.h"
#include "golfapp/SwingDocument.h"
#include "golfapp/SwingGeometry.h"
#include "golfapp/SwingOverlays.h"
#include "golfapp/tests/golf_test_support.h"
#include "graphics/api/gr.h"
#include "graphics/api/grtraj.h"
#include "graphics/gr_box.h"
#include "graphics/gr_frame_angle.h"
#include "graphics/gr_frame_entity.h"
#include "graphics/gr_frame_marked_trace.h"
#include "graphics/gr_frame_path.h"
#include "graphics/gr_frame_path2.h"
#include "graphics/gr_frame_path3.h"
#include "graphics/gr_frame_segment.h"
#include "graphics/gr_frame_value_trace.h"
#include "graphics/gr_geometry.h"
#include "graphics/gr_object.h"
#include "graphics/gr_surface.h"
#include "platform/testing/offscreen_gl.h"
#include "tools/swing_capture.h"

using golf_test::ScratchProgram;

namespace {

namespace fs = std::filesystem;

constexpr int kHiddenDrawMode = 0;  // representation mode of application mode 1
constexpr int kSmoothDrawMode = 5;
constexpr int kWireDrawMode = 3;
constexpr int kFollowDrawMode = 8;

VECTOR3 Point(ANIMATED_MODEL* model, int frame, int point) {
  double p[3] = {};
  EXPECT_TRUE(model->GetPointPosition(frame, point, p)) << "point " << point << " frame " << frame;
  return {p[0], p[1], p[2]};
}

std::vector<VECTOR3> Series(ANIMATED_MODEL* model, int point) {
  int n = 0;
  model->GetNumFrames(&n);
  std::vector<double> v(size_t(n) * 3);
  EXPECT_TRUE(model->GetPointPositionSeries(point, v.data()));
  std::vector<VECTOR3> out;
  for (int f = 0; f < n; ++f) out.push_back({v[3 * f], v[3 * f + 1], v[3 * f + 2]});
  return out;
}

bool Finite(const FVECTOR3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

void ExpectNear(const FVECTOR3& seen, const VECTOR3& want, double tolerance, const char* what) {
  EXPECT_NEAR(seen.x, want.x, tolerance) << what;
  EXPECT_NEAR(seen.y, want.y, tolerance) << what;
  EXPECT_NEAR(seen.z, want.z, tolerance) << what;
}

GR_BOX BoxOf(GR_GEOMETRY* node) { return node->GetObject()->GetBoundingBox(); }

// An arrow node's vertices measured against its axis, from o along the unit
// direction d: where along the axis the vertices at radius r lie (radius
// within 0.1 %), and how far the farthest vertex reaches.
std::vector<double> AxialPositionsAtRadius(GR_GEOMETRY* node, const VECTOR3& o, const VECTOR3& d, double r) {
  std::vector<double> at;
  GR_OBJECT* object = node->GetObject();
  const FVECTOR3* v = object->GetVertices();
  for (int i = 0; i < object->GetVertexCount(); ++i) {
    const VECTOR3 p{v[i].x - o.x, v[i].y - o.y, v[i].z - o.z};
    const double s = p.Dot(d);
    const VECTOR3 across{p.x - s * d.x, p.y - s * d.y, p.z - s * d.z};
    if (std::fabs(across.Length() - r) <= 1e-3 * r) at.push_back(s);
  }
  return at;
}
double AxialReach(GR_GEOMETRY* node, const VECTOR3& o, const VECTOR3& d) {
  GR_OBJECT* object = node->GetObject();
  const FVECTOR3* v = object->GetVertices();
  double reach = -1e30;
  for (int i = 0; i < object->GetVertexCount(); ++i) {
    reach = std::max(reach, VECTOR3{v[i].x - o.x, v[i].y - o.y, v[i].z - o.z}.Dot(d));
  }
  return reach;
}

// An arrow of 10 faces along d from o: its shaft of radius rs from 0 to
// headStart, its head's base ring of radius rh at headStart, its tip at tip
// (all along the axis, within tolerance).
void ExpectArrowShape(GR_GEOMETRY* node, const VECTOR3& o, const VECTOR3& d, double headStart, double tip,
                      double rs, double rh, double tolerance, const char* what) {
  const std::vector<double> head = AxialPositionsAtRadius(node, o, d, rh);
  EXPECT_EQ(head.size(), 10u) << what << ": the head's base ring";
  for (double s : head) EXPECT_NEAR(s, headStart, tolerance) << what << ": the head starts";
  const std::vector<double> shaft = AxialPositionsAtRadius(node, o, d, rs);
  EXPECT_EQ(shaft.size(), 20u) << what << ": the shaft's two rings";
  for (double s : shaft) {
    EXPECT_TRUE(std::fabs(s) <= tolerance || std::fabs(s - headStart) <= tolerance)
        << what << ": a shaft ring at " << s << ", not at 0 or " << headStart;
  }
  EXPECT_NEAR(AxialReach(node, o, d), tip, tolerance) << what << ": the tip";
}

// The half extent of a 10-faced builder's ring of radius r seen along an
// axis across it lies between r cos 18 degrees (an edge outermost) and r.
void ExpectRingHalfExtent(double halfExtent, double r, const char* what) {
  EXPECT_GE(halfExtent, r * std::cos(M_PI / 10.0) - 1e-3 * r) << what;
  EXPECT_LE(halfExtent, r + 1e-3 * r) << what;
}

// ---- Closed forms without a document ---------------------------------------------

// Spine and neck angles against numpy over random points and the collinear
// and coincident ones where the formula breaks down.
TEST(PostureAngles, MatchNumpyIncludingCollinearAndCoincidentPoints) {
  std::ifstream in(std::string(ORVEX_SOURCE_DIR) + "/golfapp/tests/data/posture_angles.txt");
  ASSERT_TRUE(in) << "golfapp/tests/data/posture_angles.txt";
  std::string line;
  int cases = 0;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string name, spine, neck;
    double v[12];
    fields >> name;
    for (double& x : v) fields >> x;
    fields >> spine >> neck;
    ASSERT_TRUE(fields) << line;
    SCOPED_TRACE(name);
    const VECTOR3 hip{v[0], v[1], v[2]}, throat{v[3], v[4], v[5]}, knees{v[6], v[7], v[8]}, head{v[9], v[10], v[11]};
    for (const auto& [seen, want] : {std::pair(CalcSpineAngle(hip, throat, knees), spine),
                                     std::pair(CalcNeckAngle(hip, throat, head), neck)}) {
      if (want == "none") {
        EXPECT_FALSE(seen.has_value());
      } else {
        ASSERT_TRUE(seen.has_value());
        EXPECT_NEAR(*seen, std::stod(want), 1e-6);
      }
    }
    ++cases;
  }
  EXPECT_GE(cases, 45);
  // Directions that are not finite give no angle either.
  EXPECT_FALSE(CalcAngleBetween({NAN, 0, 0}, {1, 0, 0}).has_value());
  EXPECT_FALSE(CalcAngleBetween({1, 0, 0}, {INFINITY, 0, 0}).has_value());
}

// A putter held with a vertical shaft: u = +y, the head along +x, so w = -z,
// n = +x and r = (sin a, cos a, 0) with a = 79 x 3.1416 / 180.
TEST(PutterHeadEnds, VerticalShaftAndDegenerateClubs) {
  const double a = 79.0 * 3.1416 / 180.0;
  const FVECTOR3 end(10.0f, 20.0f, 30.0f), grip(10.0f, 920.0f, 30.0f), outer(110.0f, 20.0f, 30.0f);
  struct CASE {
    bool rightHanded;
    double z;
  };
  for (const CASE c : {CASE{true, -30.0}, CASE{false, 30.0}}) {
    SCOPED_TRACE(c.rightHanded ? "right-handed" : "left-handed");
    FVECTOR3 outside, inside;
    ASSERT_TRUE(CalcPutterHeadEnds(end, grip, outer, c.rightHanded, &outside, &inside));
    ExpectNear(outside, {10.0 - 72.0 * std::sin(a), 20.0 - 72.0 * std::cos(a), 30.0 + c.z}, 1e-3, "outside");
    ExpectNear(inside, {10.0 + 45.0 * std::sin(a), 20.0 + 45.0 * std::cos(a), 30.0 + c.z}, 1e-3, "inside");
  }
  const struct {
    const char* what;
    FVECTOR3 grip, outer;
  } degenerate[] = {
      {"grip on the club end", end, outer},
      {"outer point on the club end", grip, end},
      {"outer point on the shaft", grip, FVECTOR3(10.0f, 500.0f, 30.0f)},
      {"missing grip", FVECTOR3(NAN, 0.0f, 0.0f), outer},
  };
  for (const auto& d : degenerate) {
    SCOPED_TRACE(d.what);
    FVECTOR3 outside(1, 2, 3), inside(4, 5, 6);
    EXPECT_FALSE(CalcPutterHeadEnds(end, d.grip, d.outer, true, &outside, &inside));
    EXPECT_EQ(outside.x, 1.0f);
    EXPECT_EQ(inside.z, 6.0f);
  }
}

// Frames whose club is degenerate (coincident or collinear points, missing
// samples) repeat the frame before; leading ones take the first good frame.
TEST(PutterPaths, DegenerateFramesRepeatTheFrameBefore) {
  const VECTOR3 end{0, 0, 0}, grip{0, 900, 0}, outer{100, 0, 0};
  const VECTOR3 moved{50, 0, 0}, movedGrip{50, 900, 0}, movedOuter{150, 0, 0};
  const VECTOR3 none{NAN, NAN, NAN};
  // Frame:             0 bad  1 bad(missing) 2 good  3 bad(collinear)         4 good (moved)  5 bad(coincident)
  const std::vector<VECTOR3> ends = {end, none, end, end, moved, moved};
  const std::vector<VECTOR3> grips = {end, grip, grip, grip, movedGrip, moved};
  const std::vector<VECTOR3> outers = {outer, outer, outer, {0, 300, 0}, movedOuter, movedOuter};
  std::vector<FVECTOR3> outside, inside;
  ASSERT_TRUE(CalcPutterPaths(ends, grips, outers, true, &outside, &inside));
  ASSERT_EQ(outside.size(), 6u);
  FVECTOR3 o2, i2, o4, i4;
  ASSERT_TRUE(CalcPutterHeadEnds(FVECTOR3(0, 0, 0), FVECTOR3(0, 900, 0), FVECTOR3(100, 0, 0), true, &o2, &i2));
  ASSERT_TRUE(CalcPutterHeadEnds(FVECTOR3(50, 0, 0), FVECTOR3(50, 900, 0), FVECTOR3(150, 0, 0), true, &o4, &i4));
  const FVECTOR3 wantOutside[] = {o2, o2, o2, o2, o4, o4};
  const FVECTOR3 wantInside[] = {i2, i2, i2, i2, i4, i4};
  for (size_t f = 0; f < 6; ++f) {
    EXPECT_FLOAT_EQ(outside[f].x, wantOutside[f].x) << f;
    EXPECT_FLOAT_EQ(outside[f].y, wantOutside[f].y) << f;
    EXPECT_FLOAT_EQ(inside[f].x, wantInside[f].x) << f;
    EXPECT_FLOAT_EQ(inside[f].z, wantInside[f].z) << f;
  }
  // No frame with a club: no paths.
  EXPECT_FALSE(CalcPutterPaths({end, none}, {end, grip}, {outer, outer}, true, &outside, &inside));
  EXPECT_TRUE(outside.empty() && inside.empty());
}

// An arrow built at height L must show L x F / 100 after every force above
// 1 %: a zero force when it is built, a rise from it, a drop below 1 % and
// forces that are not numbers never spoil what follows.
TEST(WeightArrowHeight, FollowsTheForceRunAndKeepsItsHeightBelowOnePercent) {
  struct STEP {
    double force;
    bool scaled;
    float factor;  // height / L afterwards
  };
  const STEP run[] = {
      {0.0, false, 1.0f},   {50.0, true, 0.5f},   {0.9, false, 0.5f},  {80.0, true, 0.8f},
      {1.0, false, 0.8f},   {1.5, true, 0.015f},  {NAN, false, 0.015f}, {INFINITY, false, 0.015f},
      {-20.0, false, 0.015f}, {120.0, true, 1.2f}, {100.0, true, 1.0f},
  };
  WEIGHT_ARROW_HEIGHT arrow;
  double height = 1.0;  // the product of every scale applied, as the vertices see it
  for (const STEP& s : run) {
    SCOPED_TRACE(s.force);
    const std::optional<float> scale = arrow.ScaleFor(s.force);
    EXPECT_EQ(scale.has_value(), s.scaled);
    if (scale) {
      ASSERT_TRUE(std::isfinite(*scale));
      height *= *scale;
    }
    EXPECT_FLOAT_EQ(arrow.GetFactor(), s.factor);
    EXPECT_NEAR(height, s.factor, 1e-5);
  }
}

TEST(BodyPointNames, EighteenNamesPairedWithTheTracePointIds) {
  const char* names[] = {"right_foot",    "left_foot",      "right_ankle",   "left_ankle",  "right_knee",
                         "left_knee",     "right_hip",      "left_hip",      "back_hip",    "right_shoulder",
                         "left_shoulder", "right_elbow",    "left_elbow",    "right_wrist", "left_wrist",
                         "club_grip",     "club_head",      "top_head"};
  ASSERT_EQ(BODY_POINT_NAMES.size(), std::size(names));
  for (size_t i = 0; i < std::size(names); ++i) EXPECT_STREQ(BODY_POINT_NAMES[i].GetText(), names[i]);
  EXPECT_EQ(kTracePointIds[16], 31);  // club_head: the club end
  EXPECT_EQ(kTracePointIds[17], 20);  // top_head
}

// ---- The document's overlays on generated swings ----------------------------------

class SwingOverlaysTest : public testing::Test {
 protected:
  void SetUp() override {
    m_data = std::make_unique<golf_test::PROGRAM_DATA>(m_program);
    m_gl = OffscreenGlContext::Create(96, 96);
    ASSERT_TRUE(m_gl);
    golf_test::DrainErrors();
  }
  void TearDown() override {
    m_documents.clear();
    m_data.reset();
    EXPECT_TRUE(golf_test::DrainErrors().empty()) << "an error was left pending";
  }

  std::string WriteSwing(const std::string& name, bool leftHanded) {
    SWING_OPTIONS options;
    options.leftHanded = leftHanded;
    options.frames = 120;
    options.rate = 120;
    const std::string path = m_program.Path(name);
    m_capture = BuildSwingCapture(options);
    EXPECT_EQ(WriteSwingCapture(m_capture, path.c_str()), 0);
    return path;
  }

  SWING_DOCUMENT& NewDocument() {
    SWING_DOCUMENT_HOOKS hooks;
    hooks.report = [this] { return golf_test::ReportInto(&errors); };
    hooks.makeCurrent = [this] { return !m_viewGone && m_gl->MakeCurrent() ? kContextReady : kContextNone; };
    hooks.progress = [this](int bar, int percent) { progress[bar].push_back(percent); };
    hooks.confirm = [this](int code) {
      confirms.push_back(code);
      return true;
    };
    m_documents.push_back(std::make_unique<SWING_DOCUMENT>(m_program.Folder(), hooks));
    return *m_documents.back();
  }

  SWING_DOCUMENT& OpenSwing(bool leftHanded) {
    SWING_DOCUMENT& doc = NewDocument();
    EXPECT_EQ(doc.Open(WriteSwing(leftHanded ? "left.ovx" : "right.ovx", leftHanded).c_str()), 1);
    return doc;
  }

  ScratchProgram m_program;
  std::unique_ptr<golf_test::PROGRAM_DATA> m_data;
  std::unique_ptr<OffscreenGlContext> m_gl;
  std::vector<std::unique_ptr<SWING_DOCUMENT>> m_documents;
  SWING_CAPTURE m_capture;
  std::vector<int> errors;
  std::vector<int> confirms;
  std::map<int, std::vector<int>> progress;
  bool m_viewGone = false;  // the document's view has no context
};

// Every overlay as the open builds it, right- and left-handed: the
// left-handed swing mirrors every answer that depends on the hand.
TEST_F(SwingOverlaysTest, TheOpenBuildsEveryOverlayByItsClosedForm) {
  for (const bool left : {false, true}) {
    SCOPED_TRACE(left ? "left-handed" : "right-handed");
    progress.clear();
    SWING_DOCUMENT& doc = OpenSwing(left);
    ASSERT_NE(doc.GetScene(), nullptr);
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(confirms.empty());
    SWING_OVERLAYS& overlays = doc.GetOverlays();
    ANIMATED_MODEL* model = doc.GetBodyModel();
    int n = 0;
    ASSERT_TRUE(model->GetNumFrames(&n));

    // Eight build steps, each showing the value before its increase.
    EXPECT_EQ(progress[3], (std::vector<int>{0, 12, 25, 37, 50, 62, 75, 87}));

    // Key frames: the generator's truth within one frame.
    EXPECT_NEAR(overlays.GetTopFrame(), m_capture.truth.topFrame - 1, 1);
    EXPECT_NEAR(overlays.GetImpactFrame(), m_capture.truth.impactFrame - 1, 1);

    // After the open only the target line shows.
    for (int o = 0; o < kOverlayCount; ++o) {
      EXPECT_EQ(overlays.IsShown(SWING_OVERLAY(o)), o == kOverlayTargetLine) << "overlay " << o;
    }

    // The three swing planes share the club's two series, cut at the key frames.
    const struct {
      const char* name;
      int first, last;
      float rgba[4];
    } planes[] = {{"Back Swing", 0, overlays.GetTopFrame(), {1, 1, 0, 0.4f}},
                  {"Down Swing", overlays.GetTopFrame(), overlays.GetImpactFrame(), {0, 1, 0, 0.4f}},
                  {"Follow Through", overlays.GetImpactFrame(), n - 1, {0, 0, 1, 0.4f}}};
    for (const auto& plane : planes) {
      GR_FRAME_ENTITY* ribbon = overlays.FindDrawable(plane.name);
      ASSERT_NE(ribbon, nullptr) << plane.name;
      EXPECT_EQ(ribbon->GetFirstIndex(), plane.first) << plane.name;
      EXPECT_EQ(ribbon->GetLastIndex(), plane.last) << plane.name;
      EXPECT_FALSE(ribbon->IsVisible());
      for (int c = 0; c < 4; ++c) EXPECT_FLOAT_EQ(ribbon->GetColor()[c], plane.rgba[c]) << plane.name;
    }

    // Hip and shoulder segments run from the trailing to the leading side:
    // right to left for a right-handed golfer, mirrored for a left-handed one.
    const struct {
      const char* name;
      int right, left;
    } lines[] = {{"Hip Line", 10, 11}, {"Shoulder Line", 14, 15}};
    for (const auto& line : lines) {
      auto* segment = dynamic_cast<GR_FRAME_PATH2*>(overlays.FindDrawable(line.name));
      ASSERT_NE(segment, nullptr) << line.name;
      ASSERT_EQ(segment->GetPointCount(), n);
      EXPECT_FLOAT_EQ(segment->GetWidth(), 2.0f);
      for (int f : {0, n / 2, n - 1}) {
        ExpectNear(segment->GetPointA(f), Point(model, f + 1, left ? line.left : line.right), 1e-2, line.name);
        ExpectNear(segment->GetPointB(f), Point(model, f + 1, left ? line.right : line.left), 1e-2, line.name);
      }
    }

    // Target arrow from O - 1.2 W D to its tip O + 1.4 W D, radii W/32 and W/16.
    {
      GR_GEOMETRY* target = overlays.FindNode("targetLine");
      ASSERT_NE(target, nullptr);
      const VECTOR3 o = Point(model, 1, 24);
      const double w = Norm(Point(model, 1, 2) - Point(model, 1, 1));
      double dd[3] = {};
      ASSERT_TRUE(model->GetTargetDirection(dd));
      const VECTOR3 d{dd[0], dd[1], dd[2]};
      ASSERT_GT(w, 100.0);
      const GR_BOX box = BoxOf(target);
      const VECTOR3 from = o - 1.2 * w * d, tip = o + 1.4 * w * d;
      const double axes[3][2] = {{box.GetMin().x, box.GetMax().x},
                                 {box.GetMin().y, box.GetMax().y},
                                 {box.GetMin().z, box.GetMax().z}};
      const double ends[3][2] = {{from.x, tip.x}, {from.y, tip.y}, {from.z, tip.z}};
      const double dirs[3] = {d.x, d.y, d.z};
      for (int a = 0; a < 3; ++a) {
        // Along each axis the box spans both ends plus at most the head's
        // radius, and at least the shaft's radius where the axis is across it.
        const double lo = std::min(ends[a][0], ends[a][1]), hi = std::max(ends[a][0], ends[a][1]);
        const double across = std::sqrt(std::max(0.0, 1.0 - dirs[a] * dirs[a]));
        EXPECT_LE(axes[a][0], lo - across * w / 32.0 + 0.5) << "axis " << a;
        EXPECT_GE(axes[a][0], lo - across * w / 16.0 - 0.5) << "axis " << a;
        EXPECT_GE(axes[a][1], hi + across * w / 32.0 - 0.5) << "axis " << a;
        EXPECT_LE(axes[a][1], hi + across * w / 16.0 + 0.5) << "axis " << a;
      }
      // The head: from 1.2 W beyond O (2.4 W from the tail) to 1.4 W.
      ExpectArrowShape(target, from, d, 2.4 * w, 2.6 * w, w / 32.0, w / 16.0, 1e-3 * w, "target line");
      EXPECT_EQ(target->GetMode(), kFollowDrawMode);
    }

    // Club arrow across the face in the club's frame: toward -x right-handed.
    {
      GR_GEOMETRY* club = overlays.FindNode("clubLine");
      ASSERT_NE(club, nullptr);
      const GR_BOX box = BoxOf(club);
      const double l = model->GetClubLength();
      EXPECT_NEAR(box.GetMin().x, left ? 0.0 : -280.0, 1e-3);
      EXPECT_NEAR(box.GetMax().x, left ? 280.0 : 0.0, 1e-3);
      EXPECT_NEAR((box.GetMin().y + box.GetMax().y) / 2, -l, 1.0);
      ExpectRingHalfExtent((box.GetMax().y - box.GetMin().y) / 2, 20.0, "club arrow head");
      ExpectRingHalfExtent((box.GetMax().z - box.GetMin().z) / 2, 20.0, "club arrow head");
      // A shaft of 250 and a head of 30, radii 10 and 20.
      ExpectArrowShape(club, {0.0, -l, -35.0}, {left ? 1.0 : -1.0, 0.0, 0.0}, 250.0, 280.0, 10.0, 20.0, 1e-2,
                       "club arrow");
      EXPECT_EQ(club->GetMode(), kHiddenDrawMode);
    }

    // Shaft set-up line: the club at the first frame, radius 20.
    {
      GR_GEOMETRY* shaft = overlays.FindNode("shaftSetUpLine");
      ASSERT_NE(shaft, nullptr);
      const GR_BOX box = BoxOf(shaft);
      const VECTOR3 grip = Point(model, 1, 29), end = Point(model, 1, 31);
      EXPECT_NEAR(box.GetMax().y, std::max(grip.y, end.y), 20.5);
      EXPECT_NEAR(box.GetMin().y, std::min(grip.y, end.y), 20.5);
      EXPECT_EQ(shaft->GetMode(), kHiddenDrawMode);
    }

    // Weight arrows: outside each foot by 0.375 L along x, on the ground,
    // L x F / 100 high at the current frame (frame 0).
    {
      const VECTOR3 rightFoot = Point(model, 1, 1), leftFoot = Point(model, 1, 2);
      const double l = Norm(leftFoot - Point(model, 1, 8));
      const double k = 0.375 * l;
      double forces[2] = {};
      ASSERT_TRUE(model->GetFootForce(1, 1, &forces[0]));
      ASSERT_TRUE(model->GetFootForce(1, 0, &forces[1]));
      const struct {
        const char* name;
        VECTOR3 base;
        double force;
      } arrows[] = {{"leftArrow", {leftFoot.x + (left ? -k : k), 0.0, leftFoot.z}, forces[0]},
                    {"rightArrow", {rightFoot.x + (left ? k : -k), 0.0, rightFoot.z}, forces[1]}};
      for (const auto& arrow : arrows) {
        GR_GEOMETRY* node = overlays.FindNode(arrow.name);
        ASSERT_NE(node, nullptr) << arrow.name;
        const GR_BOX box = BoxOf(node);
        EXPECT_NEAR((box.GetMin().x + box.GetMax().x) / 2, arrow.base.x, 0.05) << arrow.name;
        EXPECT_NEAR((box.GetMin().z + box.GetMax().z) / 2, arrow.base.z, 0.05) << arrow.name;
        ExpectRingHalfExtent((box.GetMax().x - box.GetMin().x) / 2, 0.25 * l, arrow.name);
        EXPECT_NEAR(box.GetMin().y, 0.0, 1e-3) << arrow.name;
        const double height = arrow.force / 100.0 > 0.01 ? l * arrow.force / 100.0 : l;
        EXPECT_NEAR(box.GetMax().y, height, 1e-3 * l) << arrow.name;
        // The head takes the top quarter of the height, radii L/8 and L/4
        // (the stretch along y keeps the proportions and the radii).
        ExpectArrowShape(node, arrow.base, {0.0, 1.0, 0.0}, 0.75 * height, height, 0.125 * l, 0.25 * l, 1e-3 * l,
                         arrow.name);
        EXPECT_EQ(node->GetMode(), kHiddenDrawMode);
      }
    }

    // The centre of gravity's trace lies on the ground under the model's point 22.
    {
      auto* cog = dynamic_cast<GR_FRAME_PATH*>(overlays.FindDrawable("Center of Gravity"));
      ASSERT_NE(cog, nullptr);
      const std::vector<VECTOR3> series = Series(model, 22);
      ASSERT_EQ(cog->GetPointCount(), n);
      for (int f = 0; f < n; ++f) {
        EXPECT_EQ(cog->GetPoint(f).y, 0.0f) << f;
        EXPECT_NEAR(cog->GetPoint(f).x, series[size_t(f)].x, 1e-2) << f;
        EXPECT_NEAR(cog->GetPoint(f).z, series[size_t(f)].z, 1e-2) << f;
      }
      EXPECT_FLOAT_EQ(cog->GetWidth(), 2.0f);
    }

    // The angles' arms: spine at the hip centre, neck at the throat.
    for (const char* name : {"Spine Angle", "Neck Angle"}) {
      auto* angle = dynamic_cast<GR_FRAME_PATH3*>(overlays.FindDrawable(name));
      ASSERT_NE(angle, nullptr) << name;
      EXPECT_EQ(angle->GetPointCount(), n);
    }
    m_documents.clear();
  }
}

// Numerical values at a frame are the model's, the spine and neck angles
// those of its hip centre, throat, knee midpoint and head; nothing outside.
TEST_F(SwingOverlaysTest, NumericalValuesAreTheModelsAtTheFrame) {
  SWING_DOCUMENT& doc = OpenSwing(false);
  ANIMATED_MODEL* model = doc.GetBodyModel();
  int n = 0;
  ASSERT_TRUE(model->GetNumFrames(&n));
  for (int frame : {0, n / 3, n - 1}) {
    SCOPED_TRACE(frame);
    const SWING_VALUES v = doc.GetOverlays().CalcValues(frame);
    const int f = frame + 1;
    double want = 0.0;
    const struct {
      const std::optional<double>& seen;
      int variable;
    } variables[] = {{v.shouldersToTarget, 7}, {v.hipsToTarget, 8}, {v.kneesToTarget, 9},
                     {v.anklesToTarget, 10},   {v.rightKnee, 11},   {v.leftKnee, 12}};
    for (const auto& var : variables) {
      ASSERT_TRUE(model->GetVariableValue(f, var.variable, &want));
      ASSERT_TRUE(var.seen.has_value()) << var.variable;
      EXPECT_DOUBLE_EQ(*var.seen, want) << var.variable;
    }
    ASSERT_TRUE(model->GetVariableRate(f, 8, &want));
    EXPECT_DOUBLE_EQ(v.hipsRate.value_or(NAN), want);
    ASSERT_TRUE(model->GetPointSpeedMph(f, 31, &want));
    EXPECT_DOUBLE_EQ(v.clubEndMph.value_or(NAN), want);
    ASSERT_TRUE(model->GetFootForce(f, 1, &want));
    EXPECT_DOUBLE_EQ(v.leftFoot.value_or(NAN), want);
    EXPECT_DOUBLE_EQ(v.time.value_or(NAN), model->GetTimeOfFrame(f));
    const VECTOR3 hip = Point(model, f, 13), throat = Point(model, f, 21);
    const VECTOR3 knees = Point(model, f, 9), head = Point(model, f, 20);
    EXPECT_NEAR(v.spine.value_or(NAN), *CalcSpineAngle(hip, throat, knees), 1e-9);
    EXPECT_NEAR(v.neck.value_or(NAN), *CalcNeckAngle(hip, throat, head), 1e-9);
    EXPECT_GT(*v.spine, 90.0);  // a golfer bent at the hips, not folded
  }
  for (int frame : {-1, n}) {
    const SWING_VALUES v = doc.GetOverlays().CalcValues(frame);
    EXPECT_FALSE(v.time || v.spine || v.neck || v.leftFoot || v.shouldersToTarget) << frame;
  }
}

// Toggles flip their flag and show or hide their overlay; the body lines
// carry the hip and shoulder lines; the camera reset's part hides all but
// the target line; re-applying the visibility sets the nodes' modes.
TEST_F(SwingOverlaysTest, TogglesShowAndHideEachOverlay) {
  SWING_DOCUMENT& doc = OpenSwing(false);
  SWING_OVERLAYS& overlays = doc.GetOverlays();
  const struct {
    SWING_OVERLAY overlay;
    std::vector<const char*> drawables;
    std::vector<const char*> nodes;
  } cases[] = {
      {kOverlaySwingPlanes, {"Back Swing", "Down Swing", "Follow Through"}, {}},
      {kOverlayAlignmentPlane, {"Aligment Plane"}, {}},
      {kOverlayHipLine, {"Hip Line"}, {}},
      {kOverlayShoulderLine, {"Shoulder Line"}, {}},
      {kOverlaySpineAngle, {"Spine Angle"}, {}},
      {kOverlayNeckAngle, {"Neck Angle"}, {}},
      {kOverlayCenterOfGravity, {"Center of Gravity"}, {}},
      {kOverlayClubDirection, {}, {"clubLine"}},
      {kOverlayWeightTransfer, {}, {"leftArrow", "rightArrow"}},
      {kOverlayShaftSetUpLine, {}, {"shaftSetUpLine"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.overlay);
    for (const bool on : {true, false}) {
      EXPECT_EQ(overlays.Toggle(c.overlay), on);
      EXPECT_EQ(overlays.IsShown(c.overlay), on);
      for (const char* name : c.drawables) EXPECT_EQ(overlays.FindDrawable(name)->IsVisible(), on) << name;
      for (const char* name : c.nodes) {
        EXPECT_EQ(overlays.FindNode(name)->GetMode(), on ? kSmoothDrawMode : kHiddenDrawMode) << name;
      }
    }
  }

  // Body lines: with only the hip line shown, both come on, then both go off.
  overlays.Toggle(kOverlayHipLine);
  EXPECT_TRUE(overlays.Toggle(kOverlayBodyLines));
  EXPECT_TRUE(overlays.IsShown(kOverlayHipLine) && overlays.IsShown(kOverlayShoulderLine));
  EXPECT_TRUE(overlays.FindDrawable("Shoulder Line")->IsVisible());
  EXPECT_FALSE(overlays.Toggle(kOverlayBodyLines));
  EXPECT_FALSE(overlays.IsShown(kOverlayHipLine) || overlays.IsShown(kOverlayShoulderLine));
  EXPECT_FALSE(overlays.FindDrawable("Hip Line")->IsVisible());

  // Everything on, the target line off, then the camera reset's part.
  for (const auto& c : cases) overlays.Toggle(c.overlay);
  overlays.Toggle(kOverlayBodyLines);
  EXPECT_FALSE(overlays.Toggle(kOverlayTargetLine));
  EXPECT_EQ(overlays.FindNode("targetLine")->GetMode(), kHiddenDrawMode);
  overlays.HideAllButTargetLine();
  for (int o = 0; o < kOverlayCount; ++o) EXPECT_EQ(overlays.IsShown(SWING_OVERLAY(o)), o == kOverlayTargetLine) << o;
  for (const auto& c : cases) {
    for (const char* name : c.drawables) EXPECT_FALSE(overlays.FindDrawable(name)->IsVisible()) << name;
    for (const char* name : c.nodes) EXPECT_EQ(overlays.FindNode(name)->GetMode(), kHiddenDrawMode) << name;
  }
  EXPECT_EQ(overlays.FindNode("targetLine")->GetMode(), kSmoothDrawMode);

  // After a scene-wide render mode, the nodes of the overlays follow their flags.
  overlays.Toggle(kOverlayClubDirection);
  ASSERT_TRUE(m_gl->MakeCurrent());
  GrSetSceneRenderMode(doc.GetScene(), 3);
  doc.SetRenderMode(3);
  overlays.ApplyOverlayVisibility();
  EXPECT_EQ(doc.GetState().renderMode, 6);
  EXPECT_EQ(overlays.FindNode("clubLine")->GetMode(), kSmoothDrawMode);
  EXPECT_EQ(overlays.FindNode("targetLine")->GetMode(), kSmoothDrawMode);
  EXPECT_EQ(overlays.FindNode("leftArrow")->GetMode(), kHiddenDrawMode);
  EXPECT_EQ(overlays.FindNode("shaftSetUpLine")->GetMode(), kHiddenDrawMode);
  EXPECT_EQ(doc.GetFigureNodes().front()->GetMode(), kFollowDrawMode);
}

// The arrows follow the foot forces while shown and stand still while hidden;
// switching them on catches up with the current frame.
TEST_F(SwingOverlaysTest, WeightArrowsStretchToTheFootForcesAtEachFrame) {
  SWING_DOCUMENT& doc = OpenSwing(false);
  SWING_OVERLAYS& overlays = doc.GetOverlays();
  ANIMATED_MODEL* model = doc.GetBodyModel();
  const double l = Norm(Point(model, 1, 2) - Point(model, 1, 8));
  const auto height = [&](const char* name) { return BoxOf(overlays.FindNode(name)).GetMax().y; };
  const auto expected = [&](int frame, int foot, double previous) {
    double force = 0.0;
    EXPECT_TRUE(model->GetFootForce(frame + 1, foot, &force));
    return force / 100.0 > 0.01 ? l * force / 100.0 : previous;
  };
  CPlaybackBuffer* playback = doc.GetPlayback();
  const int n = playback->GetNumFrames();
  double left = height("leftArrow"), right = height("rightArrow");

  playback->GoToFrame(n / 2);
  overlays.UpdateWeightArrows();  // hidden: nothing moves
  EXPECT_FLOAT_EQ(height("leftArrow"), left);

  overlays.Toggle(kOverlayWeightTransfer);
  std::vector<double> heights;
  for (int frame : {n / 2, n / 2 + 1, n - 1, 0, n / 3}) {
    SCOPED_TRACE(frame);
    playback->GoToFrame(frame);
    overlays.UpdateWeightArrows();
    left = expected(frame, 1, left);
    right = expected(frame, 0, right);
    EXPECT_NEAR(height("leftArrow"), left, 1e-3 * l);
    EXPECT_NEAR(height("rightArrow"), right, 1e-3 * l);
    EXPECT_NEAR(BoxOf(overlays.FindNode("leftArrow")).GetMin().y, 0.0, 1e-3);
    heights.push_back(height("leftArrow"));
  }
  // The run moves the weight from foot to foot.
  EXPECT_GT(*std::max_element(heights.begin(), heights.end()) - *std::min_element(heights.begin(), heights.end()),
            0.05 * l);
}

// The club arrow rides on the club's pose: at impact the scripted face is
// square to the target line, so the arrow, placed by the club segment's
// matrix at that frame, points at the target (and out of the face's front,
// away from the shaft's heel side) for either hand.
TEST_F(SwingOverlaysTest, AtImpactTheClubArrowPointsAtTheTarget) {
  for (const bool left : {false, true}) {
    SCOPED_TRACE(left ? "left-handed" : "right-handed");
    SWING_DOCUMENT& doc = OpenSwing(left);
    SWING_OVERLAYS& overlays = doc.GetOverlays();
    ANIMATED_MODEL* model = doc.GetBodyModel();
    double target[3] = {0.0, 0.0, 0.0};
    ASSERT_TRUE(model->GetTargetDirection(target));
    CPlaybackBuffer* playback = doc.GetPlayback();
    playback->GoToFrame(overlays.GetImpactFrame());
    FMAT44** slot = playback->GetPoseSlot(19);
    ASSERT_NE(slot, nullptr);
    ASSERT_NE(*slot, nullptr);
    const GR_BOX box = BoxOf(overlays.FindNode("clubLine"));
    // The arrow's two ends in the club's frame: where it starts at the club
    // head and its tip (the far x of its box), both on the shaft's line at -L.
    const double l = model->GetClubLength();
    float x0 = 0.0f, y0 = float(-l), z0 = -35.0f;
    float x1 = left ? box.GetMax().x : box.GetMin().x, y1 = float(-l), z1 = -35.0f;
    (*slot)->TransformPoint(x0, y0, z0);
    (*slot)->TransformPoint(x1, y1, z1);
    const VECTOR3 along{x1 - x0, y1 - y0, z1 - z0};
    const VECTOR3 toTarget{target[0], target[1], target[2]};
    // Within 25 degrees of the target direction.
    EXPECT_GT(along.Dot(toTarget) / along.Length(), std::cos(25.0 * M_PI / 180.0))
        << "arrow " << along.x << " " << along.y << " " << along.z << ", target " << target[0] << " "
        << target[1] << " " << target[2];
    // The arrow starts at the club head.
    ExpectNear(FVECTOR3(x0, y0, z0), Point(model, overlays.GetImpactFrame() + 1, 31), 40.0, "arrow start");
  }
}

// Marks at the current frame; a point selected twice makes one speed trace;
// deleting the traces keeps the overlays and clears the marks.
TEST_F(SwingOverlaysTest, TracePointsMakeOneTraceEachAndDeletingKeepsThePlanes) {
  SWING_DOCUMENT& doc = OpenSwing(false);
  SWING_OVERLAYS& overlays = doc.GetOverlays();
  ANIMATED_MODEL* model = doc.GetBodyModel();
  const PTR_ARRAY<MARKER_POINT>& marks = overlays.GetTracePointMarks();
  ASSERT_EQ(marks.GetSize(), kTracePointCount);
  for (int i = 0; i < kTracePointCount; ++i) EXPECT_EQ(marks[i]->x, 0.0f);

  overlays.PlaceTracePointMarks(30);
  for (int i = 0; i < kTracePointCount; ++i) {
    const VECTOR3 p = Point(model, 31, kTracePointIds[size_t(i)]);
    EXPECT_NEAR(marks[i]->x, p.x, 1e-2) << i;
    EXPECT_NEAR(marks[i]->y, p.y, 1e-2) << i;
  }

  overlays.Toggle(kOverlaySwingPlanes);
  EXPECT_EQ(overlays.SelectTracePoint(16), 1);
  EXPECT_EQ(overlays.SelectTracePoint(16), 1);
  EXPECT_EQ(overlays.SelectTracePoint(0), 1);
  EXPECT_EQ(overlays.SelectTracePoint(18), 0);
  EXPECT_EQ(overlays.SelectTracePoint(-1), 0);
  PTR_ARRAY<const STRING> names;
  GrTrajGetValueTraceNames(doc.GetOverlayScene(), &names);
  ASSERT_EQ(names.GetSize(), 2);
  EXPECT_STREQ(names[0]->GetText(), "club_head");
  EXPECT_STREQ(names[1]->GetText(), "right_foot");
  auto* trace = dynamic_cast<GR_FRAME_PATH*>(overlays.FindDrawable("club_head"));
  ASSERT_NE(trace, nullptr);
  const std::vector<VECTOR3> head = Series(model, 31);
  ExpectNear(trace->GetPoint(40), head[40], 1e-2, "club head");
  EXPECT_EQ(marks[16]->selected, 1);

  // Each piece is shaded by the club head's own speed, blue (0, 0.2, 1) to
  // red (1, 0.2, 0) by t = ((v - min) / (max - min))^2, red where the head is
  // fastest; the grip's speeds, which peak at the same frame, would shade
  // the pieces of the swing's middle otherwise.
  {
    auto* valued = dynamic_cast<GR_FRAME_VALUE_TRACE*>(trace);
    ASSERT_NE(valued, nullptr);
    const auto speeds = [&](int point) {
      std::vector<double> v(size_t(head.size()));
      EXPECT_TRUE(model->GetPointSpeedSeries(point, v.data()));
      return v;
    };
    const std::vector<double> headSpeed = speeds(31), gripSpeed = speeds(29);
    const auto shade = [](const std::vector<double>& v, size_t i) {
      const auto [lo, hi] = std::minmax_element(v.begin(), v.end());
      const double t = (v[i] - *lo) / (*hi - *lo);
      return t * t;
    };
    ASSERT_EQ(valued->GetValueCount(), int(headSpeed.size()));
    double apart = 0.0;
    for (size_t i = 0; i + 1 < headSpeed.size(); ++i) {
      float rgba[4] = {};
      valued->CalcSegmentColor(int(i), rgba);
      EXPECT_NEAR(rgba[0], shade(headSpeed, i), 1e-3) << "piece " << i;
      EXPECT_NEAR(rgba[2], 1.0 - shade(headSpeed, i), 1e-3) << "piece " << i;
      apart = std::max(apart, std::fabs(shade(headSpeed, i) - shade(gripSpeed, i)));
    }
    EXPECT_GT(apart, 0.02) << "the grip's shading would look the same";
    const size_t fastest = size_t(std::max_element(headSpeed.begin(), headSpeed.end()) - headSpeed.begin());
    float red[4] = {};
    valued->CalcSegmentColor(int(fastest), red);
    EXPECT_FLOAT_EQ(red[0], 1.0f);
    EXPECT_FLOAT_EQ(red[2], 0.0f);
  }

  overlays.DeleteAllTraces();
  names = PTR_ARRAY<const STRING>();
  GrTrajGetValueTraceNames(doc.GetOverlayScene(), &names);
  EXPECT_EQ(names.GetSize(), 0);
  EXPECT_EQ(marks[16]->selected, 0);
  EXPECT_EQ(marks[0]->selected, 0);
  ASSERT_NE(overlays.FindDrawable("Back Swing"), nullptr);
  EXPECT_TRUE(overlays.FindDrawable("Back Swing")->IsVisible());
}

// The course: a box five golfer heights from the centre, on the ground,
// its six faces textured from "course1", drawn as a wireframe, not compiled.
TEST_F(SwingOverlaysTest, TheCourseIsATexturedWireframeBoxAroundTheGolfer) {
  SWING_DOCUMENT& doc = OpenSwing(false);
  GR_GEOMETRY* course = doc.GetOverlays().GetCourseNode();
  ASSERT_NE(course, nullptr);
  EXPECT_STREQ(GrGetName(course).GetText(), "golfImage");
  EXPECT_EQ(course->GetMode(), kWireDrawMode);
  EXPECT_EQ(course->GetObject()->GetCompiled(), 0);
  ASSERT_EQ(course->GetObject()->GetSurfaceCount(), 6);
  for (int i = 0; i < 6; ++i) EXPECT_NE(course->GetObject()->GetSurface(i)->GetTexture(), nullptr) << i;

  ANIMATED_MODEL* model = doc.GetBodyModel();
  const double s = 5.0 * (Point(model, 1, 20).y - Point(model, 1, 24).y);
  const GR_BOX box = BoxOf(course);
  EXPECT_NEAR(box.GetMin().x, -5.0 * s, 1e-2 * s);
  EXPECT_NEAR(box.GetMax().x, 5.0 * s, 1e-2 * s);
  EXPECT_NEAR(box.GetMin().z, -5.0 * s, 1e-2 * s);
  EXPECT_NEAR(box.GetMin().y, Point(model, 1, 24).y, 1e-2 * s);
  EXPECT_NEAR(box.GetMax().y, Point(model, 1, 24).y + 2.0 * s, 1e-2 * s);
}

// Without the texture set "course1" the course step tells the user itself
// (3108) and goes on with a bare box: nothing is left pending for the
// next report.
TEST_F(SwingOverlaysTest, AMissingCourseTextureSetIsReportedByTheCourseStep) {
  m_program.Write("files/materials/TexturesDB.txt",
                  "TEXTURE other\nTOP a.bmp\nDOWN b.bmp\nLEFT c.bmp\nRIGHT d.bmp\nFRONT e.bmp\nBACK f.bmp\n");
  SWING_DOCUMENT& doc = NewDocument();
  ASSERT_EQ(doc.Open(WriteSwing("swing.ovx", false).c_str()), 1);
  EXPECT_EQ(errors, (std::vector<int>{3108}));
  GR_GEOMETRY* course = doc.GetOverlays().GetCourseNode();
  ASSERT_NE(course, nullptr);
  for (int i = 0; i < course->GetObject()->GetSurfaceCount(); ++i) {
    EXPECT_EQ(course->GetObject()->GetSurface(i)->GetTexture(), nullptr) << i;
  }
}

// The putter view leaves the putter alone with two yellow paths of its
// head's ends, switches the overlays off (the centre of gravity stays),
// drops the value traces but not the picked marks, and greys every overlay
// command but Club Direction; off again brings the figure back.
TEST_F(SwingOverlaysTest, ThePutterViewShowsThePutterAndItsHeadPaths) {
  for (const bool left : {false, true}) {
    SCOPED_TRACE(left ? "left-handed" : "right-handed");
    SWING_DOCUMENT& doc = NewDocument();
    ASSERT_EQ(doc.LoadMotion(WriteSwing("putt.ovx", left).c_str()), 1);
    ASSERT_TRUE(doc.GetBodyModel()->SetClubName("putter_0_0_0") >= 0);
    ASSERT_EQ(doc.CreateScenes(), 1);
    ASSERT_EQ(doc.BuildChain(), 1);
    ASSERT_TRUE(doc.m_bPutter);
    SWING_OVERLAYS& overlays = doc.GetOverlays();
    ANIMATED_MODEL* model = doc.GetBodyModel();
    int n = 0;
    ASSERT_TRUE(model->GetNumFrames(&n));

    for (SWING_OVERLAY o : {kOverlaySwingPlanes, kOverlayHipLine, kOverlaySpineAngle, kOverlayCenterOfGravity,
                            kOverlayWeightTransfer}) {
      overlays.Toggle(o);
    }
    overlays.SelectTracePoint(16);
    doc.SetInteractionMode(2);

    ASSERT_EQ(overlays.TogglePutterView(), 1);
    EXPECT_TRUE(overlays.IsPutterView());
    EXPECT_EQ(doc.GetState().interactionMode, 3);
    int putters = 0;
    for (GR_GEOMETRY* node : doc.GetFigureNodes()) {
      const bool putter = std::string(GrGetName(node).GetText()) == "putter";
      putters += putter ? 1 : 0;
      if (!putter) {
        EXPECT_EQ(node->GetMode(), kHiddenDrawMode) << GrGetName(node).GetText();
      }
    }
    EXPECT_EQ(putters, 1);
    for (SWING_OVERLAY o : {kOverlaySwingPlanes, kOverlayHipLine, kOverlaySpineAngle, kOverlayWeightTransfer}) {
      EXPECT_FALSE(overlays.IsShown(o)) << o;
    }
    EXPECT_EQ(overlays.FindNode("leftArrow")->GetMode(), kHiddenDrawMode);
    EXPECT_FALSE(overlays.FindDrawable("Back Swing")->IsVisible());
    EXPECT_TRUE(overlays.IsShown(kOverlayCenterOfGravity));
    EXPECT_EQ(overlays.FindDrawable("club_head"), nullptr);
    EXPECT_EQ(overlays.GetTracePointMarks()[16]->selected, 1);
    for (int o = 0; o < kOverlayCount; ++o) {
      EXPECT_EQ(overlays.IsEnabled(SWING_OVERLAY(o)), o == kOverlayClubDirection) << o;
    }

    const std::vector<VECTOR3> end = Series(model, 31), grip = Series(model, 29), outer = Series(model, 32);
    const auto f3 = [](const VECTOR3& v) { return FVECTOR3(float(v.x), float(v.y), float(v.z)); };
    auto* outside = dynamic_cast<GR_FRAME_PATH*>(overlays.FindDrawable("putterOutside"));
    auto* inside = dynamic_cast<GR_FRAME_PATH*>(overlays.FindDrawable("putterInside"));
    ASSERT_TRUE(outside != nullptr && inside != nullptr);
    ASSERT_EQ(outside->GetPointCount(), n);
    ASSERT_EQ(inside->GetPointCount(), n);
    for (auto* path : {outside, inside}) {
      EXPECT_TRUE(path->IsVisible());
      EXPECT_FLOAT_EQ(path->GetWidth(), 2.0f);
      EXPECT_FLOAT_EQ(path->GetColor()[2], 0.0f);
      EXPECT_FLOAT_EQ(path->GetColor()[0], 1.0f);
    }
    for (int f = 0; f < n; ++f) {
      ASSERT_TRUE(Finite(outside->GetPoint(f)) && Finite(inside->GetPoint(f))) << f;
      FVECTOR3 o, i;
      if (!CalcPutterHeadEnds(f3(end[size_t(f)]), f3(grip[size_t(f)]), f3(outer[size_t(f)]), !left, &o, &i)) continue;
      EXPECT_NEAR(outside->GetPoint(f).x, o.x, 1e-3) << f;
      EXPECT_NEAR(inside->GetPoint(f).z, i.z, 1e-3) << f;
    }

    ASSERT_EQ(overlays.TogglePutterView(), 1);
    EXPECT_FALSE(overlays.IsPutterView());
    for (GR_GEOMETRY* node : doc.GetFigureNodes()) EXPECT_EQ(node->GetMode(), kFollowDrawMode);
    EXPECT_EQ(overlays.FindDrawable("putterOutside"), nullptr);
    EXPECT_EQ(overlays.FindDrawable("putterInside"), nullptr);
    EXPECT_FALSE(overlays.IsShown(kOverlaySwingPlanes));
    EXPECT_FALSE(overlays.FindDrawable("Hip Line")->IsVisible());
    m_documents.clear();
  }
}

// A putter path frame whose club is degenerate repeats the frame before it;
// without a context the view changes only its flag.
TEST_F(SwingOverlaysTest, PutterPathsNeverCarryADegenerateFrame) {
  SWING_DOCUMENT& doc = OpenSwing(false);
  SWING_OVERLAYS& overlays = doc.GetOverlays();
  ASSERT_EQ(overlays.CreatePutterPaths(), 1);
  auto* outside = dynamic_cast<GR_FRAME_PATH*>(overlays.FindDrawable("putterOutside"));
  ASSERT_NE(outside, nullptr);
  for (int f = 0; f < outside->GetPointCount(); ++f) ASSERT_TRUE(Finite(outside->GetPoint(f))) << f;
  // A second build is refused by name and leaks nothing.
  EXPECT_EQ(overlays.CreatePutterPaths(), 0);
  EXPECT_EQ(overlays.FindDrawable("putterOutside"), outside);
}

// Drawn from above over the feet: nothing of the hidden overlays, the
// orange ground trace of the centre of gravity once shown, and the two
// yellow putter paths in the putter view.
TEST_F(SwingOverlaysTest, OverlaysDrawOnlyWhenShownSeenFromAbove) {
  SWING_DOCUMENT& doc = OpenSwing(false);
  SWING_OVERLAYS& overlays = doc.GetOverlays();
  ANIMATED_MODEL* model = doc.GetBodyModel();
  int n = 0;
  ASSERT_TRUE(model->GetNumFrames(&n));
  const VECTOR3 centre = 0.5 * (Point(model, 1, 1) + Point(model, 1, 2));
  const double half = 1500.0;
  struct COUNTS {
    int orange = 0, yellow = 0, red = 0, other = 0;
  };
  const auto draw = [&] {
    EXPECT_TRUE(m_gl->MakeCurrent());
    glViewport(0, 0, m_gl->Width(), m_gl->Height());
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Seen from +y: screen x is x, screen y is -z.
    glOrtho(centre.x - half, centre.x + half, -centre.z - half, -centre.z + half, -1e5, 1e5);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glRotatef(90.0f, 1.0f, 0.0f, 0.0f);
    GrTrajDrawScene(doc.GetOverlayScene(), n - 1);
    COUNTS counts;
    const std::vector<std::uint8_t> pixels = m_gl->ReadPixels();
    for (size_t i = 0; i < pixels.size(); i += 4) {
      const int r = pixels[i], g = pixels[i + 1], b = pixels[i + 2];
      if (r == 0 && g == 0 && b == 0) continue;
      if (r > 200 && g > 100 && g < 160 && b < 40) {
        ++counts.orange;
      } else if (r > 200 && g > 200 && b < 40) {
        ++counts.yellow;
      } else if (r > 200 && g < 40 && b < 40) {
        ++counts.red;
      } else {
        ++counts.other;
      }
    }
    return counts;
  };
  COUNTS seen = draw();
  EXPECT_EQ(seen.orange + seen.yellow + seen.red + seen.other, 0);

  overlays.Toggle(kOverlayCenterOfGravity);
  seen = draw();
  EXPECT_GT(seen.orange, 0);
  EXPECT_GT(seen.red, 0);  // the point at the current frame
  EXPECT_EQ(seen.yellow, 0);

  overlays.Toggle(kOverlayCenterOfGravity);
  overlays.TogglePutterView();
  seen = draw();
  EXPECT_EQ(seen.orange, 0);
  EXPECT_GT(seen.yellow, 0);
}

// Without a context the scene's nodes stay as they are: Club Direction does
// not change, Weight Transfer changes only its flag, the putter view only
// its flag; a deleted scene leaves nothing to reach.
TEST_F(SwingOverlaysTest, WithoutAContextTheNodesStayAsTheyAre) {
  SWING_DOCUMENT& doc = OpenSwing(false);
  SWING_OVERLAYS& overlays = doc.GetOverlays();
  m_viewGone = true;
  EXPECT_FALSE(overlays.Toggle(kOverlayClubDirection));
  EXPECT_TRUE(overlays.Toggle(kOverlayWeightTransfer));
  EXPECT_EQ(overlays.FindNode("leftArrow")->GetMode(), kHiddenDrawMode);
  EXPECT_EQ(overlays.TogglePutterView(), 0);
  EXPECT_TRUE(overlays.IsPutterView());
  EXPECT_FALSE(overlays.IsShown(kOverlayWeightTransfer));  // switched off on the way in
  EXPECT_EQ(doc.GetFigureNodes().front()->GetMode(), kFollowDrawMode);
  EXPECT_EQ(overlays.FindDrawable("putterOutside"), nullptr);
  m_viewGone = false;

  doc.DeleteScene();
  EXPECT_EQ(overlays.GetCourseNode(), nullptr);
  overlays.Toggle(kOverlayTargetLine);
  overlays.HideAllButTargetLine();
  overlays.ApplyOverlayVisibility();
  overlays.UpdateWeightArrows();
}

}  // namespace
