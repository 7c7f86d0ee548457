// Tests of the sport settings of HUMAN_MODEL: the two filters, resampling before the fit, unwrap rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "bodymodel/tests/human_model_fixture.h"

namespace {

constexpr int kRate = 200;
constexpr int kFrames = 200;

// A model of the motion taken through all three steps with the given settings.
std::unique_ptr<TEST_HUMAN_MODEL> Analysed(const RIGID_MOTION& motion,
                                           const HUMAN_MODEL_SETTINGS& sport, int resolution = 1,
                                           int frames = kFrames) {
  auto capture = MakeRigidCapture(motion, frames, kRate);
  if (!capture) return nullptr;
  auto model = std::make_unique<TEST_HUMAN_MODEL>();
  model->Sport() = sport;
  if (!model->InitFromMotion(capture.get(), nullptr, resolution) || !model->Reconstruct() ||
      !model->Analyse())
    return nullptr;
  return model;
}

// The fixture's own settings (coordinate derivatives, body set-up, limb scaling).
HUMAN_MODEL_SETTINGS FixtureSettings() { return TEST_HUMAN_MODEL().Sport(); }

const MARKER_POSITION& Marker(const char* name) {
  return *std::find_if(std::begin(kAddressPose), std::end(kAddressPose),
                       [&](const MARKER_POSITION& m) { return std::strcmp(m.marker, name) == 0; });
}

// Largest distance over samples first .. last between a model point
// (capture coordinates) and where the rigid motion carries the point's
// position at sample ref.
double LargestDeviation(TEST_HUMAN_MODEL& model, const RIGID_MOTION& motion, int point, int ref,
                        int first, int last, double rate) {
  const double* origin = model.GetModelOrigin();
  const auto position = [&](int f, double p[3]) {
    if (!model.GetPointPosition(f, point, p)) return false;
    for (int a = 0; a < 3; ++a) p[a] += origin[a];
    return true;
  };
  // The body-fixed point: p = Ry(theta) p0 + centre, solved for p0.
  double p[3];
  double c[3];
  if (!position(ref, p)) return 1e9;
  const double tRef = double(ref - 1) / rate;
  motion.Centre(tRef, c);
  const double th = motion.Theta(tRef);
  const double d[3] = {p[0] - c[0], p[1] - c[1], p[2] - c[2]};
  const double p0[3] = {std::cos(th) * d[0] - std::sin(th) * d[2], d[1],
                        std::sin(th) * d[0] + std::cos(th) * d[2]};
  double worst = 0.0;
  for (int f = first; f <= last; ++f) {
    double expected[3];
    if (!position(f, p)) return 1e9;
    motion.Apply(double(f - 1) / rate, p0, expected);
    worst = std::max(worst, std::hypot(p[0] - expected[0], p[1] - expected[1], p[2] - expected[2]));
  }
  return worst;
}

}  // namespace

// A 5 Hz swing of the body: the 6 Hz marker pre-filter flattens it, the fit of
// the raw markers follows it, and the coordinate filter (cut-offs 7 to 10 Hz)
// still smooths the analysed curves when the pre-filter is off.
TEST(SportSettings, MarkerPreFilterAndCoordinateFilterAreSeparate) {
  RIGID_MOTION motion;
  motion.amplitude = 0.2;
  motion.frequencyHz = 5.0;
  struct CASE {
    const char* what;
    bool preFilter;
    bool coordinateFilter;
    bool rawMarkers;        // the marker trajectories are the capture's
    double deviationBelow;  // mm, right shoulder over interior frames
    double deviationAbove;
  };
  const CASE kCases[] = {
      {"both filters (golf)", true, true, false, 1e9, 8.0},
      {"coordinate filter only", false, true, true, 8.0, 0.5},
      {"no filter", false, false, true, 0.05, -1.0},
  };
  for (const CASE& c : kCases) {
    SCOPED_TRACE(c.what);
    HUMAN_MODEL_SETTINGS sport = FixtureSettings();
    sport.markerPreFilter = c.preFilter;
    sport.coordinateFilter = c.coordinateFilter;
    auto model = Analysed(motion, sport);
    ASSERT_TRUE(model);
    EXPECT_EQ(model->GetErrorCount(), 0);

    const MARKER_POSITION& m = Marker("right_shoulder");
    const double p0[3] = {m.x, m.y, m.z};
    double raw[3];
    double kept[3];
    motion.Apply(100.0 / kRate, p0, raw);
    ASSERT_TRUE(model->GetMarkerPoint("RShoulderP", 100, kept));
    const double gap = std::hypot(kept[0] - raw[0], kept[1] - raw[1], kept[2] - raw[2]);
    if (c.rawMarkers)
      EXPECT_LT(gap, 1e-9);
    else
      EXPECT_GT(gap, 1.0);

    const double deviation = LargestDeviation(*model, motion, 14, 101, 60, 140, kRate);
    EXPECT_LT(deviation, c.deviationBelow);
    EXPECT_GT(deviation, c.deviationAbove);
  }
}

// Resampled before the fit, the markers are fitted at every finer sample: the
// samples between captured frames follow the motion as closely as the
// captured ones, and the counts and period are those of resampling after it.
TEST(SportSettings, ResamplingBeforeTheFit) {
  RIGID_MOTION motion;
  HUMAN_MODEL_SETTINGS sport = FixtureSettings();
  sport.markerPreFilter = false;
  sport.coordinateFilter = false;
  sport.resampling = HUMAN_MODEL_SETTINGS::kResampleBeforeFit;
  constexpr int n = 3;
  auto model = Analysed(motion, sport, n, 60);
  ASSERT_TRUE(model);
  int frames = 0;
  model->GetNumFrames(&frames);
  EXPECT_EQ(frames, 59 * n + 1);
  double period = 0.0;
  model->GetFramePeriod(&period);
  EXPECT_NEAR(period, 1.0 / (kRate * n), 1e-15);
  EXPECT_EQ(model->GetCoordinateCurve(0).GetCount(), frames);
  double marker[3];
  ASSERT_TRUE(model->GetMarkerPoint("RShoulderP", frames - 1, marker));
  EXPECT_LT(LargestDeviation(*model, motion, 14, frames / 2, 1, frames, kRate * n), 0.05);
}

namespace {

// Shoulder rotation (variable 7) answered as a length, never unwrapped.
UNWRAP_RULE ShoulderRotationAsLength(int variable) {
  return variable == 7 ? UNWRAP_RULE::kNone : HumanVariableUnwrap(variable);
}

}  // namespace

// A turn of the body past 180 degrees: the shoulder rotation jumps by a turn
// between two frames unless its rule unwraps it; the rates shift by 360
// unless the sport asks for the variable's own rule.
TEST(SportSettings, UnwrapRulesOfSeriesAndRates) {
  RIGID_MOTION motion;
  motion.amplitude = 3.6;  // rad, past +-180 degrees
  motion.frequencyHz = 0.5;
  motion.vx = 0.0;
  motion.vz = 0.0;
  struct CASE {
    const char* what;
    UNWRAP_RULE (*unwrap)(int);
    bool unwrapRates;
    bool seriesJumps;
    bool rateJumps;
  };
  const CASE kCases[] = {
      {"golf", HumanVariableUnwrap, false, false, false},
      {"not unwrapped, rates by 360", ShoulderRotationAsLength, false, true, false},
      {"not unwrapped, rates by the rule", ShoulderRotationAsLength, true, true, true},
  };
  for (const CASE& c : kCases) {
    SCOPED_TRACE(c.what);
    HUMAN_MODEL_SETTINGS sport = FixtureSettings();
    sport.unwrap = c.unwrap;
    sport.unwrapRates = c.unwrapRates;
    auto model = Analysed(motion, sport);
    ASSERT_TRUE(model);
    std::vector<double> series(kFrames);
    ASSERT_TRUE(model->GetVariableSeries(7, series.data()));
    double step = 0.0;
    double rate = 0.0;
    for (int f = 1; f < kFrames; ++f) {
      step = std::max(step, std::fabs(series[size_t(f)] - series[size_t(f - 1)]));
      double r = 0.0;
      ASSERT_TRUE(model->GetVariableRate(f, 7, &r));
      rate = std::max(rate, std::fabs(r));
    }
    // The body turns at most 3.6 x pi rad/s, about 650 degrees/s (3 a frame);
    // a turn between two frames is 72000 degrees/s.
    EXPECT_EQ(step > 180.0, c.seriesJumps) << step;
    EXPECT_EQ(rate > 10000.0, c.rateJumps) << rate;
  }
}
