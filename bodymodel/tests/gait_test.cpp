// Tests of gait cycles and gait parameters on a body walking forward at a steady speed, and of the foot selector derived from the feet.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "bodymodel/tests/human_model_fixture.h"

namespace {

constexpr int kRate = 100;  // frame period 0.01 s
constexpr int kFrames = 200;
constexpr double kSpeed = 2000.0;  // mm/s along z

class GAIT_MODEL : public TEST_HUMAN_MODEL {
 public:
  using HUMAN_MODEL::ComputeFootSupport;
};

// Walking straight ahead without turning, taken through all three steps.
std::unique_ptr<GAIT_MODEL> WalkingModel(int frames = kFrames) {
  RIGID_MOTION walk;
  walk.amplitude = 0.0;
  walk.vx = 0.0;
  walk.vz = kSpeed;
  auto capture = MakeRigidCapture(walk, frames, kRate);
  if (!capture) return nullptr;
  auto model = std::make_unique<GAIT_MODEL>();
  if (!model->InitFromMotion(capture.get(), nullptr, 1) || !model->Reconstruct() ||
      !model->Analyse())
    return nullptr;
  return model;
}

// Half a second in, clear of the start of the motion, where the filtered
// markers have not yet settled onto the steady walk.
constexpr double kStart = 0.50;

// From kStart: right foot a leading swing, two complete cycles (frames
// 60-66-70 and 70-76-90) and a trailing stance; left foot one cycle (frames
// 51-63-73) and a trailing stance. Boundaries of a foot link up as they are
// added.
void AddWalkEvents(HUMAN_MODEL& model) {
  const struct {
    int type;
    double start, end;
  } kEvents[] = {
      {2, 0.00, 0.09}, {0, 0.09, 0.15}, {2, 0.15, 0.19}, {0, 0.19, 0.25}, {2, 0.25, 0.39},
      {0, 0.39, 0.45}, {1, 0.00, 0.12}, {3, 0.12, 0.22}, {1, 0.22, 0.30},
  };
  for (const auto& e : kEvents) model.AddEvent(e.type, kStart + e.start, kStart + e.end, "");
}

struct FRAMES {
  int strike = 0, toeOff = 0, nextStrike = 0;
};

FRAMES CycleFrames(HUMAN_MODEL& model, int foot, int cycle) {
  FRAMES f;
  EXPECT_TRUE(model.GetGaitCycleFrames(foot, cycle, &f.strike, &f.toeOff, &f.nextStrike));
  return f;
}

double Value(HUMAN_MODEL& model, int id, int index) {
  double v = -1.0;
  EXPECT_TRUE(model.GetGaitParameterValue(id, index, &v)) << "id " << id << " index " << index;
  return v;
}

}  // namespace

TEST(GaitParameters, NamesAreMatchedExactly) {
  GAIT_MODEL model;
  EXPECT_EQ(model.GetGaitParameterId("RightStrideLength"), 0);
  EXPECT_EQ(model.GetGaitParameterId("LeftStancePecent"), 10);
  EXPECT_EQ(model.GetGaitParameterId("LeftStancePercent"), 24);
  EXPECT_EQ(model.GetGaitParameterId("MeanStepCadence"), 23);
  EXPECT_EQ(model.GetGaitParameterId("rightstridelength"), 24);
  EXPECT_EQ(model.GetGaitParameterId(nullptr), 24);
}

// A leading swing and a trailing stance belong to no cycle; frames and the
// stance share follow the cycle's events, also where a time such as 0.59 s
// lies a rounding error short of its frame (0.59 / 0.01 + 1 < 60).
TEST(GaitCycles, CyclesComeFromStanceSwingPairs) {
  auto model = WalkingModel();
  ASSERT_TRUE(model);
  AddWalkEvents(*model);
  const FRAMES c0 = CycleFrames(*model, 1, 0);
  EXPECT_EQ(c0.strike, 60);
  EXPECT_EQ(c0.toeOff, 66);
  EXPECT_EQ(c0.nextStrike, 70);
  EXPECT_EQ(CycleFrames(*model, 1, 1).nextStrike, 90);
  EXPECT_FALSE(model->GetGaitCycleFrames(1, 2, nullptr, nullptr, nullptr));
  EXPECT_EQ(CycleFrames(*model, 0, 0).strike, 51);
  EXPECT_FALSE(model->GetGaitCycleFrames(0, 1, nullptr, nullptr, nullptr));

  int first = -1, percent = -1, last = -1;
  ASSERT_TRUE(model->GetStancePercent(1, 0, &first, &percent, &last));
  EXPECT_EQ(percent, 60);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(last, 0);
  ASSERT_TRUE(model->GetStancePercent(1, 1, &first, &percent, &last));
  EXPECT_EQ(percent, 30);
}

TEST(GaitParameters, CountsSharesAndTimes) {
  auto model = WalkingModel();
  ASSERT_TRUE(model);
  AddWalkEvents(*model);
  EXPECT_EQ(model->GetGaitParameter(0), 2);
  EXPECT_EQ(model->GetGaitParameter(7), 2);
  EXPECT_EQ(model->GetGaitParameter(19), 2);
  EXPECT_EQ(model->GetGaitParameter(5), 1);
  EXPECT_EQ(model->GetGaitParameter(1), 1);
  EXPECT_EQ(model->GetGaitParameter(24), 0);
  double v = 0.0;
  EXPECT_FALSE(model->GetGaitParameterValue(5, 1, &v));
  EXPECT_EQ(Value(*model, 5, 0), 2.0);
  EXPECT_EQ(Value(*model, 6, 0), 1.0);

  EXPECT_NEAR(Value(*model, 7, 0), 40.0, 1e-9);   // swing 0.04 of 0.10 s
  EXPECT_NEAR(Value(*model, 9, 0), 60.0, 1e-9);
  EXPECT_NEAR(Value(*model, 7, 1), 70.0, 1e-9);   // swing 0.14 of 0.20 s
  EXPECT_NEAR(Value(*model, 19, 1), 0.14, 1e-12);
  EXPECT_NEAR(Value(*model, 21, 1), 0.06, 1e-12);
  EXPECT_NEAR(Value(*model, 3, 0), 2.0 / 0.30, 1e-9);
  EXPECT_NEAR(Value(*model, 4, 0), 1.0 / 0.22, 1e-9);
  EXPECT_NEAR(Value(*model, 23, 0), (2.0 / 0.30 + 1.0 / 0.22) * 60.0, 1e-6);
}

// With the body carried forward at a steady speed, a stride is the distance
// travelled in the cycle, and a right step followed by the left step that
// starts at its end covers the distance between the two left strikes.
TEST(GaitParameters, LengthsFollowTheDistanceWalked) {
  auto model = WalkingModel();
  ASSERT_TRUE(model);
  AddWalkEvents(*model);
  EXPECT_NEAR(Value(*model, 0, 0), kSpeed * 0.10, 1.0);
  EXPECT_NEAR(Value(*model, 0, 1), kSpeed * 0.20, 1.0);
  EXPECT_NEAR(Value(*model, 1, 0), kSpeed * 0.22, 1.0);
  EXPECT_NEAR(Value(*model, 2, 0), kSpeed * (0.10 + 0.20 + 0.22) / 3.0, 1.0);
  // Left strike 0.00 -> right strike 0.09 -> left strike 0.22.
  EXPECT_NEAR(Value(*model, 15, 0) + Value(*model, 14, 0), kSpeed * 0.22, 1.0);
  EXPECT_EQ(model->GetGaitParameter(14), 2);
  EXPECT_NEAR(Value(*model, 16, 0),
              (Value(*model, 14, 0) + Value(*model, 14, 1) + Value(*model, 15, 0)) / 3.0, 1e-9);
}

// Double support: right stance 0.09-0.15 meets left stance 0.00-0.12, right
// stance 0.19-0.25 meets left stance 0.22-0.30.
TEST(GaitParameters, DoubleSupportShares) {
  auto model = WalkingModel();
  ASSERT_TRUE(model);
  AddWalkEvents(*model);
  double v = -1.0;
  ASSERT_TRUE(model->GetDoubleStancePercent(11, kStart + 0.15, kStart + 0.19, &v));
  EXPECT_EQ(v, 0.0);  // the right foot swings throughout
  EXPECT_FALSE(model->GetDoubleStancePercent(10, 0.0, 0.5, &v));
  EXPECT_FALSE(model->GetDoubleStancePercent(11, 0.3, 0.3, &v));
  EXPECT_NEAR(Value(*model, 11, 0), 30.0, 1e-9);
  EXPECT_NEAR(Value(*model, 11, 1), 15.0, 1e-9);
  // Whole walk: frames 51 to 90, i.e. 0.39 s at this frame rate.
  EXPECT_NEAR(Value(*model, 13, 0), 0.06 / 0.39 * 100.0, 1e-9);
}

TEST(GaitCycles, MovingACycleKeepsItBetweenItsNeighbours) {
  auto model = WalkingModel();
  ASSERT_TRUE(model);
  AddWalkEvents(*model);
  EXPECT_FALSE(model->SetGaitCycleFrames(1, 0, 65, 61, 70));  // toe-off before strike
  EXPECT_FALSE(model->SetGaitCycleFrames(1, 0, 61, 67, 76));  // reaches the next toe-off
  EXPECT_FALSE(model->SetGaitCycleFrames(1, 0, 50, 55, 58));  // before the leading swing
  EXPECT_FALSE(model->SetGaitCycleFrames(1, 0, 61, 67, 201)); // after the motion
  EXPECT_FALSE(model->SetGaitCycleFrames(1, 2, 100, 105, 110));  // no such cycle
  FRAMES f = CycleFrames(*model, 1, 0);
  EXPECT_EQ(f.strike, 60);
  EXPECT_EQ(f.toeOff, 66);
  EXPECT_EQ(f.nextStrike, 70);

  ASSERT_TRUE(model->SetGaitCycleFrames(1, 0, 61, 67, 72));
  f = CycleFrames(*model, 1, 0);
  EXPECT_EQ(f.strike, 61);
  EXPECT_EQ(f.toeOff, 67);
  EXPECT_EQ(f.nextStrike, 72);
  EXPECT_EQ(CycleFrames(*model, 1, 1).strike, 72);  // the next stance follows
}

TEST(GaitCycles, OnlyTheFirstAndTheLastCycleCanBeDeleted) {
  auto model = WalkingModel();
  ASSERT_TRUE(model);
  AddWalkEvents(*model);
  model->AddEvent(2, kStart + 0.45, kStart + 0.55, "");
  model->AddEvent(0, kStart + 0.55, kStart + 0.60, "");
  ASSERT_EQ(model->GetGaitParameter(0), 3);
  EXPECT_FALSE(model->DeleteGaitCycle(1, 1));
  EXPECT_FALSE(model->DeleteGaitCycle(1, 3));

  ASSERT_TRUE(model->DeleteGaitCycle(1, 2));
  EXPECT_EQ(Value(*model, 5, 0), 2.0);
  EXPECT_EQ(CycleFrames(*model, 1, 1).nextStrike, 90);

  // The leading swing goes with the first cycle.
  const int before = model->GetNumEvents();
  ASSERT_TRUE(model->DeleteGaitCycle(1, 0));
  EXPECT_EQ(model->GetNumEvents(), before - 3);
  EXPECT_EQ(Value(*model, 5, 0), 1.0);
  EXPECT_EQ(CycleFrames(*model, 1, 0).strike, 70);

  ASSERT_TRUE(model->DeleteGaitCycle(1, 0));
  EXPECT_EQ(Value(*model, 5, 0), 0.0);
  EXPECT_FALSE(model->DeleteGaitCycle(1, 0));
}

TEST(GaitCycles, VariableOverACycle) {
  auto model = WalkingModel();
  ASSERT_TRUE(model);
  AddWalkEvents(*model);
  double v = 123.0;
  EXPECT_TRUE(model->GetVariableAtEvents(1, 0, 1, 7, &v));
  EXPECT_EQ(v, 123.0);
  EXPECT_FALSE(model->GetVariableAtEvents(1, 5, 1, 0, &v));
  double hi = 0.0, lo = 0.0, range = -1.0;
  ASSERT_TRUE(model->GetVariableAtEvents(1, 1, 1, 0, &hi));
  ASSERT_TRUE(model->GetVariableAtEvents(1, 1, 1, 1, &lo));
  ASSERT_TRUE(model->GetVariableAtEvents(1, 1, 1, 2, &range));
  EXPECT_LE(lo, hi);
  EXPECT_DOUBLE_EQ(range, hi - lo);
}

// Feet that never move both stand from the start, so the left foot is taken;
// a selector given beforehand is kept; too short a motion gives none.
TEST(FootSupport, SelectorFromTheFeet) {
  auto still = WalkingModel();
  ASSERT_TRUE(still);
  still->ComputeFootSupport(-1, -1);
  ASSERT_EQ(still->GetFootFactors().size(), std::size_t(kFrames));
  for (double s : still->GetFootFactors()) EXPECT_EQ(s, 0.0);

  auto given = WalkingModel();
  ASSERT_TRUE(given);
  ASSERT_TRUE(given->SetComment("PlatFootRR"));  // right, read at either offset
  given->ComputeFootSupport(-1, -1);
  for (double s : given->GetFootFactors()) EXPECT_EQ(s, 1.0);

  auto shortMotion = WalkingModel(2);
  ASSERT_TRUE(shortMotion);
  shortMotion->ComputeFootSupport(0, 1);
  EXPECT_TRUE(shortMotion->GetFootFactors().empty());
}
