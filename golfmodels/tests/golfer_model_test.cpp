// Tests of GOLFER_MODEL: club identifier and descriptor, club length, target-line records, laterality, swing positions, club points, segments and variables.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "golfmodels/golfer_factory.h"
#include "golfmodels/golfer_model.h"
#include "golfmodels/golfer_wrists_model.h"
#include "bodymodel/tests/human_model_fixture.h"

namespace {

// GOLFER_MODEL with the gait operations that no golfer uses answering false.
class TEST_GOLFER_MODEL : public GOLFER_MODEL {
 public:
  int GetClubDescriptor() const { return m_clubDescriptor; }
  void SetClubDescriptor(int club) { m_clubDescriptor = club; }
  void CallStoreClubDescriptor() { StoreClubDescriptor(); }
  void CallLoadClubName() { LoadClubName(); }
  void SetFilterSwitch(unsigned char on) {
    m_sport.markerPreFilter = on != 0;
    m_sport.coordinateFilter = on != 0;
  }
  void SetImpact(double time, int frame) {
    m_impactTime = time;
    m_impactFrame = frame;
  }

  ANIMATED_MODEL* Clone() override { return new TEST_GOLFER_MODEL(); }
};

std::array<unsigned char, 4> Bytes(int club) {
  const auto c = std::uint32_t(club);
  return {static_cast<unsigned char>(c), static_cast<unsigned char>(c >> 8),
          static_cast<unsigned char>(c >> 16), static_cast<unsigned char>(c >> 24)};
}

std::string ClubName(GOLFER_MODEL& model) {
  char name[300] = {};
  model.GetClubName(name, sizeof name);
  return name;
}

}  // namespace

// The identifier goes into the capture as kind letter and three signed bytes
// and comes back from them.
TEST(GolferModelClub, IdentifierRoundTripsThroughTheDescriptor) {
  struct CASE {
    const char* name;
    std::array<unsigned char, 4> stored;
    const char* reloaded;
  };
  const CASE kCases[] = {
      {"iron_3_0_1", {'I', 3, 0, 1}, "iron_3_0_1"},
      {"putter_-1_2_127", {'P', 0xFF, 2, 127}, "putter_-1_2_127"},
      {"wood_300_0_0", {'W', 44, 0, 0}, "wood_44_0_0"},
      {"  wood_1_2_3", {'W', 1, 2, 3}, "wood_1_2_3"},
      {"putter", {'W', 0, 0, 0}, "wood_0_0_0"},
      {"Iron_3_0_1", {'I' - 32, 3, 0, 1}, "wood_0_0_0"},
      {"iron_3_0", {'W', 0, 0, 0}, "wood_0_0_0"},
      {"_3_0_1", {'W', 0, 0, 0}, "wood_0_0_0"},
  };
  for (const CASE& c : kCases) {
    SCOPED_TRACE(c.name);
    TEST_GOLFER_MODEL model;
    EXPECT_EQ(model.SetClubName(c.name), 1);
    model.CallStoreClubDescriptor();
    EXPECT_EQ(Bytes(model.GetClubDescriptor()), c.stored);
    model.CallLoadClubName();
    EXPECT_EQ(ClubName(model), c.reloaded);
  }
  TEST_GOLFER_MODEL model;
  EXPECT_EQ(ClubName(model), "wood_0_0_0");
  model.SetClubDescriptor('i' | (7 << 8));
  model.CallLoadClubName();
  EXPECT_EQ(ClubName(model), "iron_7_0_0");
}

TEST(GolferModelClub, NamesAreCutToTheirBuffers) {
  TEST_GOLFER_MODEL model;
  const std::string longName = "iron_1_2_3" + std::string(400, 'x');
  model.SetClubName(longName.c_str());
  EXPECT_EQ(ClubName(model), longName.substr(0, 256));
  char small[5] = {'#', '#', '#', '#', '#'};
  EXPECT_EQ(model.GetClubName(small, 4), 1);
  EXPECT_EQ(std::string(small, 4), "iron");
  EXPECT_EQ(small[4], '#');
}

namespace {

constexpr int kRate = 200;
constexpr int kFrames = 400;
constexpr double kPivot[3] = {10.0, 900.0, 330.0};  // club_top at address
constexpr double kShaft = 800.0;                    // club_top to club_down
constexpr double kBackswing = 2.0;                  // rad

// Swing angle of the club about the z axis through the grip: still for
// 0.5 s, back to -2 rad at 1.3 s (the top), through 0 at 1.45 s (the lowest
// point and the fastest frame), to +2 rad at 1.6 s, then still.
double SwingAngle(double t) {
  if (t < 0.5) return 0.0;
  if (t < 1.3) return -kBackswing * 0.5 * (1.0 - std::cos(M_PI * (t - 0.5) / 0.8));
  if (t < 1.6) return -kBackswing + 2.0 * kBackswing * 0.5 * (1.0 - std::cos(M_PI * (t - 1.3) / 0.3));
  return kBackswing;
}

struct RECORD {
  const char* tag;
  std::vector<double> values;
  int bytes;  // -1: all of the values
};

// A still golfer whose club swings in the x-y plane about its grip.
std::unique_ptr<CAPTURE_FILE> SwingCapture(const std::vector<RECORD>& records, bool swing = true) {
  auto capture = MakeRigidCapture(StandingStill(), kFrames, kRate);
  if (!capture) return nullptr;
  // Club markers relative to the grip at address.
  struct CLUB_MARKER {
    const char* name;
    double dx, dy, dz;
  };
  const CLUB_MARKER kClub[] = {
      {"club_top", 0.0, 0.0, 0.0}, {"club_med", 0.0, -250.0, 40.0}, {"club_down", 0.0, -kShaft, 0.0}};
  for (const CLUB_MARKER& m : kClub) {
    std::vector<double> x(kFrames);
    std::vector<double> y(kFrames);
    std::vector<double> z(kFrames);
    for (int f = 0; f < kFrames; ++f) {
      const double a = swing ? SwingAngle(double(f) / kRate) : 0.0;
      x[size_t(f)] = kPivot[0] + std::cos(a) * m.dx - std::sin(a) * m.dy;
      y[size_t(f)] = kPivot[1] + std::sin(a) * m.dx + std::cos(a) * m.dy;
      z[size_t(f)] = kPivot[2] + m.dz;
    }
    const int index = GetIndexOfPoint(11, m.name);
    if (index < 0) return nullptr;
    capture->SetXRow(index, x.data());
    capture->SetYRow(index, y.data());
    capture->SetZRow(index, z.data());
  }
  for (const RECORD& r : records) {
    const int bytes = r.bytes < 0 ? int(r.values.size() * sizeof(double)) : r.bytes;
    capture->AddRecord(r.tag, r.values.data(), std::uint32_t(bytes));
  }
  return capture;
}

std::unique_ptr<TEST_GOLFER_MODEL> Golfer(const std::vector<RECORD>& records, bool filter = true,
                                          bool swing = true) {
  auto capture = SwingCapture(records, swing);
  if (!capture) return nullptr;
  auto model = std::make_unique<TEST_GOLFER_MODEL>();
  model->SetFilterSwitch(filter ? 1 : 0);
  if (!model->InitFromMotion(capture.get(), nullptr, 1)) return nullptr;
  if (!model->Reconstruct() || !model->Analyse()) return nullptr;
  return model;
}

// Ground level: midpoint of the toe markers (y 40 and 42) lowered by 80 mm.
constexpr double kGround = 41.0 - 80.0;
constexpr double kShaftToGround = kPivot[1] - kGround;

const RECORD kTargetAhead{"RC3O", {1000.0, 0.0, 0.0, 0.0, 0.0, 0.0}, -1};
const RECORD kTargetBehind{"RC3O", {-1000.0, 0.0, 300.0, 0.0, 0.0, 0.0}, -1};

}  // namespace

// The club length comes from a whole "RC3D" record, else from where the
// shaft meets the ground; the laterality from the feet along an accepted
// "RC3O" target line. Short or degenerate records are ignored.
TEST(GolferModelCapture, ClubLengthAndLaterality) {
  struct CASE {
    const char* what;
    std::vector<RECORD> records;
    double clubLength;
    int laterality;
  };
  const CASE kCases[] = {
      {"no records", {}, kShaftToGround, 0},
      {"club length", {{"RC3D", {1234.0}, -1}, kTargetAhead}, 1234.0, 0},
      {"short club length", {{"RC3D", {1234.0}, 4}, kTargetAhead}, kShaftToGround, 0},
      {"target behind", {kTargetBehind}, kShaftToGround, 1},
      {"short target line", {{"RC3O", {-1000.0, 0.0, 0.0, 0.0, 0.0, 0.0}, 40}}, kShaftToGround, 0},
      {"target line of one point", {{"RC3O", {5.0, 5.0, 5.0, 5.0, 5.0, 5.0}, -1}}, kShaftToGround, 0},
  };
  for (const CASE& c : kCases) {
    SCOPED_TRACE(c.what);
    auto model = Golfer(c.records);
    ASSERT_TRUE(model);
    EXPECT_NEAR(model->GetClubLength(), c.clubLength, 1e-6 * c.clubLength);
    EXPECT_EQ(model->GetLaterality(), c.laterality);
    EXPECT_EQ(model->GetErrorCount(), 0);
  }
}

TEST(GolferModelCapture, ClubDescriptorAndModelFrame) {
  auto capture = SwingCapture({kTargetBehind});
  ASSERT_TRUE(capture);
  capture->SetClub({'I', 3, 0, 0xFE});
  TEST_GOLFER_MODEL model;
  ASSERT_TRUE(model.InitFromMotion(capture.get(), nullptr, 1));
  EXPECT_EQ(ClubName(model), "iron_3_0_-2");
  // The target line (-1000, 0, 300) becomes +x of the model frame.
  ASSERT_TRUE(model.Reconstruct());
  ASSERT_TRUE(model.Analyse());
  double p[3];
  double q[3];
  ASSERT_TRUE(model.GetPointPosition(1, 2, p));  // left toe
  ASSERT_TRUE(model.GetPointPosition(1, 1, q));  // right toe
  // Left foot behind the right one along the target: a left-handed stance.
  EXPECT_LT(p[0] - q[0], 0.0);
  const double w = std::hypot(-1000.0, 300.0);
  const double along = ((170.0 + 165.0) * -1000.0 + (135.0 - 130.0) * 300.0) / w;
  EXPECT_NEAR(p[0] - q[0], along, 1.0);
}

// The club head reaches the top of the backswing at 1.3 s (frame 261) and
// its lowest point, nearest the address, at 1.45 s (frame 291). Unfiltered,
// so that no low-pass moves the slowest frame.
TEST(GolferModelCapture, SwingPositions) {
  auto model = Golfer({kTargetAhead}, false);
  ASSERT_TRUE(model);
  int top = -1;
  int impact = -1;
  model->GetTopFrame(&top);
  model->GetImpactFrame(&impact);
  EXPECT_EQ(top, 0);
  EXPECT_EQ(impact, 0);
  EXPECT_EQ(model->DetectSwingPositions(), 1);
  model->GetTopFrame(&top);
  model->GetImpactFrame(&impact);
  EXPECT_NEAR(top, 261, 1);
  EXPECT_NEAR(impact, 291, 1);
  // An impact time in the capture wins over the detected frame.
  model->SetImpact(1.4425, 290);
  model->GetImpactFrame(&impact);
  EXPECT_EQ(impact, 290);

  // A club that never moves: no swing, both positions fall back to the end.
  auto still = Golfer({kTargetAhead}, false, false);
  ASSERT_TRUE(still);
  EXPECT_EQ(still->DetectSwingPositions(), 0);
  still->GetTopFrame(&top);
  still->GetImpactFrame(&impact);
  EXPECT_EQ(top, kFrames);
  EXPECT_EQ(impact, kFrames);
}

TEST(GolferModelCapture, ClubPointsSegmentsAndVariables) {
  auto model = Golfer({kTargetAhead});
  ASSERT_TRUE(model);
  const double length = model->GetClubLength();
  // Frames where the club is still or slow: the marker filter keeps the shaft.
  for (int f : {1, 60, 150, 380}) {
    SCOPED_TRACE(f);
    double top[3];
    double mid[3];
    double head[3];
    double down[3];
    ASSERT_TRUE(model->GetPointPosition(f, 29, top));
    ASSERT_TRUE(model->GetPointPosition(f, 30, mid));
    ASSERT_TRUE(model->GetPointPosition(f, 31, head));
    // The head lies on the shaft at the club length from the top.
    const double a = SwingAngle((f - 1.0) / kRate);
    EXPECT_NEAR(head[0] - top[0], length * std::sin(a), 1.0);
    EXPECT_NEAR(head[1] - top[1], -length * std::cos(a), 1.0);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(mid[i], 0.5 * (top[i] + head[i]), 1e-9);
    ASSERT_TRUE(model->GetPointPosition(f, 32, down));
    // The club against the floor: 90 - angle to the downward vertical.
    double floor = 0.0;
    ASSERT_TRUE(model->GetVariableValue(f, 64, &floor));
    EXPECT_NEAR(floor, 90.0 - std::fabs(a) * 57.29577951308232, 0.5);
  }
  // The grip is still at address: the head moves with EndClubP scaled by
  // length over the shaft marker distance, the middle at half of that.
  double v29[3];
  double v30[3];
  double v31[3];
  ASSERT_TRUE(model->GetPointVelocity(330, 29, v29));
  ASSERT_TRUE(model->GetPointVelocity(330, 30, v30));
  ASSERT_TRUE(model->GetPointVelocity(330, 31, v31));
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(v30[i] - v29[i], 0.5 * (v31[i] - v29[i]), 1e-9);

  // The right foot segment sits at the right ankle with the foot's rotation.
  double foot[16];
  double ankle[3];
  ASSERT_TRUE(model->GetSegmentMatrix(100, 28, foot));
  ASSERT_TRUE(model->GetPointPosition(100, 5, ankle));
  EXPECT_NEAR(foot[3], ankle[0], 1e-6);
  EXPECT_NEAR(foot[7], ankle[1], 1e-6);
  EXPECT_NEAR(foot[11], ankle[2], 1e-6);
  double club[16];
  ASSERT_TRUE(model->GetSegmentMatrix(100, 37, club));

  // Ids outside 59 .. 65 are the human model's answers.
  double v = 0.0;
  ASSERT_TRUE(model->GetVariableValue(100, 1, &v));
  for (int id = 59; id <= 65; ++id) {
    SCOPED_TRACE(id);
    EXPECT_TRUE(model->GetVariableValue(100, id, &v));
    EXPECT_TRUE(std::isfinite(v));
  }
  EXPECT_EQ(model->GetErrorCount(), 0);
  EXPECT_FALSE(model->GetVariableValue(kFrames + 1, 60, &v));
  int level = 0;
  int code = 0;
  ASSERT_TRUE(model->PopError(&level, &code, nullptr));
  EXPECT_EQ(code, 1061);
}

// Every golfer model fits and analyses with the same sport settings: all
// filters, gap filling and the continuity reset on, resampling after the fit,
// series unwrapped by the kind of the variable and rates by whole turns.
TEST(GolferModelSettings, EveryGolferHasTheGolfSettings) {
  std::unique_ptr<ANIMATED_MODEL> golfer(CreateGolferModel(11));
  std::unique_ptr<ANIMATED_MODEL> custom(CreateGolferModel(64));
  std::unique_ptr<ANIMATED_MODEL> forearm(CreateGolferModel(41));
  GOLFER_WRISTS_MODEL wrists;
  struct MODEL {
    const char* name;
    const HUMAN_MODEL* model;
  };
  const MODEL kModels[] = {{"golfer", dynamic_cast<HUMAN_MODEL*>(golfer.get())},
                           {"custom club", dynamic_cast<HUMAN_MODEL*>(custom.get())},
                           {"forearm", dynamic_cast<HUMAN_MODEL*>(forearm.get())},
                           {"wrists", &wrists}};
  for (const MODEL& m : kModels) {
    SCOPED_TRACE(m.name);
    ASSERT_TRUE(m.model);
    const HUMAN_MODEL_SETTINGS& s = m.model->GetSportSettings();
    struct SWITCH {
      const char* name;
      bool value;
      bool golf;
    };
    const SWITCH kSwitches[] = {
        {"coordinateDerivatives", s.coordinateDerivatives, true},
        {"setupBodiesAfterReconstruct", s.setupBodiesAfterReconstruct, true},
        {"scaleLimbSegments", s.scaleLimbSegments, true},
        {"fillMarkerGaps", s.fillMarkerGaps, true},
        {"markerPreFilter", s.markerPreFilter, true},
        {"coordinateFilter", s.coordinateFilter, true},
        {"resetContinuity", s.resetContinuity, true},
        {"fillCoordinateGaps", s.fillCoordinateGaps, true},
        {"fillParameterGaps", s.fillParameterGaps, true},
        {"unwrapRates", s.unwrapRates, false},
    };
    for (const SWITCH& w : kSwitches) EXPECT_EQ(w.value, w.golf) << w.name;
    EXPECT_EQ(s.resampling, HUMAN_MODEL_SETTINGS::kResampleAfterFit);
    EXPECT_EQ(s.unwrap, &HumanVariableUnwrap);
    EXPECT_EQ(s.multibodyError, 1061);
  }

  // The unwrap rule by kind: lengths, energies, torques and forces stay, the
  // few radian variables move by half turns of pi, the rest by turns of 360.
  struct RULE {
    int variable;
    UNWRAP_RULE rule;
  };
  const RULE kRules[] = {
      {1, UNWRAP_RULE::kDegrees},  {40, UNWRAP_RULE::kDegrees}, {41, UNWRAP_RULE::kNone},
      {42, UNWRAP_RULE::kDegrees}, {87, UNWRAP_RULE::kNone},    {88, UNWRAP_RULE::kNone},
      {119, UNWRAP_RULE::kDegrees}, {120, UNWRAP_RULE::kNone},  {121, UNWRAP_RULE::kNone},
      {122, UNWRAP_RULE::kRadians}, {125, UNWRAP_RULE::kRadians}, {126, UNWRAP_RULE::kNone},
      {142, UNWRAP_RULE::kNone},    {143, UNWRAP_RULE::kRadians}, {144, UNWRAP_RULE::kRadians},
      {145, UNWRAP_RULE::kDegrees},
  };
  for (const RULE& r : kRules) EXPECT_EQ(HumanVariableUnwrap(r.variable), r.rule) << r.variable;
}
