// End to end: the bundled synthetic swings opened with the golfer model that
// the factory makes, reconstructed and analysed, against the values they were
// scripted with (the .truth.txt files beside them).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "golfmodels/golfer_factory.h"
#include "bodymodel/human_model.h"
#include "golfmodels/golfer_model.h"
#include "tools/tests/synthetic_truth.h"

namespace {

constexpr int kClubHead = 31;  // "BaseClub"

// An analysis variable of the truth: name, frame (from 1), degrees.
struct TRUTH_ANGLE {
  std::string name;
  int frame = 0;
  double degrees = 0.0;
};

struct TRUTH : SYNTHETIC_TRUTH {
  std::vector<TRUTH_ANGLE> angles;  // the "angle=" lines
};

TRUTH ReadTruth(const std::string& path) {
  TRUTH truth;
  ReadSyntheticTruth(path, truth, [&](const std::string& key, std::istringstream& fields) {
    if (key != "angle") return false;
    TRUTH_ANGLE a;
    fields >> a.frame >> a.name >> a.degrees;
    if (fields) truth.angles.push_back(a);
    return true;
  });
  return truth;
}

std::string DataPath(const char* name) {
  return std::string(ORVEX_SOURCE_DIR) + "/tools/tests/data/" + name;
}

struct MEASURED {
  double clubLength = 0.0;
  int top = 0;
  int impact = 0;
  int laterality = -1;
  double impactSpeed = 0.0;  // mm/s
  double addressHeadHeight = 0.0;  // the club head above the ground at frame 1, mm
  std::map<std::pair<std::string, int>, double> variables;  // by name and frame
};

// Opens, reconstructs and analyses a swing; reads the swing positions, the
// club, and every variable the truth names at its frames.
void Measure(const char* name, const TRUTH& truth, MEASURED* out) {
  std::unique_ptr<ANIMATED_MODEL> model(CreateGolferModel(int(truth.Number("model"))));
  ASSERT_TRUE(model);
  ASSERT_TRUE(model->InitFromFile((DataPath(name) + ".ovx").c_str(), nullptr, 1));
  ASSERT_TRUE(model->Reconstruct());
  ASSERT_TRUE(model->Analyse());
  EXPECT_EQ(model->DetectSwingPositions(), 1);
  model->GetTopFrame(&out->top);
  model->GetImpactFrame(&out->impact);
  out->clubLength = model->GetClubLength();
  out->laterality = model->GetLaterality();
  double head[3];
  ASSERT_TRUE(model->GetPointPosition(1, kClubHead, head));
  const auto* human = dynamic_cast<const HUMAN_MODEL*>(model.get());
  ASSERT_NE(human, nullptr);
  out->addressHeadHeight = head[1] - human->GetModelOrigin()[1];
  double speed = 0.0;
  ASSERT_TRUE(model->GetPointSpeed(out->impact, kClubHead, &speed));
  out->impactSpeed = speed * 1000.0;
  for (const TRUTH_ANGLE& a : truth.angles) {
    const int id = model->GetVariableId(a.name.c_str());
    ASSERT_GT(id, 0) << a.name;
    double value = 0.0;
    ASSERT_TRUE(model->GetVariableValue(a.frame, id, &value)) << a.name << " at " << a.frame;
    out->variables[{a.name, a.frame}] = value;
  }
  EXPECT_EQ(model->GetErrorCount(), 0);
}

// How closely the model gives back a scripted angle (degrees), with the
// worst errors measured on the bundled swings. The markers are low-pass
// filtered at 6 Hz before the fit, which leaves the address (at rest) and the
// slow backswing alone, flattens the top (the reversal's peak loses up to
// 1.6 degrees, the forearms' elevation 3.2) and distorts the arms near
// impact, where they move fastest (elbows 4.3 degrees, 6.8 with the forearm
// markers; forearm elevation 12); the shaft, which passes impact at a steady
// rate, and the trunk and legs keep within 0.35 there. At rest the fitted
// figure tilts the forearm hanging from the club by up to 0.4 degrees, and the
// forearm golfer, which fits its wrist offsets over the whole filtered swing,
// opens or closes the elbows by 0.25.
double Tolerance(const TRUTH& truth, const TRUTH_ANGLE& a) {
  const bool forearm = a.name.find("Forearm") != std::string::npos;
  const bool elbow = a.name.find("Elbow") != std::string::npos;
  if (a.frame == 1) return forearm ? 0.8 : elbow ? 0.5 : 0.1;
  if (a.frame == int(truth.Number("scripted_top_frame"))) return forearm ? 6.0 : 3.0;
  if (a.frame == int(truth.Number("impact_frame"))) return forearm ? 25.0 : elbow ? 10.0 : 0.6;
  return forearm ? 1.5 : 0.6;
}

}  // namespace

// Club length, swing positions, laterality, club-head speed and analysis
// variables of each swing.
//
// Club length: the model derives it from where the shaft meets the ground
// (the captures carry no "RC3D"): within 0.05 mm of the scripted 850 mm with
// either club (the custom club's markers are moved onto the shaft first).
//
// Top and impact: the truth states them as the model detects them (the top
// is the slowest frame of the club head once filtered as the model filters
// it, 2 frames before the scripted reversal at 240 Hz); within one frame.
//
// Club-head speed at impact: the filters flatten the sharp speed peak of the
// downswing to about 85 % of the scripted speed; the truth gives the speed of
// the filtered club head too, which the model meets within 1 % (measured
// 0.3 %). Between 80 % and 90 % of the scripted speed.
//
// The forearm marker set (41) gets its own golfer from the factory; it reads
// no target-line record and takes the target direction from the header.
//
// A capture whose joint-centre estimation byte is off ("_raw") is fitted to
// its markers as they are: the club length and head follow the raw club
// markers (the custom club's lie 20 mm off the shaft, on a line parallel to
// it), so the head still meets the ground at the address; its joint angles
// are not the scripted ones.
TEST(GolferSwing, MeasuredSwingsMatchWhatWasScripted) {
  for (const char* name : {"swing_model11_right", "swing_model11_left", "swing_model64_right",
                           "swing_model41_right", "swing_model64_right_raw"}) {
    SCOPED_TRACE(name);
    const TRUTH truth = ReadTruth(DataPath(name) + ".truth.txt");
    ASSERT_GE(truth.angles.size(), 4u * 9u);
    MEASURED m;
    Measure(name, truth, &m);
    if (HasFatalFailure()) return;
    EXPECT_NEAR(m.clubLength, truth.Number("club_length_mm"), 0.5);
    EXPECT_NEAR(m.addressHeadHeight, 0.0, 0.5);
    EXPECT_NEAR(m.top, truth.Number("top_frame"), 1);
    EXPECT_NEAR(m.impact, truth.Number("impact_frame"), 1);
    EXPECT_EQ(m.laterality, int(truth.Number("laterality")));
    const double filtered = truth.Number("impact_head_speed_filtered_mm_s");
    EXPECT_NEAR(m.impactSpeed, filtered, 0.01 * filtered);
    const double scripted = truth.Number("impact_head_speed_mm_s");
    EXPECT_GT(m.impactSpeed, 0.80 * scripted);
    EXPECT_LT(m.impactSpeed, 0.90 * scripted);
    if (truth.values.count("joint_estimation")) continue;
    for (const TRUTH_ANGLE& a : truth.angles)
      EXPECT_NEAR((m.variables[{a.name, a.frame}]), a.degrees, Tolerance(truth, a))
          << a.name << " at frame " << a.frame;
  }
}

// The left-handed swing is the mirror image of the right-handed one: the
// opposite laterality, the same club, swing positions and speed, each side's
// variable equal to the other side's of the right-handed swing, and the
// angles between horizontal lines (signed by their turn seen from above)
// negated.
TEST(GolferSwing, LeftHandedSwingMirrorsTheRightHandedOne) {
  const TRUTH rightTruth = ReadTruth(DataPath("swing_model11_right") + ".truth.txt");
  const TRUTH leftTruth = ReadTruth(DataPath("swing_model11_left") + ".truth.txt");
  MEASURED right, left;
  Measure("swing_model11_right", rightTruth, &right);
  Measure("swing_model11_left", leftTruth, &left);
  if (HasFatalFailure()) return;
  EXPECT_EQ(right.laterality, 0);
  EXPECT_EQ(left.laterality, 1);
  EXPECT_NEAR(left.clubLength, right.clubLength, 1e-6 * right.clubLength);
  EXPECT_EQ(left.top, right.top);
  EXPECT_EQ(left.impact, right.impact);
  EXPECT_NEAR(left.impactSpeed, right.impactSpeed, 1e-6 * right.impactSpeed);

  struct MIRROR {
    const char* right;
    const char* left;  // its mirror image
    double sign;
  };
  const MIRROR kMirrors[] = {
      {"AngleShouldersHips", "AngleShouldersHips", -1.0},
      {"AngleShouldersXAxis", "AngleShouldersXAxis", -1.0},
      {"AngleRightElbow", "AngleLeftElbow", 1.0},
      {"AngleLeftElbow", "AngleRightElbow", 1.0},
      {"AngleRightKnee", "AngleLeftKnee", 1.0},
      {"AngleLeftKnee", "AngleRightKnee", 1.0},
      {"RightForearmHorizontal", "LeftForearmHorizontal", 1.0},
      {"LeftForearmHorizontal", "RightForearmHorizontal", 1.0},
      {"SwingAngClubFloor", "SwingAngClubFloor", 1.0},
  };
  int compared = 0;
  for (const auto& [key, value] : right.variables) {
    for (const MIRROR& mirror : kMirrors) {
      if (key.first != mirror.right) continue;
      const auto other = left.variables.find({mirror.left, key.second});
      ASSERT_NE(other, left.variables.end()) << mirror.left;
      EXPECT_NEAR(other->second, mirror.sign * value, 0.01) << key.first << " at frame " << key.second;
      ++compared;
    }
  }
  EXPECT_EQ(compared, int(right.variables.size()));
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
