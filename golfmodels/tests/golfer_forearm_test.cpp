// Tests of the wrist and forearm golfer models: factory, corrected wrist, arm bones, a scripted swing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "golfmodels/golfer_factory.h"
#include "golfmodels/golfer_forearm_model.h"
#include "bodymodel/tests/human_model_fixture.h"
#include "bodymodel/pose_ops.h"

namespace {

using namespace pose_ops;

// The per-sample operations in capture coordinates, and the switches.
template <class MODEL>
class EXPOSED : public MODEL {
 public:
  bool Segment(int frame, int segment, double out[16]) {
    return this->ComputeSegmentMatrix(frame, segment, out);
  }
  bool BaseSegment(int frame, int segment, double out[16]) {
    return this->HUMAN_MODEL::ComputeSegmentMatrix(frame, segment, out);
  }
  bool Point(int frame, int point, VECTOR3* out) {
    double p[3];
    if (!this->ComputePointPosition(frame, point, p)) return false;
    *out = {p[0], p[1], p[2]};
    return true;
  }
  void SetSegmentScale(int on) { this->m_sport.scaleLimbSegments = on != 0; }
  void SetFilterSwitch(unsigned char on) {
    this->m_sport.markerPreFilter = on != 0;
    this->m_sport.coordinateFilter = on != 0;
  }
};
using FOREARM = EXPOSED<GOLFER_FOREARM_MODEL>;
using WRISTS = EXPOSED<GOLFER_WRISTS_MODEL>;

std::string DataPath(const char* name) {
  return std::string(ORVEX_SOURCE_DIR) + "/tools/tests/data/" + name;
}

// The "point=<frame> <name> <x> <y> <z>" lines of a swing's truth file.
struct TRUTH_POINT {
  int frame = 0;
  std::string name;
  VECTOR3 position;
};
std::vector<TRUTH_POINT> ReadTruthPoints(const std::string& path) {
  std::vector<TRUTH_POINT> points;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("point=", 0) != 0) continue;
    std::istringstream fields(line.substr(6));
    TRUTH_POINT p;
    fields >> p.frame >> p.name >> p.position.x >> p.position.y >> p.position.z;
    if (fields) points.push_back(p);
  }
  return points;
}

// Point ids of the joint centres.
int PointId(const std::string& name) {
  if (name == "RElbowP") return 16;
  if (name == "LElbowP") return 17;
  if (name == "RWristP") return 18;
  if (name == "LWristP") return 19;
  return -1;
}

constexpr const char* kSwing = "swing_model41_right";

// The scripted forearm swing, opened, reconstructed and analysed once.
template <class MODEL>
class AnalysedSwing : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    s_model = std::make_unique<MODEL>();
    // Unfiltered: the 6 Hz marker filter would lag the fast hands by up to
    // 90 mm at impact, hiding what the estimation itself does.
    s_model->SetFilterSwitch(0);
    const std::string path = DataPath(kSwing) + ".ovx";
    if (!s_model->InitFromFile(path.c_str(), nullptr, 1) || !s_model->Reconstruct() ||
        !s_model->Analyse())
      s_model.reset();
  }
  static void TearDownTestSuite() { s_model.reset(); }
  void SetUp() override {
    ASSERT_TRUE(s_model) << "the swing could not be analysed";
    s_model->SetSegmentScale(1);
  }
  static std::unique_ptr<MODEL> s_model;
};
template <class MODEL>
std::unique_ptr<MODEL> AnalysedSwing<MODEL>::s_model;

using ForearmSwing = AnalysedSwing<FOREARM>;
using WristsSwing = AnalysedSwing<WRISTS>;

// Frames checked along the swing (from 1).
constexpr int kFrames[] = {1, 60, 132, 180, 240};

}  // namespace

TEST(GolferForearmFactory, MarkerModelPicksTheBodyModel) {
  struct CASE {
    int markerModel;
    bool made;
    bool forearm;
  };
  for (const CASE& c : {CASE{11, true, false}, CASE{64, true, false}, CASE{41, true, true},
                        CASE{39, false, false}, CASE{0, false, false}}) {
    SCOPED_TRACE(c.markerModel);
    std::unique_ptr<ANIMATED_MODEL> model(CreateGolferModel(c.markerModel));
    EXPECT_EQ(model != nullptr, c.made);
    EXPECT_EQ(dynamic_cast<GOLFER_MODEL*>(model.get()) != nullptr, c.made);
    EXPECT_EQ(dynamic_cast<GOLFER_FOREARM_MODEL*>(model.get()) != nullptr, c.forearm);
  }
  // Clones keep their class.
  GOLFER_FOREARM_MODEL forearm;
  std::unique_ptr<ANIMATED_MODEL> forearmClone(forearm.Clone());
  EXPECT_NE(dynamic_cast<GOLFER_FOREARM_MODEL*>(forearmClone.get()), nullptr);
  GOLFER_WRISTS_MODEL wrists;
  std::unique_ptr<ANIMATED_MODEL> wristsClone(wrists.Clone());
  EXPECT_NE(dynamic_cast<GOLFER_WRISTS_MODEL*>(wristsClone.get()), nullptr);
  EXPECT_EQ(dynamic_cast<GOLFER_FOREARM_MODEL*>(wristsClone.get()), nullptr);
}

// The corrected wrist is the foot of W on the line from 80 mm off the elbow
// marker (towards W, square to the forearm) to 1620 mm along the forearm.
TEST(GolferWristsModel, CorrectedWristLiesOnTheOffsetLine) {
  struct CASE {
    VECTOR3 elbowMarker, u, wrist;
  };
  const CASE cases[] = {
      {{0, 0, 0}, {0, 1, 0}, {100, 500, 0}},
      {{-170, 1120, 180}, {0.3, -2.0, 0.4}, {10, 900, 330}},
      {{50, 60, 70}, {1, 1, 1}, {400, -20, 90}},
  };
  for (const CASE& c : cases) {
    const VECTOR3 p =
        GOLFER_WRISTS_MODEL::CorrectWristPoint(c.elbowMarker, c.u, 80.0, 1620.0, c.wrist);
    const double n = Norm(c.u);
    const VECTOR3 unitU{c.u.x / n, c.u.y / n, c.u.z / n};
    const VECTOR3 toWrist = c.wrist - c.elbowMarker;
    VECTOR3 b = toWrist - VECTOR3{unitU.x * Dot(toWrist, unitU), unitU.y * Dot(toWrist, unitU),
                                  unitU.z * Dot(toWrist, unitU)};
    const double nb = Norm(b);
    b = {b.x / nb, b.y / nb, b.z / nb};
    const VECTOR3 p1{c.elbowMarker.x + 80 * b.x, c.elbowMarker.y + 80 * b.y,
                     c.elbowMarker.z + 80 * b.z};
    const VECTOR3 p2{c.elbowMarker.x + 1620 * unitU.x, c.elbowMarker.y + 1620 * unitU.y,
                     c.elbowMarker.z + 1620 * unitU.z};
    const VECTOR3 d = p2 - p1;
    EXPECT_NEAR(Norm(Cross(p - p1, d)) / Norm(d), 0.0, 1e-9) << "off the line";
    EXPECT_NEAR(Dot(c.wrist - p, d) / Norm(d), 0.0, 1e-9) << "not the foot of W";
  }
  // A wrist on the measured forearm line has no side to move to.
  EXPECT_ANY_THROW(GOLFER_WRISTS_MODEL::CorrectWristPoint({0, 0, 0}, {0, 1, 0}, 80.0, 1620.0,
                                                          {0, 300, 0}));
}

TEST(GolferForearmLoading, ACaptureWithoutForearmMarkersIsRefused) {
  RIGID_MOTION motion;
  auto capture = MakeRigidCapture(motion, 50, 100);
  ASSERT_TRUE(capture);
  GOLFER_FOREARM_MODEL model;
  EXPECT_FALSE(model.InitFromMotion(capture.get(), nullptr, 1));
  int level = 0;
  int code = 0;
  ASSERT_TRUE(model.PopError(&level, &code, nullptr));
  EXPECT_EQ(code, HUMAN_MODEL::kBadMotion);
}

// The wrists and elbows the model estimates against those the swing was
// scripted with, in capture coordinates.
TEST_F(ForearmSwing, WristsAndElbowsFollowTheScriptedSwing) {
  const std::vector<TRUTH_POINT> truth = ReadTruthPoints(DataPath(kSwing) + ".truth.txt");
  ASSERT_FALSE(truth.empty());
  ASSERT_LT(s_model->GetImpactTime(), 0.0) << "frames are samples only without an inserted frame";
  // Wrist points within 1 mm; elbows, placed from the forearm markers,
  // within 5 mm.
  for (const TRUTH_POINT& t : truth) {
    const int id = PointId(t.name);
    ASSERT_GT(id, 0) << t.name;
    VECTOR3 p;
    ASSERT_TRUE(s_model->Point(t.frame, id, &p)) << t.name << " at " << t.frame;
    const double tolerance = id >= 18 ? 1.0 : 5.0;
    EXPECT_LT(Norm(p - t.position), tolerance) << t.name << " at frame " << t.frame;
  }
  EXPECT_EQ(s_model->GetErrorCount(), 0);
}

// Forearm bones: 18 from the elbow, 20 from 20 mm beyond the wrist, both
// along the wrist-to-elbow axis; the upper arm is the human base's.
TEST_F(ForearmSwing, ForearmBonesRunFromTheElbowAndBeyondTheWrist) {
  for (int f : kFrames) {
    SCOPED_TRACE(f);
    double upper[16], lower[16];
    VECTOR3 wrist, elbow;
    ASSERT_TRUE(s_model->Segment(f, 18, upper));
    ASSERT_TRUE(s_model->Segment(f, 20, lower));
    ASSERT_TRUE(s_model->Point(f, 18, &wrist));
    ASSERT_TRUE(s_model->Point(f, 16, &elbow));
    EXPECT_LT(Norm(Column(upper, 3) - elbow), 1e-9);
    const VECTOR3 beyond = Column(lower, 3) - wrist;
    EXPECT_NEAR(Norm(beyond), 20.0, 1e-9);
    // Away from the elbow, along the bone.
    const VECTOR3 axis = elbow - wrist;
    EXPECT_NEAR(Dot(beyond, axis) / (Norm(beyond) * Norm(axis)), -1.0, 1e-12);
    for (int c = 0; c < 3; ++c)
      EXPECT_LT(Norm(Column(upper, c) - Column(lower, c)), 1e-12) << "column " << c;
    for (int segment = 14; segment <= 17; ++segment) {
      double mine[16], base[16];
      ASSERT_TRUE(s_model->Segment(f, segment, mine));
      ASSERT_TRUE(s_model->BaseSegment(f, segment, base));
      for (int i = 0; i < 16; ++i) EXPECT_EQ(mine[i], base[i]) << segment << " element " << i;
    }
  }
}

// Without segment scaling every arm bone has a unit axis and an orthonormal
// frame; with it the forearm axis is stretched.
TEST_F(ForearmSwing, UnscaledArmBonesHaveUnitAxes) {
  s_model->SetSegmentScale(0);
  for (int f : kFrames) {
    for (int segment = 14; segment <= 21; ++segment) {
      double m[16];
      ASSERT_TRUE(s_model->Segment(f, segment, m)) << segment;
      for (int c = 0; c < 3; ++c) EXPECT_NEAR(Norm(Column(m, c)), 1.0, 1e-9) << segment;
      EXPECT_NEAR(Dot(Column(m, 0), Column(m, 1)), 0.0, 1e-9) << segment;
      EXPECT_NEAR(m[15], 1.0, 0.0) << segment;
    }
  }
  s_model->SetSegmentScale(1);
  double m[16];
  ASSERT_TRUE(s_model->Segment(kFrames[2], 20, m));
  EXPECT_GT(Norm(Column(m, 1)), 1.0);
}

// The wrists model: both forearm bones of a side share their axes and scale
// and start at the corrected elbow (18, 19) and at the wrist point (20, 21);
// the upper arm starts at the shoulder.
TEST_F(WristsSwing, ForearmBonesShareAxesAndDifferInTheirOrigin) {
  for (int f : kFrames) {
    SCOPED_TRACE(f);
    for (int side = 0; side < 2; ++side) {
      double up[16], low[16], arm[16];
      VECTOR3 wrist, shoulder;
      ASSERT_TRUE(s_model->Segment(f, 18 + side, up));
      ASSERT_TRUE(s_model->Segment(f, 20 + side, low));
      ASSERT_TRUE(s_model->Segment(f, 14 + side, arm));
      ASSERT_TRUE(s_model->Point(f, 18 + side, &wrist));
      ASSERT_TRUE(s_model->Point(f, 14 + side, &shoulder));
      for (int c = 0; c < 3; ++c)
        EXPECT_LT(Norm(Column(up, c) - Column(low, c)), 1e-12) << "column " << c;
      EXPECT_LT(Norm(Column(low, 3) - wrist), 1e-9);
      EXPECT_LT(Norm(Column(arm, 3) - shoulder), 1e-9);
      // The corrected elbow lies along the bone axis from the wrist.
      const VECTOR3 toElbow = Column(up, 3) - wrist;
      const VECTOR3 axis = Column(up, 1);
      EXPECT_NEAR(Dot(toElbow, axis) / (Norm(toElbow) * Norm(axis)), 1.0, 1e-9);
    }
  }
  EXPECT_EQ(s_model->GetErrorCount(), 0);
}
