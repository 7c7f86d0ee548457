// Tests of the zero-phase Butterworth low-pass and its padded variant.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "core/num.h"
#include "core/num_p.h"
#include "core/tests/golden_file.h"

TEST(Butterworth, CoefficientsAreThoseOfTheDigitalButterworthDesign) {
  const GoldenValues golden = ReadGoldenFile("butterworth_coefficients.txt");
  ASSERT_EQ(golden.at("case").size(), 5u);
  for (const std::vector<double>& c : golden.at("case")) {
    SCOPED_TRACE(c[1]);
    const BUTTERWORTH_COEFFICIENTS k = NumButterworthDesign(c[0], c[1]);
    EXPECT_NEAR(k.g, c[2], 1e-14);
    EXPECT_NEAR(3 * k.g, c[3], 1e-14);
    EXPECT_NEAR(3 * k.g, c[4], 1e-14);
    EXPECT_NEAR(k.g, c[5], 1e-14);
    EXPECT_NEAR(k.a1, c[6], 1e-13);
    EXPECT_NEAR(k.a2, c[7], 1e-13);
    EXPECT_NEAR(k.a3, c[8], 1e-13);
  }
}

// Reference: scipy lfilter/lfiltic on the cubic-extended signal, forward and
// reversed, then the end blending (tools/gen_numerics_golden.py).
TEST(Butterworth, MatchesTheIndependentZeroPhaseReference) {
  const GoldenValues golden = ReadGoldenFile("butterworth_filter.txt");
  for (const char* tag : {"a", "b", "c"}) {
    SCOPED_TRACE(tag);
    const std::string suffix = std::string("_") + tag;
    std::vector<double> values = golden.at("input" + suffix)[0];
    const std::vector<double>& expected = golden.at("output" + suffix)[0];
    ASSERT_EQ(values.size(), 300u);
    const double period = golden.at("period" + suffix)[0][0];
    const double cutoff = golden.at("cutoff" + suffix)[0][0];
    ASSERT_TRUE(NumButterworthLowPass(values.data(), int(values.size()), period, cutoff));
    for (size_t i = 0; i < values.size(); ++i) ASSERT_TRUE(NearScaled(expected[i], values[i], 1e-9)) << i;
    EXPECT_EQ(values.front(), golden.at("input" + suffix)[0].front());  // blended ends are exact
    EXPECT_EQ(values.back(), golden.at("input" + suffix)[0].back());
  }
}

TEST(Butterworth, GainAtTheCutoffIsOneHalf) {
  const double period = 1.0 / 240, cutoff = 6.0;
  const int n = 4800;
  std::vector<double> values(n);
  for (int i = 0; i < n; ++i) values[i] = std::sin(2 * std::numbers::pi * cutoff * i * period);
  ASSERT_TRUE(NumButterworthLowPass(values.data(), n, period, cutoff));
  const auto middle = std::minmax_element(values.begin() + 2000, values.begin() + 2800);
  EXPECT_NEAR(*middle.second, 0.5, 1e-3);
  EXPECT_NEAR(*middle.first, -0.5, 1e-3);
  // No phase shift: the peaks stay where the input's are (sin = 1 every 40 samples, from 10).
  EXPECT_NEAR(values[2410], 0.5, 1e-3);
}

TEST(Butterworth, ConstantsPassAndShortSignalsAreLeftAlone) {
  std::vector<double> constant(50, 812.25);
  ASSERT_TRUE(NumButterworthLowPass(constant.data(), 50, 0.01, 6.0));
  for (double v : constant) EXPECT_NEAR(v, 812.25, 1e-9);

  double three[3] = {1, 10, -4};
  EXPECT_TRUE(NumButterworthLowPass(three, 3, 0.01, 6.0));
  EXPECT_EQ(three[1], 10);
  double four[4] = {1, 10, -4, 2};
  EXPECT_TRUE(NumButterworthLowPass(four, 4, 0.01, 6.0));
  EXPECT_NE(four[0], 1);  // W = 16.7 > n: ran without blending
}

// T = 1/240 s, fc = 6 Hz: W = 40 samples. Blending (ends kept exactly) needs n > W.
TEST(Butterworth, BlendsTheEndsOnlyWhenLongerThanOneCutoffPeriod) {
  for (int n : {40, 41}) {
    SCOPED_TRACE(n);
    std::vector<double> input(n);
    for (int i = 0; i < n; ++i) input[i] = (i % 7) * 3.0 + 0.01 * i * i;
    std::vector<double> values = input;
    ASSERT_TRUE(NumButterworthLowPass(values.data(), n, 1.0 / 240, 6.0));
    EXPECT_EQ(values[0] == input[0], n > 40);
    EXPECT_EQ(values[n - 1] == input[n - 1], n > 40);
    EXPECT_NE(values[1], input[1]);
  }
}

TEST(Butterworth, OutOfRangeCutoffsLeaveTheValuesUnchanged) {
  struct Case {
    double period, cutoff;
  };
  const Case cases[] = {{0.01, 50.0},  {0.01, 60.0}, {0.01, 0.0},      {0.0, 6.0},
                        {-0.01, -6.0}, {0.01, -6.0}, {0.01, std::nan("")}, {INFINITY, 6.0}};
  std::vector<double> input(64);
  for (int i = 0; i < 64; ++i) input[i] = std::sin(i * 0.3) * 100.0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.period << " " << c.cutoff);
    std::vector<double> values = input;
    EXPECT_FALSE(NumButterworthLowPass(values.data(), 64, c.period, c.cutoff));
    EXPECT_EQ(values, input);
    EXPECT_FALSE(NumFilterPadded(values.data(), 64, c.period, c.cutoff, 20, 5));
    EXPECT_EQ(values, input);
  }
  std::vector<double> values = input;
  EXPECT_TRUE(NumButterworthLowPass(values.data(), 64, 0.01, 49.0));  // just inside: runs
  EXPECT_NE(values, input);
}

// One sample that is not a number would spread over the whole curve.
TEST(Butterworth, NonFiniteSamplesRefuseTheCallAndLeaveTheValues) {
  struct Case {
    int n, at;
    double bad;
  };
  const Case cases[] = {{64, 0, std::nan("")},  {64, 31, std::nan("")}, {64, 63, INFINITY},
                        {64, 10, -INFINITY},    {3, 1, std::nan("")},   {1, 0, INFINITY}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.n << " samples, " << c.bad << " at " << c.at);
    std::vector<double> input(size_t(c.n));
    for (int i = 0; i < c.n; ++i) input[size_t(i)] = std::sin(i * 0.3) * 100.0;
    input[size_t(c.at)] = c.bad;
    std::vector<double> values = input;
    EXPECT_FALSE(NumButterworthLowPass(values.data(), c.n, 0.01, 6.0));
    EXPECT_EQ(0, std::memcmp(values.data(), input.data(), input.size() * sizeof(double)));
    EXPECT_FALSE(NumFilterPadded(values.data(), c.n, 0.01, 6.0, 20, 5));
    EXPECT_EQ(0, std::memcmp(values.data(), input.data(), input.size() * sizeof(double)));
  }
}

TEST(Butterworth, PaddedFilterRunsOnTheExtendedCopy) {
  // The blended ends (20 samples at 100 Hz and 5 Hz) fall in the padding, in
  // the values, across both, or overlap each other.
  struct Case {
    int n, padStart, padEnd;
  };
  const Case cases[] = {{100, 20, 5}, {100, 0, 0}, {40, 3, 30}, {10, 20, 5}, {2, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.n << " values, pads " << c.padStart << " and " << c.padEnd);
    std::vector<double> values(static_cast<size_t>(c.n));
    for (int i = 0; i < c.n; ++i) values[size_t(i)] = 40.0 * std::sin(i * 0.11) + i;
    std::vector<double> buffer(static_cast<size_t>(c.padStart), values.front());
    buffer.insert(buffer.end(), values.begin(), values.end());
    buffer.insert(buffer.end(), size_t(c.padEnd), values.back());
    ASSERT_TRUE(NumButterworthLowPass(buffer.data(), int(buffer.size()), 0.01, 5.0));
    ASSERT_TRUE(NumFilterPadded(values.data(), c.n, 0.01, 5.0, c.padStart, c.padEnd));
    for (int i = 0; i < c.n; ++i) EXPECT_EQ(values[size_t(i)], buffer[size_t(c.padStart + i)]) << i;
  }

  double one = 7.0;
  EXPECT_TRUE(NumFilterPadded(&one, 1, 0.01, 5.0, 1, 1));  // 3 values: left alone
  EXPECT_EQ(one, 7.0);
  EXPECT_TRUE(NumFilterPadded(nullptr, 0, 0.01, 5.0, 20, 5));
}

// Two curves filtered together end bit for bit as each filtered alone, each
// with its own cut-off; wherever either alone would not be filtered to the
// end, the pair refuses and leaves both as they were.
TEST(Butterworth, PairsFilterAsEachCurveAlone) {
  struct Case {
    const char* what;
    int n, padStart, padEnd;
    double cutoffA, cutoffB;
    int badAt;  // a NaN in the second curve at this sample; -1 none
    bool together;
  };
  const Case cases[] = {
      {"one cut-off", 300, 20, 5, 6.0, 6.0, -1, true},
      {"two cut-offs, blends wider than the pads", 300, 20, 5, 6.0, 2.5, -1, true},
      {"no padding", 80, 0, 0, 12.0, 7.0, -1, true},
      {"shorter than the blend", 12, 20, 5, 3.0, 6.0, -1, true},
      {"a NaN in the second curve", 300, 20, 5, 6.0, 6.0, 150, false},
      {"the second cut-off too high", 300, 20, 5, 6.0, 60.0, -1, false},
      {"too short to filter", 1, 1, 1, 6.0, 6.0, -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<double> a(size_t(c.n)), b(size_t(c.n));
    for (int i = 0; i < c.n; ++i) {
      a[size_t(i)] = 40.0 * std::sin(i * 0.11) + i;
      b[size_t(i)] = 25.0 * std::cos(i * 0.07) - 0.5 * i;
    }
    if (c.badAt >= 0) b[size_t(c.badAt)] = std::nan("");
    std::vector<double> aloneA = a, aloneB = b;
    const bool okA = NumFilterPadded(aloneA.data(), c.n, 0.01, c.cutoffA, c.padStart, c.padEnd);
    const bool okB = NumFilterPadded(aloneB.data(), c.n, 0.01, c.cutoffB, c.padStart, c.padEnd);
    std::vector<double> pairA = a, pairB = b;
    double* const values[2] = {pairA.data(), pairB.data()};
    const double cutoffs[2] = {c.cutoffA, c.cutoffB};
    ASSERT_EQ(NumFilterPaddedPair(values, c.n, 0.01, cutoffs, c.padStart, c.padEnd), c.together);
    if (c.together) {
      EXPECT_TRUE(okA && okB);
      EXPECT_EQ(0, std::memcmp(pairA.data(), aloneA.data(), a.size() * sizeof(double)));
      EXPECT_EQ(0, std::memcmp(pairB.data(), aloneB.data(), b.size() * sizeof(double)));
    } else {
      EXPECT_EQ(0, std::memcmp(pairA.data(), a.data(), a.size() * sizeof(double)));
      EXPECT_EQ(0, std::memcmp(pairB.data(), b.data(), b.size() * sizeof(double)));
    }
  }
}

// Four curves filtered together end bit for bit as each filtered alone, each
// with its own cut-off; wherever any alone would not be filtered to the end,
// the call refuses and leaves all four as they were.
TEST(Butterworth, FourCurvesFilterAsEachCurveAlone) {
  struct Case {
    const char* what;
    int n, padStart, padEnd;
    double cutoffs[4];
    int bad;  // the curve holding a NaN at sample n / 2; -1 none
    bool together;
  };
  const Case cases[] = {
      {"four cut-offs, blends wider than the pads", 300, 20, 5, {6.0, 2.5, 10.0, 7.0}, -1, true},
      {"no padding", 80, 0, 0, {12.0, 7.0, 7.0, 3.0}, -1, true},
      {"a NaN in the third curve", 300, 20, 5, {6.0, 6.0, 6.0, 6.0}, 2, false},
      {"the fourth cut-off too high", 300, 20, 5, {6.0, 6.0, 6.0, 60.0}, -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<double> input[4], alone[4], together[4];
    for (int l = 0; l < 4; ++l) {
      for (int i = 0; i < c.n; ++i) input[l].push_back(30.0 * std::sin(i * 0.05 * (l + 1)) + l * i);
      if (l == c.bad) input[l][size_t(c.n / 2)] = std::nan("");
      alone[l] = together[l] = input[l];
      NumFilterPadded(alone[l].data(), c.n, 0.01, c.cutoffs[l], c.padStart, c.padEnd);
    }
    double* const values[4] = {together[0].data(), together[1].data(), together[2].data(),
                               together[3].data()};
    ASSERT_EQ(NumFilterPaddedFour(values, c.n, 0.01, c.cutoffs, c.padStart, c.padEnd), c.together);
    for (int l = 0; l < 4; ++l) {
      const std::vector<double>& expected = c.together ? alone[l] : input[l];
      EXPECT_EQ(0, std::memcmp(together[l].data(), expected.data(), expected.size() * sizeof(double)))
          << "curve " << l;
    }
  }
}
