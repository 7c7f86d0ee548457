// Tests of DCURVE_TEMPL, GAP_CURVE and PARAMETER_CURVE.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include "core/dcurve_templ.h"
#include "core/error_exception.h"
#include "core/gap_curve.h"
#include "core/parameter_curve.h"
#include "core/tests/core_test_support.h"

namespace {

std::vector<double> Samples(const CURVE_TEMPL& c) {
  return std::vector<double>(c.GetData(), c.GetData() + c.GetCount());
}

// A GAP_CURVE from values; NaN marks a gap.
void Fill(GAP_CURVE& c, const std::vector<double>& values) {
  c.SetSize(values.data(), int(values.size()));
  for (int i = 0; i < int(values.size()); ++i)
    if (std::isnan(values[i])) c.SetGap(true, i);
}

const double kGap = std::nan("");

}  // namespace

TEST(Curve, GrowsInSteps) {
  DCURVE_TEMPL c;
  c.SetValue(2.5, 5);
  EXPECT_EQ(c.GetCount(), 6);
  EXPECT_EQ(c.GetCapacity(), 1024);
  EXPECT_EQ(Samples(c), (std::vector<double>{0, 0, 0, 0, 0, 2.5}));
  c.SetValue(1.0, 2048);
  EXPECT_EQ(c.GetCapacity(), 3072);
  EXPECT_EQ(c.GetCount(), 2049);
  EXPECT_EQ(c.At(5), 2.5);
  EXPECT_EQ(c.At(2047), 0.0);

  DCURVE_TEMPL appended;
  for (int i = 0; i < 1025; ++i) appended.Append(i);
  EXPECT_EQ(appended.GetCapacity(), 2048);
  EXPECT_EQ(appended.At(1024), 1024);

  // Copy, assignment and SetValues leave capacity = count: the next Append grows.
  DCURVE_TEMPL copy, assigned, set;
  copy.Copy(c);
  assigned = c;
  set.SetValues(c.GetData(), c.GetCount());
  for (DCURVE_TEMPL* d : {&copy, &assigned, &set}) {
    EXPECT_EQ(d->GetCapacity(), 2049);
    EXPECT_EQ(Samples(*d), Samples(c));
    d->Append(9.0);
    EXPECT_EQ(d->GetCapacity(), 2049 + 1024);
    EXPECT_EQ(d->At(2049), 9.0);
  }
  set.SetValues(set.GetData() + 1, 3);  // from its own array
  EXPECT_EQ(Samples(set), (std::vector<double>{0, 0, 0}));
  set.Allocate(10);
  EXPECT_EQ(set.GetCount(), 0);
  EXPECT_EQ(set.GetCapacity(), 10);
}

TEST(Curve, IndexErrors) {
  DCURVE_TEMPL c(LABEL("x", 0), 3);
  EXPECT_EQ(ErrorCode([&] { c.SetValue(1.0, -1); }), 4004);
  EXPECT_EQ(ErrorCode([&] { c.At(3); }), 4002);
  EXPECT_EQ(ErrorCode([&] { c.At(-1); }), 4002);
  EXPECT_EQ(ErrorCode([&] { c.SetLength(4); }), 4002);
  EXPECT_EQ(ErrorCode([&] { c.InterpolateGapFlatEnd(0, 2); }), 4002);
  EXPECT_EQ(c.GetCount(), 3);
  try {
    c.EvaluateAccelerations(0.01);
    FAIL();
  } catch (const ERROR_EXCEPTION& e) {
    EXPECT_EQ(e.code, 4003);
    EXPECT_STREQ(e.label,
                 "\n\n  Error code 3 in class CURVE_TEMPL: Can't evaluate m_accelerations before m_velocities");
  }
  try {
    CURVE_TEMPL::Error(9);
  } catch (const ERROR_EXCEPTION& e) {
    EXPECT_EQ(e.code, 4009);
    EXPECT_STREQ(e.label, "\n\n  Error code 9 in class CURVE_TEMPL: ");
  }
}

TEST(Curve, StatisticsIncludingNegativeAndEmptyCurves) {
  DCURVE_TEMPL c;
  for (double v : {-3.0, -1.0, -7.5}) c.Append(v);
  EXPECT_DOUBLE_EQ(c.Mean(), -11.5 / 3);
  EXPECT_EQ(c.Max(), -1.0);
  EXPECT_EQ(c.Min(), -7.5);
  DCURVE_TEMPL empty;
  EXPECT_TRUE(std::isnan(empty.Mean()));
  EXPECT_TRUE(std::isnan(empty.Max()));
  EXPECT_TRUE(std::isnan(empty.Min()));
}

// v(t) = t^3 - 2t^2 + 5 sampled at h: the 5-point rule is exact inside.
TEST(Curve, DerivativesOfACubicAreExactInside) {
  const double h = 0.01;
  const int n = 12;
  DCURVE_TEMPL c;
  for (int k = 0; k < n; ++k) {
    const double t = 1.0 + k * h;
    c.Append(t * t * t - 2 * t * t + 5);
  }
  c.EvaluateVelocities(h);
  ASSERT_EQ(c.GetVelocityCount(), n);
  for (int k = 2; k <= n - 3; ++k) {
    const double t = 1.0 + k * h;
    EXPECT_NEAR(c.GetVelocities()[k], 3 * t * t - 4 * t, 1e-10) << k;
  }
  // Ends: two-point and three-point differences of the samples.
  EXPECT_DOUBLE_EQ(c.GetVelocities()[0], (c.At(1) - c.At(0)) / h);
  EXPECT_DOUBLE_EQ(c.GetVelocities()[1], (c.At(2) - c.At(0)) * (0.5 / h));
  c.EvaluateAccelerations(h);
  ASSERT_EQ(c.GetAccelerationCount(), n);
  // The velocities inside are exact, so the accelerations from 4 on are exact too (6t - 4).
  for (int k = 4; k <= n - 5; ++k) EXPECT_NEAR(c.GetAccelerations()[k], 6 * (1.0 + k * h) - 4, 1e-6) << k;

  DCURVE_TEMPL one, two;
  one.Append(3.0);
  two.Append(1.0);
  two.Append(4.0);
  for (DCURVE_TEMPL* d : {&one, &two}) {
    d->EvaluateVelocities(0.5);
    d->EvaluateAccelerations(0.5);
  }
  EXPECT_EQ(one.GetVelocities()[0], 0.0);
  EXPECT_EQ(one.GetAccelerations()[0], 0.0);
  EXPECT_EQ(two.GetVelocities()[0], 6.0);
  EXPECT_EQ(two.GetVelocities()[1], 6.0);
  EXPECT_EQ(two.GetAccelerations()[0], 0.0);
  EXPECT_EQ(two.GetAccelerations()[1], 0.0);
}

// Velocities evaluated before the curve grew are shorter than it: copying,
// growing or differentiating them again must not read past their end.
TEST(Curve, StaleShortDerivativesAreNeverOverrun) {
  GAP_CURVE c;
  for (int i = 0; i < 10; ++i) c.Append(i * i);
  c.EvaluateVelocities(1.0);
  for (int i = 10; i < 1030; ++i) c.Append(i * i);  // grows through GAP_CURVE's GrowBy
  EXPECT_EQ(c.GetVelocityCount(), 10);
  EXPECT_EQ(c.GetVelocities()[9], 17.0);
  EXPECT_EQ(ErrorCode([&] { c.EvaluateAccelerations(1.0); }), 4003);
  EXPECT_EQ(c.GetAccelerations(), nullptr);

  DCURVE_TEMPL copy;
  copy.Copy(c);
  EXPECT_EQ(copy.GetCount(), 1030);
  EXPECT_EQ(copy.GetVelocityCount(), 10);
  EXPECT_EQ(copy.GetVelocities()[9], 17.0);
  c.EvaluateVelocities(1.0);
  c.EvaluateAccelerations(1.0);
  EXPECT_EQ(c.GetAccelerationCount(), 1030);
}

// Derivatives taken again after the samples changed describe the new
// samples, whether the curve kept its length (the arrays are rewritten in
// place) or grew (they are made anew at the new length).
TEST(Curve, DerivativesTakenAgainFollowTheSamples) {
  DCURVE_TEMPL c;
  for (int i = 0; i < 8; ++i) c.Append(2.0 * i);
  c.EvaluateVelocities(1.0);
  c.EvaluateAccelerations(1.0);
  for (int i = 0; i < 8; ++i) c.At(i) = 5.0 * i;
  c.EvaluateVelocities(1.0);
  c.EvaluateAccelerations(1.0);
  ASSERT_EQ(c.GetVelocityCount(), 8);
  ASSERT_EQ(c.GetAccelerationCount(), 8);
  for (int i = 0; i < 8; ++i) {
    EXPECT_DOUBLE_EQ(c.GetVelocities()[i], 5.0) << i;
    EXPECT_NEAR(c.GetAccelerations()[i], 0.0, 1e-12) << i;
  }
  c.Append(40.0);
  c.EvaluateVelocities(0.5);
  c.EvaluateAccelerations(0.5);
  ASSERT_EQ(c.GetVelocityCount(), 9);
  ASSERT_EQ(c.GetAccelerationCount(), 9);
  for (int i = 0; i < 9; ++i) {
    EXPECT_DOUBLE_EQ(c.GetVelocities()[i], 10.0) << i;
    EXPECT_NEAR(c.GetAccelerations()[i], 0.0, 1e-12) << i;
  }
}

TEST(Curve, InterpolateGapUsesOuterNeighbourSlopes) {
  // A straight line is refilled exactly: the neighbour slopes are its slope.
  DCURVE_TEMPL line;
  for (int i = 0; i < 12; ++i) line.Append(i == 5 || i == 6 || i == 7 ? 1e10 : 3.0 * i - 4);
  line.InterpolateGap(4, 8);
  for (int i = 0; i < 12; ++i) EXPECT_NEAR(line.At(i), 3.0 * i - 4, 1e-9) << i;

  // Touching the first sample: slope 0 there; the last sample likewise.
  DCURVE_TEMPL c;
  for (double v : {10.0, 0.0, 0.0, 0.0, 0.0, 20.0, 30.0}) c.Append(v);
  c.InterpolateGap(0, 5);
  // Hermite: value 10 -> 20 over 5 samples, slopes 0 and 10.
  auto hermite = [](double s, double p0, double p1, double m0, double m1, double length) {
    const double s2 = s * s, s3 = s2 * s;
    return (2 * s3 - 3 * s2 + 1) * p0 + (s3 - 2 * s2 + s) * length * m0 + (-2 * s3 + 3 * s2) * p1 +
           (s3 - s2) * length * m1;
  };
  for (int t = 1; t < 5; ++t) EXPECT_NEAR(c.At(t), hermite(t / 5.0, 10, 20, 0, 10, 5), 1e-9) << t;
  DCURVE_TEMPL d;
  for (double v : {0.0, 2.0, 5.0, 0.0, 0.0, 1.0}) d.Append(v);
  d.InterpolateGap(2, 5);
  for (int t = 3; t < 5; ++t) EXPECT_NEAR(d.At(t), hermite((t - 2) / 3.0, 5, 1, 3, 0, 3), 1e-9) << t;
  DCURVE_TEMPL e;
  for (double v : {0.0, 2.0, 5.0, 0.0, 0.0, 1.0, 8.0}) e.Append(v);
  e.InterpolateGapFlatEnd(2, 5);
  for (int t = 3; t < 5; ++t) EXPECT_NEAR(e.At(t), hermite((t - 2) / 3.0, 5, 1, 3, 0, 3), 1e-9) << t;
}

TEST(Curve, FilterRefusesCutoffsAtOrAboveHalfTheSampleRate) {
  DCURVE_TEMPL c;
  for (int i = 0; i < 50; ++i) c.Append(std::sin(i * 0.4) * 10);
  const std::vector<double> before = Samples(c);
  EXPECT_EQ(ErrorCode([&] { c.Filter(); }), 4005);  // period and cut-off still 0
  EXPECT_EQ(ErrorCode([&] { c.Filter(0.01, 50.0); }), 4005);
  EXPECT_EQ(ErrorCode([&] { c.FilterPadded(0.01, 80.0, 20, 5); }), 4005);
  EXPECT_EQ(Samples(c), before);
  c.SetPeriod(0.01);
  c.SetCutoffHz(6.0);
  c.FilterPadded(20, 5);
  EXPECT_NE(Samples(c), before);
}

// A group is filtered curve by curve in order, whatever is filtered together:
// the same samples, and on a refusal the same error at the same curve, the
// curves before it filtered and those after it untouched.
TEST(Curve, GroupFiltersAsEachCurveInTurn) {
  struct Case {
    const char* what;
    std::vector<int> lengths;  // of the distinct curves
    std::vector<int> order;    // the group, as indices into them
    double cutoffs[8];
    int nanIn;  // a NaN at sample 7 of this curve; -1 none
    int error;
  };
  const Case cases[] = {
      {"four together, a shorter one, a curve twice", {200, 200, 200, 200, 150, 200},
       {0, 1, 2, 3, 4, 5, 5}, {6, 3, 9, 6, 6, 4, 4}, -1, 0},
      {"lengths that differ within four", {200, 120, 200, 200, 200}, {0, 1, 2, 3, 4},
       {6, 6, 6, 6, 6}, -1, 0},
      {"a NaN in the third", {200, 200, 200, 200, 200, 200}, {0, 1, 2, 3, 4, 5},
       {6, 6, 6, 6, 6, 6}, 2, 4005},
      {"a cut-off too high in the fifth", {200, 200, 200, 200, 200, 200}, {0, 1, 2, 3, 4, 5},
       {6, 6, 6, 6, 60, 6}, -1, 4005},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const size_t n = c.lengths.size();
    std::vector<DCURVE_TEMPL> grouped(n), inTurn(n);
    for (size_t i = 0; i < n; ++i) {
      std::vector<double> v(size_t(c.lengths[i]));
      for (size_t s = 0; s < v.size(); ++s) v[s] = 20.0 * std::sin(0.03 * double(s * (i + 1))) + double(i);
      if (int(i) == c.nanIn) v[7] = std::nan("");
      grouped[i].SetValues(v.data(), int(v.size()));
      inTurn[i].SetValues(v.data(), int(v.size()));
    }
    int expectedError = 0;
    for (size_t g = 0; g < c.order.size() && expectedError == 0; ++g)
      expectedError = ErrorCode(
          [&] { inTurn[size_t(c.order[g])].FilterPadded(0.01, c.cutoffs[g], 20, 5); });
    ASSERT_EQ(expectedError, c.error);
    std::vector<CURVE_TEMPL*> group;
    for (int i : c.order) group.push_back(&grouped[size_t(i)]);
    EXPECT_EQ(ErrorCode([&] {
                CURVE_TEMPL::FilterPaddedGroup(group.data(), int(group.size()), 0.01, c.cutoffs,
                                               20, 5);
              }),
              c.error);
    for (size_t i = 0; i < n; ++i) {
      const std::vector<double> a = Samples(grouped[i]), b = Samples(inTurn[i]);
      EXPECT_EQ(0, std::memcmp(a.data(), b.data(), a.size() * sizeof(double))) << "curve " << i;
    }
  }
}

// Sized for overwriting: the count grows as SetValue grows it, the samples
// held stay, and nothing shrinks.
TEST(Curve, SizedForOverwriteKeepsTheSamplesHeld) {
  DCURVE_TEMPL c;
  c.SetValue(2.5, 2);
  c.SetCountForOverwrite(2000);
  EXPECT_EQ(c.GetCount(), 2000);
  EXPECT_EQ(c.GetCapacity(), 2048);
  EXPECT_EQ(c.At(2), 2.5);
  c.SetCountForOverwrite(10);
  EXPECT_EQ(c.GetCount(), 2000);
  EXPECT_EQ(ErrorCode([&] { c.SetCountForOverwrite(-1); }), 4004);
  // Growing by SetValue still gives 0.0 to the samples skipped, within the
  // capacity and past it.
  c.SetLength(3);
  c.SetValue(1.0, 6);
  c.SetValue(3.0, 3000);
  EXPECT_EQ(Samples(c)[4], 0.0);
  EXPECT_EQ(c.At(2999), 0.0);
  EXPECT_EQ(c.At(2048), 0.0);
}

TEST(Curve, ResampleGivesAFinerCopy) {
  DCURVE_TEMPL source(LABEL("src", 0), 3);
  source.At(0) = 1.0;
  source.At(1) = 5.0;
  source.At(2) = 2.0;
  source.SetPeriod(0.02);
  DCURVE_TEMPL fine(LABEL("fine", 1), 0);
  fine.SetCutoffHz(7.0);
  fine.Resample(source, 4);
  EXPECT_EQ(fine.GetCount(), 9);
  EXPECT_EQ(fine.GetCapacity(), 9);
  EXPECT_DOUBLE_EQ(fine.GetPeriod(), 0.005);
  EXPECT_STREQ(fine.GetName().GetText(), "fine");
  EXPECT_EQ(fine.GetCutoffHz(), 7.0);
  EXPECT_NEAR(fine.At(0), 1.0, 1e-14);
  EXPECT_NEAR(fine.At(4), 5.0, 1e-14);
  EXPECT_NEAR(fine.At(8), 2.0, 1e-14);

  fine.Resample(fine, 2);  // from itself
  EXPECT_EQ(fine.GetCount(), 17);
  EXPECT_NEAR(fine.At(16), 2.0, 1e-14);

  DCURVE_TEMPL one;
  one.Append(-3.25);
  DCURVE_TEMPL out;
  out.Resample(one, 10);
  ASSERT_EQ(out.GetCount(), 1);
  EXPECT_EQ(out.At(0), -3.25);
  DCURVE_TEMPL empty;
  out.Resample(empty, 2);
  EXPECT_EQ(out.GetCount(), 1);
}

TEST(GapCurve, FillGapsCases) {
  struct Case {
    const char* what;
    std::vector<double> values;  // NaN = gap
    std::vector<double> filled;
  };
  // Cubic across 2..6 with sample 7 valid: Hermite from 2 (slope 2 - 1) to 6 (slope 0).
  auto h = [](double s) {
    const double s2 = s * s, s3 = s2 * s;
    return (2 * s3 - 3 * s2 + 1) * 2 + (s3 - 2 * s2 + s) * 4 * 1 + (-2 * s3 + 3 * s2) * 6;
  };
  // The line v(i) = i over n samples, with gaps; filling gives the line back
  // (a Hermite cubic with the line's slopes is the line).
  auto line = [](int n, std::vector<int> gaps) {
    std::vector<double> v(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) v[size_t(i)] = i;
    for (int g : gaps) v[size_t(g)] = kGap;
    return v;
  };
  const Case cases[] = {
      {"runs past the first eight samples", line(20, {9, 10, 17}), line(20, {})},
      {"runs starting at multiples of eight", line(26, {8, 16, 17, 18, 24}), line(26, {})},
      {"lines continued at both ends", {kGap, kGap, 2, 4, kGap}, {-2, 0, 2, 4, 6}},
      {"single valid sample spreads", {kGap, 5, kGap}, {5, 5, 5}},
      {"ends beside a gap take the end value", {kGap, 3, kGap, 9, kGap}, {3, 3, 6, 9, 9}},
      {"cubic when the run's outer neighbour is valid",
       {0, 1, 2, kGap, kGap, kGap, 6, 6, 6, 6},
       {0, 1, 2, h(0.25), h(0.5), h(0.75), 6, 6, 6, 6}},
      {"straight line when it is a gap",
       {0, 1, 2, kGap, kGap, kGap, 6, kGap, 6},
       {0, 1, 2, 3, 4, 5, 6, 6, 6}},
      {"no valid sample: unchanged", {kGap, kGap}, {kGap, kGap}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GAP_CURVE curve;
    Fill(curve, c.values);
    curve.FillGaps();
    ASSERT_EQ(curve.GetCount(), int(c.filled.size()));
    for (int i = 0; i < curve.GetCount(); ++i) {
      if (std::isnan(c.filled[i]))
        EXPECT_TRUE(std::isnan(curve.At(i))) << i;
      else
        EXPECT_NEAR(curve.At(i), c.filled[i], 1e-12) << i;
      EXPECT_EQ(curve.IsGap(i), bool(std::isnan(c.values[i]))) << i;  // flags stay
    }
  }
}

// The largest valid sample is searched from the smallest positive double,
// DBL_MIN: the parameters it is taken of are lengths, and a parameter whose
// every frame was missing gets that tiny length, not -DBL_MAX. The smallest
// is searched from DBL_MAX.
TEST(GapCurve, StatisticsOfValidSamples) {
  GAP_CURVE c;
  Fill(c, {kGap, -3, 10 * kGap, -1, kGap});
  EXPECT_EQ(c.MaxValid(), DBL_MIN);
  EXPECT_EQ(c.MinValid(), -3.0);
  EXPECT_EQ(c.MeanValid(), -2.0);
  EXPECT_EQ(c.FirstValid(), -3.0);

  GAP_CURVE none;
  Fill(none, {kGap, kGap});
  EXPECT_EQ(none.MeanValid(), 0.0);
  EXPECT_EQ(none.MaxValid(), 2.2250738585072014e-308);
  EXPECT_EQ(none.MinValid(), DBL_MAX);
  EXPECT_EQ(none.FirstValid(), 0.0);

  const struct {
    std::vector<double> values;
    double max;
  } kMaxima[] = {{{kGap, 2, 5, kGap}, 5.0}, {{-4, 0.5, kGap}, 0.5}, {{-4, 0.0}, DBL_MIN}};
  for (const auto& m : kMaxima) {
    GAP_CURVE curve;
    Fill(curve, m.values);
    EXPECT_EQ(curve.MaxValid(), m.max) << m.values.size() << " samples";
  }
  PARAMETER_CURVE negative;
  Fill(negative, {-2, kGap, -7});
  negative.SetParameter(1, LABEL("NeckLengthPAR", 0), 0.0, 0);
  EXPECT_EQ(negative.ComputeStatistic(), DBL_MIN);

  PARAMETER_CURVE p;
  Fill(p, {kGap, 4, 2, 9, kGap});
  p.SetParameter(7, LABEL("ArmLengthPAR", 0), 123.0, 0);
  EXPECT_EQ(p.ComputeStatistic(), 123.0);  // unknown kind keeps the value
  const double expected[4] = {5.0, 9.0, 2.0, 4.0};
  for (int kind = 0; kind < 4; ++kind) {
    p.SetParameter(kind, LABEL("ArmLengthPAR", 0), 0.0, 0);
    EXPECT_EQ(p.ComputeStatistic(), expected[kind]) << kind;
    EXPECT_EQ(p.GetParameterValue(), expected[kind]);
  }
  EXPECT_STREQ(p.GetParameterName().GetText(), "ArmLengthPAR");
}

TEST(GapCurve, FlagsFollowGrowthAndResampling) {
  GAP_CURVE c;
  Fill(c, {kGap, kGap, 1, 2});
  EXPECT_EQ(ErrorCode([&] { c.SetGap(true, 4); }), 4002);
  EXPECT_EQ(ErrorCode([&] { c.SetGap(true, -1); }), 4002);
  c.Grow();
  EXPECT_EQ(c.GetCapacity(), 4 + 1024);
  EXPECT_TRUE(c.IsGap(0));
  EXPECT_TRUE(c.IsGap(1));
  c.SetValue(7.0, 1000);
  EXPECT_FALSE(c.IsGap(1000));
  c.SetGap(true, 1000);
  EXPECT_TRUE(c.IsGap(1000));
  c.SetValue(8.0, 2100);  // grows again, keeps the flags
  EXPECT_TRUE(c.IsGap(1000));
  EXPECT_FALSE(c.IsGap(2100));

  GAP_CURVE fine;
  Fill(fine, {kGap, 3});
  DCURVE_TEMPL source;
  for (double v : {1.0, 2.0, 4.0}) source.Append(v);
  fine.Resample(source, 3);
  EXPECT_EQ(fine.GetCount(), 7);
  for (int i = 0; i < 7; ++i) EXPECT_FALSE(fine.IsGap(i));
  c.ClearGaps();
  EXPECT_FALSE(c.IsGap(0));
}
