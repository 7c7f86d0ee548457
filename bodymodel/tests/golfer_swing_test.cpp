// End to end: the bundled synthetic swings opened with the golfer model that
// the factory makes, reconstructed and analysed, against the values they were
// scripted with (the .truth.txt files beside them).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "bodymodel/golfer_model.h"

namespace {

constexpr int kClubHead = 31;  // "BaseClub"

struct MEASURED {
  double clubLength = 0.0;
  int top = 0;
  int impact = 0;
  int laterality = -1;
  double impactSpeed = 0.0;  // mm/s
};

std::map<std::string, std::string> ReadTruth(const std::string& path) {
  std::map<std::string, std::string> values;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    const size_t eq = line.find('=');
    if (eq != std::string::npos) values.emplace(line.substr(0, eq), line.substr(eq + 1));
  }
  return values;
}

std::string DataPath(const char* name) {
  return std::string(ORVEX_SOURCE_DIR "/tools/tests/data/") + name;
}

void Measure(const char* name, MEASURED* out) {
  std::unique_ptr<ANIMATED_MODEL> model(CreateGolferModel());
  ASSERT_TRUE(model);
  ASSERT_TRUE(model->InitFromFile((DataPath(name) + ".ovx").c_str(), nullptr, 1));
  ASSERT_TRUE(model->Reconstruct());
  ASSERT_TRUE(model->Analyse());
  EXPECT_EQ(model->DetectSwingPositions(), 1);
  model->GetTopFrame(&out->top);
  model->GetImpactFrame(&out->impact);
  out->clubLength = model->GetClubLength();
  out->laterality = model->GetLaterality();
  double speed = 0.0;
  ASSERT_TRUE(model->GetPointSpeed(out->impact, kClubHead, &speed));
  out->impactSpeed = speed * 1000.0;
  EXPECT_EQ(model->GetErrorCount(), 0);
}

}  // namespace

// Club length, swing positions, laterality and club-head speed of each swing.
//
// Club length: the model derives it from where the shaft meets the ground
// (the captures carry no "RC3D"). With the standard club markers (model 11)
// it is within 0.05 mm of the scripted 850 mm; with the custom club markers
// (model 64) it comes out 10.7 mm short, hence 15 mm there.
//
// Top: the model finds it 2 frames (8 ms at 240 Hz) before the scripted
// reversal, where the 6 Hz filtered club head is slowest; impact is exact.
//
// Club-head speed at impact: the markers are filtered at 6 Hz before the fit,
// which flattens the sharp speed peak of the downswing (about 50 frames,
// 0.2 s). Measured: 38.51 m/s (model 11) and 38.18 m/s (model 64) against the
// scripted 44.96 m/s, i.e. 14.4 % and 15.1 % low. Asserted: between 80 % and
// 90 % of the scripted speed, so a lost filter (speed back near 100 %) or a
// broken fit (far lower) both fail.
TEST(GolferSwing, MeasuredSwingsMatchWhatWasScripted) {
  struct CASE {
    const char* name;
    double clubTolerance;  // mm
  };
  const CASE kCases[] = {
      {"swing_model11_right", 0.5},
      {"swing_model11_left", 0.5},
      {"swing_model64_right", 15.0},
  };
  for (const CASE& c : kCases) {
    SCOPED_TRACE(c.name);
    const auto truth = ReadTruth(DataPath(c.name) + ".truth.txt");
    ASSERT_EQ(truth.count("club_length_mm"), 1u);
    ASSERT_EQ(truth.count("impact_head_speed_mm_s"), 1u);
    MEASURED m;
    Measure(c.name, &m);
    if (HasFatalFailure()) return;
    EXPECT_NEAR(m.clubLength, std::atof(truth.at("club_length_mm").c_str()), c.clubTolerance);
    EXPECT_NEAR(m.top, std::atoi(truth.at("top_frame").c_str()), 2);
    EXPECT_NEAR(m.impact, std::atoi(truth.at("impact_frame").c_str()), 1);
    EXPECT_EQ(m.laterality, std::atoi(truth.at("laterality").c_str()));
    const double scripted = std::atof(truth.at("impact_head_speed_mm_s").c_str());
    EXPECT_GT(m.impactSpeed, 0.80 * scripted);
    EXPECT_LT(m.impactSpeed, 0.90 * scripted);
  }
}

// The left-handed swing is the mirror image of the right-handed one: the
// opposite laterality and otherwise the same answers.
TEST(GolferSwing, LeftHandedSwingMirrorsTheRightHandedOne) {
  MEASURED right, left;
  Measure("swing_model11_right", &right);
  Measure("swing_model11_left", &left);
  if (HasFatalFailure()) return;
  EXPECT_EQ(right.laterality, 0);
  EXPECT_EQ(left.laterality, 1);
  EXPECT_NEAR(left.clubLength, right.clubLength, 1e-6 * right.clubLength);
  EXPECT_EQ(left.top, right.top);
  EXPECT_EQ(left.impact, right.impact);
  EXPECT_NEAR(left.impactSpeed, right.impactSpeed, 1e-6 * right.impactSpeed);
}

// Clone gives a fresh model of the same class, which can take a capture of
// its own.
TEST(GolferSwing, CloneStartsEmpty) {
  std::unique_ptr<ANIMATED_MODEL> model(CreateGolferModel());
  ASSERT_TRUE(model);
  ASSERT_TRUE(model->InitFromFile((DataPath("swing_model11_right") + ".ovx").c_str(), nullptr, 1));
  std::unique_ptr<ANIMATED_MODEL> copy(model->Clone());
  ASSERT_TRUE(copy);
  ASSERT_NE(dynamic_cast<GOLFER_MODEL*>(copy.get()), nullptr);
  int frames = -1;
  copy->GetNumFrames(&frames);
  EXPECT_EQ(frames, 0);
  EXPECT_EQ(copy->GetClubLength(), 0.0);
  EXPECT_TRUE(copy->InitFromFile((DataPath("swing_model64_right") + ".ovx").c_str(), nullptr, 1));
}
