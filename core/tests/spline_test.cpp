// Tests of CUBIC_SPLINE and of the B-spline resampling against scipy's CubicSpline.
#include <gtest/gtest.h>

#include <vector>

#include "core/cubic_spline.h"
#include "core/num.h"
#include "core/tests/golden_file.h"

// Compares CUBIC_SPLINE and NumBSplineResample with reference values from golden files, then with
// small cases that can be worked out by hand. Each golden entry is looked up by a key, and its
// first row holds the numbers. The spline tests cover end conditions, the straight-line mode, and
// too few points; the resampling tests cover output count, passing through the samples, and
// independence from the time unit.
TEST(CubicSpline, MatchesScipyForClampedFlatAndNaturalEnds) {
  const GoldenValues golden = ReadGoldenFile("cubic_spline.txt");
  const std::vector<double>& x = golden.at("x")[0];
  const std::vector<double>& y = golden.at("y")[0];
  const std::vector<double>& at = golden.at("at")[0];  // reaches beyond both ends, and every knot
  const std::vector<double>& slopes = golden.at("slopes_clamped")[0];
  struct Case {
    const char* key;
    double slope0, slopeN;
  };
  // An end slope of 1e30 is not used as a slope but selects the natural end, where the second
  // derivative is zero.
  const Case cases[] = {{"clamped", slopes[0], slopes[1]}, {"flat", 0.0, 0.0}, {"natural", 1e30, 1e30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // One count serves both arrays, so y needs at least as many values as x.
    const CUBIC_SPLINE spline(int(x.size()), x.data(), y.data(), c.slope0, c.slopeN, 1);
    const std::vector<double>& expected = golden.at(c.key)[0];
    for (size_t i = 0; i < at.size(); ++i)
      EXPECT_TRUE(NearScaled(expected[i], spline.Evaluate(at[i]), 1e-12)) << "at " << at[i];
  }
}

TEST(CubicSpline, SmallCasesAndModes) {
  const double x[3] = {0, 1, 2}, y[3] = {0, 1, 0};
  const CUBIC_SPLINE clamped(3, x, y, 0.0, 0.0, 1);
  // On the first interval the curve is 3t^2 - 2t^3, whose second derivative 6 - 12t runs from 6 to
  // -6; the second interval mirrors it.
  EXPECT_NEAR(clamped.GetSecondDerivatives()[0], 6, 1e-14);
  EXPECT_NEAR(clamped.GetSecondDerivatives()[1], -6, 1e-14);
  EXPECT_NEAR(clamped.GetSecondDerivatives()[2], 6, 1e-14);
  EXPECT_NEAR(clamped.Evaluate(0.25), 0.15625, 1e-15);  // 3t^2 - 2t^3
  EXPECT_NEAR(clamped.Evaluate(0.5), 0.5, 1e-15);
  EXPECT_EQ(clamped.Evaluate(2.0), 0.0);  // last knot through the last interval

  // A last argument of 0 joins the points with straight lines: halfway down from 1 to 0 gives 0.5
  // at 1.5.
  const CUBIC_SPLINE broken(3, x, y, 0.0, 0.0, 0);
  EXPECT_DOUBLE_EQ(broken.Evaluate(0.25), 0.25);
  EXPECT_DOUBLE_EQ(broken.Evaluate(1.5), 0.5);

  const CUBIC_SPLINE natural(3, x, y, 1e30, 1e30, 1);
  EXPECT_EQ(natural.GetSecondDerivatives()[0], 0.0);
  EXPECT_EQ(natural.GetSecondDerivatives()[2], 0.0);
  const CUBIC_SPLINE notNatural(3, x, y, 9.9e29, 9.9e29, 1);  // taken as a slope
  EXPECT_NE(notNatural.GetSecondDerivatives()[0], 0.0);

  const double one = 4.5;
  // A single point is held as two knots, which gives a constant at any position.
  const CUBIC_SPLINE single(1, &x[1], &one, 0.0, 0.0, 1);
  EXPECT_EQ(single.GetKnotCount(), 2);
  for (double at : {-3.0, 1.0, 1.7, 20.0}) EXPECT_EQ(single.Evaluate(at), 4.5);
  // With a count of 0, null arrays are accepted and the spline is zero everywhere.
  const CUBIC_SPLINE none(0, nullptr, nullptr, 0.0, 0.0, 1);
  for (double at : {-3.0, 0.5, 20.0}) EXPECT_EQ(none.Evaluate(at), 0.0);
}

TEST(CubicSpline, EvaluateStepsPicksTheSameIntervalsAsEvaluate) {
  const double x[5] = {0, 1, 2, 4, 7}, y[5] = {3, -1, 2, 2, 5};
  const CUBIC_SPLINE spline(5, x, y, 0.0, 0.0, 1);
  double out[21];
  // The 21 positions run from -1.5 to 8.5 and land on every knot. Multiples of 0.5 are exact in
  // binary, so both ways of reaching a position agree and the results can be compared for
  // equality.
  spline.EvaluateSteps(-1.5, 0.5, 21, out);  // before, on, between and after the knots
  for (int i = 0; i < 21; ++i) EXPECT_EQ(out[i], spline.Evaluate(-1.5 + i * 0.5)) << i;
}

TEST(BSplineResample, MatchesTheClampedCubicSplineThroughTheSamples) {
  const GoldenValues golden = ReadGoldenFile("bspline_resample.txt");
  for (const char* tag : {"uniform", "uneven", "three"}) {
    SCOPED_TRACE(tag);
    const std::string suffix = std::string("_") + tag;
    const std::vector<double>& t = golden.at("t" + suffix)[0];
    const std::vector<double>& y = golden.at("y" + suffix)[0];
    const int factor = int(golden.at("factor" + suffix)[0][0]);
    const std::vector<double>& expected = golden.at("out" + suffix)[0];
    const int intervals = int(t.size()) - 1;
    // Each interval yields factor values and the last sample adds one: 4 intervals by 3 give 13.
    // The caller must provide that room.
    std::vector<double> out(intervals * factor + 1, -1.0);
    int count = 0;
    NumBSplineResample(t.data(), y.data(), intervals, factor, out.data(), &count);
    ASSERT_EQ(count, intervals * factor + 1);
    ASSERT_EQ(expected.size(), out.size());
    for (int i = 0; i < count; ++i) EXPECT_TRUE(NearScaled(expected[i], out[i], 1e-12)) << i;
    // Sample m comes out at index m * factor, so the curve must pass through the samples
    // themselves.
    for (int m = 0; m <= intervals; ++m) EXPECT_TRUE(NearScaled(y[m], out[m * factor], 1e-12)) << m;
  }
}

TEST(BSplineResample, StraightLineOneSampleAndSpacing) {
  const double t2[2] = {0, 1}, y2[2] = {3, 7};
  double out[6];
  int count = 0;
  NumBSplineResample(t2, y2, 1, 5, out, &count);
  ASSERT_EQ(count, 6);
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(out[i], 3 + 4 * i / 5.0, 1e-14);

  const double t1 = 0, y1 = 42;
  // Zero intervals means one sample, which is copied out once whatever the factor.
  NumBSplineResample(&t1, &y1, 0, 4, out, &count);
  ASSERT_EQ(count, 1);
  EXPECT_EQ(out[0], 42);

  // Overwrites the 42 left by the call before, so that a stray write would show.
  out[0] = -1;
  NumBSplineResample(t2, y2, 1, 0, out, &count);  // no factor: nothing written
  EXPECT_EQ(count, 0);
  EXPECT_EQ(out[0], -1);

  // Uniform sample times: the result does not depend on the spacing.
  const double y[5] = {1, 4, -2, 0.5, 3};
  double tUnit[5], tPeriod[5];
  for (int i = 0; i < 5; ++i) {
    tUnit[i] = i;
    tPeriod[i] = i * 0.004;
  }
  double a[13], b[13];
  int na = 0, nb = 0;
  NumBSplineResample(tUnit, y, 4, 3, a, &na);
  NumBSplineResample(tPeriod, y, 4, 3, b, &nb);
  ASSERT_EQ(na, 13);
  ASSERT_EQ(nb, 13);
  // A tolerance is needed here because multiples of 0.004 are rounded, unlike the whole-number
  // times.
  for (int i = 0; i < 13; ++i) EXPECT_NEAR(a[i], b[i], 1e-12);
}
