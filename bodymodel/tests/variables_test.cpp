// Tests of the analysis variables: names and ids, rates and series unwrapping, extrema, passages, numerical values and angles of a golfer in rigid motion.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "bodymodel/tests/human_model_fixture.h"
#include "core/angles_poses.h"

namespace {

constexpr double kPeriod = 0.01;

// A model whose every variable follows a given series (variable v at frame f:
// values[f - 1] + offset x v), with no capture behind it.
class SERIES_MODEL : public TEST_HUMAN_MODEL {
 public:
  explicit SERIES_MODEL(std::vector<double> values, double offset = 0.0)
      : m_values(std::move(values)), m_offset(offset) {
    m_frameCount = int(m_values.size());
    m_multibody = std::make_unique<GOLFER_MULTIBODY>();
    m_multibody->SetFramePeriod(kPeriod);
  }

 protected:
  bool ComputeVariableValue(int frame, int variable, double* out) override {
    if (frame < 1 || frame > m_frameCount) {
      RecordError(kBadFrame);
      return false;
    }
    *out = m_values[size_t(frame - 1)] + m_offset * variable;
    return true;
  }

 private:
  std::vector<double> m_values;
  double m_offset;
};

}  // namespace

TEST(AnalysisVariables, NamesAndIds) {
  SERIES_MODEL model({0.0});
  struct CASE {
    const char* name;
    int variable;
    int numerical;
  };
  const CASE kCases[] = {
      {"TavixLeftElbowRotation", 58, 0}, {"Swing", 66, 0},       {"swing", 0, 0},
      {"Invalid", 0, 0},                 {"HeadCervLat", 94, 0}, {"DoorRotVert1", 143, 0},
      {"MinFlexLeftHip", 0, 55},         {"Scale", 0, 46},       {"CarDoorEnergy", 0, 194},
      {"MarkerArriveTime_10", 0, 193},   {"footLen", 0, 0},      {"", 0, 0},
  };
  for (const CASE& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(model.GetVariableId(c.name), c.variable);
    EXPECT_EQ(model.GetNumericalValueId(c.name), c.numerical);
  }
  EXPECT_EQ(model.GetVariableId(nullptr), 0);
  EXPECT_EQ(model.GetNumericalValueId(nullptr), 0);
}

// A difference of 180 or more between two frames is a wrap of an angle.
TEST(AnalysisVariables, RateUnwrapsWholeTurns) {
  struct CASE {
    double a, b, rate;
  };
  const CASE kCases[] = {
      {179.0, -179.0, 2.0}, {0.0, 350.0, -10.0}, {0.0, -350.0, 10.0}, {0.0, 180.0, -180.0},
      {0.0, 100.0, 100.0},  {0.0, 179.0, 179.0}, {0.0, -179.0, -179.0}, {10.0, 10.0, 0.0},
  };
  for (const CASE& c : kCases) {
    SCOPED_TRACE(c.b);
    SERIES_MODEL model({c.a, c.b});
    double r = 0.0;
    ASSERT_TRUE(model.GetVariableRate(1, 11, &r));
    EXPECT_NEAR(r, c.rate / kPeriod, 1e-9);
    // The last frame repeats the rate of the pair before it.
    ASSERT_TRUE(model.GetVariableRate(2, 11, &r));
    EXPECT_NEAR(r, c.rate / kPeriod, 1e-9);
  }
  SERIES_MODEL model({0.0, 1.0});
  double r = 0.0;
  EXPECT_FALSE(model.GetVariableRate(3, 11, &r));
  EXPECT_EQ(model.GetErrorCount(), 1);
}

TEST(AnalysisVariables, SeriesUnwrapsByKind) {
  struct CASE {
    int variable;
    std::vector<double> in, out;
  };
  const CASE kCases[] = {
      {11, {170.0, 179.0, -178.0}, {170.0, 179.0, 182.0}},       // degrees
      {11, {-170.0, 175.0, -175.0}, {-170.0, -185.0, -175.0}},   // degrees, both ways
      {122, {3.0, -3.0}, {3.0, 3.0 - 6.0 + 2.0 * M_PI}},         // radians
      {41, {170.0, -178.0}, {170.0, -178.0}},                    // a length
  };
  for (const CASE& c : kCases) {
    SCOPED_TRACE(c.variable);
    SERIES_MODEL model(c.in);
    std::vector<double> out(c.in.size());
    ASSERT_TRUE(model.GetVariableSeries(c.variable, out.data()));
    for (size_t i = 0; i < out.size(); ++i) EXPECT_NEAR(out[i], c.out[i], 1e-9) << i;
  }
}

TEST(AnalysisVariables, RateSeriesOfAStraightLineIsItsSlope) {
  for (int n : {1, 2, 3, 4, 5, 60}) {
    SCOPED_TRACE(n);
    std::vector<double> x(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) x[size_t(i)] = 5.0 + 0.5 * i;  // 50 units/s
    SERIES_MODEL model(x);
    std::vector<double> r(static_cast<size_t>(n), -1.0);
    ASSERT_TRUE(model.GetVariableRateSeries(41, r.data()));
    for (int i = 0; i < n; ++i) EXPECT_NEAR(r[size_t(i)], n == 1 ? 0.0 : 50.0, 1e-6) << i;
  }
}

TEST(AnalysisVariables, ExtremaNeedAQuarterOfTheRangeOnBothSides) {
  // One clear peak at 20, one shallow bump at 45.
  std::vector<double> x(60);
  for (int i = 0; i < 60; ++i) {
    x[size_t(i)] = 100.0 * std::exp(-0.02 * (i - 20) * (i - 20));
    x[size_t(i)] += 5.0 * std::exp(-0.1 * (i - 45) * (i - 45));
  }
  SERIES_MODEL model(x);
  int frames[60];
  int count = 0;
  ASSERT_TRUE(model.FindVariableExtrema(41, 0, 0, frames, &count));
  ASSERT_EQ(count, 1);
  EXPECT_EQ(frames[0], 20);
  ASSERT_TRUE(model.FindVariableExtrema(41, 0, 2, frames, &count));
  ASSERT_EQ(count, 3);
  EXPECT_EQ(frames[0], 0);
  EXPECT_EQ(frames[1], 20);
  EXPECT_EQ(frames[2], 59);
  EXPECT_FALSE(model.FindVariableExtrema(41, 2, 0, frames, &count));
  EXPECT_FALSE(model.FindVariableExtrema(41, 0, 3, frames, &count));
  EXPECT_EQ(model.GetErrorCount(), 0);
}

// Up through the band, down through it, up again.
TEST(AnalysisVariables, PassagesThroughABand) {
  std::vector<double> x;
  for (int i = 0; i <= 20; ++i) x.push_back(i);        // 0 .. 20
  for (int i = 19; i >= 0; --i) x.push_back(i);        // 19 .. 0
  for (int i = 1; i <= 20; ++i) x.push_back(i);        // 1 .. 20
  SERIES_MODEL model(x);
  struct CASE {
    int passage;
    bool found;
    int first, last;
  };
  // Band 4.5 .. 15.5: each walk stops before the sample that leaves the band.
  const CASE kCases[] = {{0, true, 6, 15}, {1, true, 26, 36}, {2, true, 46, 55}, {3, false, 0, 0}};
  for (const CASE& c : kCases) {
    SCOPED_TRACE(c.passage);
    int first = 0;
    int last = 0;
    EXPECT_EQ(model.FindVariablePassage(41, 41, 4.5, 15.5, 1.0, c.passage, &first, &last), c.found);
    if (c.found) {
      EXPECT_EQ(first, c.first);
      EXPECT_EQ(last, c.last);
    }
  }
  EXPECT_EQ(model.CountVariablePassages(41, 41, 4.5, 15.5, 1.0), 3);
  EXPECT_EQ(model.CountVariablePassages(41, 41, 50.0, 60.0, 1.0), 0);
  int first = 0;
  int last = 0;
  EXPECT_FALSE(model.FindVariablePassage(41, 41, 4.5, 15.5, 1.0, -1, &first, &last));
  double out[11];
  ASSERT_TRUE(model.SplineVariable(41, 41, 4.5, 15.5, 1.0, 0, out, 11));
  // Rate of x = i per 0.01 s is 100 inside the passage (the 3 Hz filter
  // smears the turn 0.1 s later), 0 beyond its knots.
  EXPECT_EQ(out[0], 0.0);
  EXPECT_NEAR(out[3], 100.0, 15.0);
  EXPECT_EQ(out[10], 0.0);
}

// Series that stall in the band (a sample equal to lo, a flat run, a band
// reached only by the last sample) end the search instead of walking forever
// or past the series.
TEST(AnalysisVariables, PassageSearchEndsOnStalledSeries) {
  const std::vector<double> kSeries[] = {
      {5.0, 5.0, 5.0, 5.0},
      {0.0, 5.0, 0.0, 5.0},
      {10.0, 10.0, 10.0},
      {0.0, 1.0, 2.0, 10.0},
      {10.0},
      {20.0, 10.0, 9.0, 8.0},
  };
  for (const std::vector<double>& x : kSeries) {
    SCOPED_TRACE(x.size());
    SERIES_MODEL model(x);
    const int n = model.CountVariablePassages(41, 41, 5.0, 15.0, 0.0);
    EXPECT_LE(n, int(x.size()));
    int first = 0;
    int last = 0;
    if (model.FindVariablePassage(41, 41, 5.0, 15.0, 0.0, 0, &first, &last)) {
      EXPECT_GE(first, 1);
      EXPECT_LE(last, int(x.size()));
      EXPECT_LE(first, last);
    }
  }
}

TEST(NumericalValues, ConstantsExtremesAndRefusals) {
  SERIES_MODEL model({1.0, 4.0, 2.0}, 1000.0);
  double v = 0.0;
  ASSERT_TRUE(model.GetNumericalValue(46, &v));
  EXPECT_EQ(v, 1.0);
  EXPECT_FALSE(model.GetNumericalValue(30, &v));
  EXPECT_FALSE(model.GetNumericalValue(0, &v));
  EXPECT_FALSE(model.GetNumericalValue(144, &v));
  EXPECT_EQ(model.GetErrorCount(), 0);
  struct CASE {
    int id;
    double value;
  };
  // Variable v is the series plus 1000 v.
  const CASE kCases[] = {{75, 105004.0}, {76, 105001.0}, {78, 106001.0}, {128, 90001.0},
                         {133, 95004.0}, {131, 89004.0}};
  for (const CASE& c : kCases) {
    SCOPED_TRACE(c.id);
    ASSERT_TRUE(model.GetNumericalValue(c.id, &v));
    EXPECT_NEAR(v, c.value, 1e-9);
  }
  // Parameters need a multibody model read from a definition.
  EXPECT_FALSE(model.GetNumericalValue(1, &v));
  EXPECT_EQ(model.GetErrorCount(), 1);
}

namespace {

constexpr int kRate = 200;
constexpr int kFrames = 300;

std::unique_ptr<TEST_HUMAN_MODEL> AnalysedModel(const RIGID_MOTION& motion, int laterality) {
  auto capture = MakeRigidCapture(motion, kFrames, kRate);
  if (!capture) return nullptr;
  auto model = std::make_unique<TEST_HUMAN_MODEL>();
  if (!model->InitFromMotion(capture.get(), nullptr, 1)) return nullptr;
  model->SetLaterality(laterality);
  if (!model->Reconstruct() || !model->Analyse()) return nullptr;
  return model;
}

double Wrap180(double a) { return NormalizeAngle180(&a); }

}  // namespace

// Turning the whole golfer about the vertical keeps the angles between body
// lines and turns every line against the target direction by the same angle.
TEST(AnalysisVariables, RigidTurnOfTheGolfer) {
  RIGID_MOTION motion;
  auto right = AnalysedModel(motion, 0);
  auto left = AnalysedModel(motion, 1);
  ASSERT_TRUE(right);
  ASSERT_TRUE(left);
  const int f0 = 60;
  double shoulders0 = 0.0;
  double back0 = 0.0;
  double target0 = 0.0;
  ASSERT_TRUE(right->GetVariableValue(f0, 1, &shoulders0));
  ASSERT_TRUE(right->GetVariableValue(f0, 14, &back0));
  ASSERT_TRUE(right->GetVariableValue(f0, 7, &target0));
  for (int f = 80; f <= 240; f += 40) {
    SCOPED_TRACE(f);
    double v = 0.0;
    ASSERT_TRUE(right->GetVariableValue(f, 1, &v));
    EXPECT_NEAR(v, shoulders0, 0.05);
    ASSERT_TRUE(right->GetVariableValue(f, 14, &v));
    EXPECT_NEAR(v, back0, 0.05);
    ASSERT_TRUE(right->GetVariableValue(f, 7, &v));
    const double turn = (motion.Theta((f - 1.0) / kRate) - motion.Theta((f0 - 1.0) / kRate)) *
                        57.29577951308232;
    EXPECT_NEAR(std::fabs(Wrap180(v - target0)), std::fabs(turn), 0.05);
    // A left-handed golfer faces the reversed target direction.
    double l = 0.0;
    ASSERT_TRUE(left->GetVariableValue(f, 7, &l));
    EXPECT_NEAR(std::fabs(Wrap180(l - v)), 180.0, 1e-6);
  }
  double e = 0.0;
  EXPECT_FALSE(right->GetVariableValue(10, 127, &e));
  EXPECT_FALSE(right->GetVariableValue(10, 128, &e));
  EXPECT_EQ(right->GetErrorCount(), 0);
  EXPECT_FALSE(right->GetVariableValue(10, 50, &e));
  EXPECT_FALSE(right->GetVariableValue(0, 1, &e));
  int level = 0;
  int code = 0;
  ASSERT_TRUE(right->PopError(&level, &code, nullptr));
  EXPECT_EQ(code, 1061);
  ASSERT_TRUE(right->PopError(&level, &code, nullptr));
  EXPECT_EQ(code, 1305);
  double v = 0.0;
  ASSERT_TRUE(right->GetNumericalValue(22, &v));
  EXPECT_GT(v, 100.0);
}
