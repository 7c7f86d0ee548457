// The XY plot's window-free maths: number texts, steps, ticks, extents, points, cursor and layout.
#include "soccerapp/plots/XYWaveData.h"

#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Checks the plot state without a window. The static text, step and tick functions are run over
// tables of cases; the fixture tests then feed small curves through the setters and read back
// extents, points, ticks and cursor. Where a result passes through floating-point arithmetic that
// may round, several checks allow a tolerance, while logical points and texts are compared
// exactly. The expected numbers depend on truncation in the mapping and on rounding to four digits
// in the texts, so a change to either shows up here.
TEST(XYWaveFormatEng, WritesFourDigitsWithPrefix) {
  struct Case {
    double value;
    const char* text;
  };
  // Includes values that change their prefix by rounding: 999.96 becomes 1.000e+03 and so " 1K",
  // and 9.99996e14 rounds out of the prefix range.
  const Case kCases[] = {
      {1.5, " 1.5"},         {1000.0, " 1K"},       {0.5, " 500m"},          {-0.02, "-20m"},
      {123.4, " 123.4"},     {0.0, "0"},            {-0.0, "0"},             {1e-12, " 1p"},
      {2.5e-9, " 2.5n"},     {4.2e-6, " 4.2u"},     {12e6, " 12M"},          {999.96, " 1K"},
      {100.0, " 100"},       {-123456.0, "-123.5K"}, {9.9e14, " 990T"},      {1e15, " 1.000e+15"},
      {-2.5e20, "-2.500e+20"}, {1e-13, " 1.000e-13"}, {-3e-15, "-3.000e-15"},
      {9.99996e14, " 1.000e+15"},
  };
  for (const Case& c : kCases) {
    // Names the failing value, since all cases share the same expectation line.
    SCOPED_TRACE(c.value);
    EXPECT_EQ(CXYWaveData::FormatEng(c.value), c.text);
  }
}

// Labels and legend values carry their unit after the prefix, so that
// "905m" is not read as metres; a value below the zero threshold is "0".
TEST(XYWaveFormatValue, WritesThePrefixBeforeTheUnit) {
  struct Case {
    double value;
    const char* unit;
    double zeroBelow;
    const char* text;
  };
  // Covers both ways of writing a unit. 2.847e-5 m/s takes a prefix: its point position -4 gives k
  // = 7, hence micro with two digits before the point. 1523.4 mm is written plainly and loses its
  // fifth digit.
  const Case kCases[] = {
      {0.905, "s", 0.0, " 905 ms"},
      {2.847e-5, "m/s", 0.0, " 28.47 \u00b5m/s"},
      {-1.5, "s", 0.0, "-1.5 s"},
      {1500.0, "m", 0.0, " 1.5 km"},
      {3.0, "m/s\u00b2", 0.0, " 3 m/s\u00b2"},
      {1523.4, "mm", 0.0, " 1523 mm"},
      {0.028471, "\u00ba", 0.0, " 0.02847 \u00ba"},
      {12.5, "Km/h", 0.0, " 12.5 Km/h"},
      {-250000.0, "\u00ba/s", 0.0, "-250000 \u00ba/s"},
      {0.5, "", 0.0, " 500m"},
      // Zero to the plot's precision.
      {0.0, "m/s", 0.0, "0"},
      {4.55e-14, "m/s", 6e-4, "0"},
      {-1.59e-15, "m/s", 6e-4, "0"},
      {7e-4, "m/s", 6e-4, " 700 \u00b5m/s"},
      {4.55e-14, "", 6e-4, "0"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.value << " " << c.unit);
    EXPECT_EQ(CXYWaveData::FormatValue(c.value, c.unit, c.zeroBelow), c.text);
  }
}

TEST(XYWaveNiceStep, KeepsOneTwoFourOrFive) {
  struct Case {
    double span;
    double step;
  };
  // The first column is a span, divided by 6 below as SetAxisRange does. 48 gives 8, lowered to 5;
  // 18 gives 3, lowered to 2; 59.9994 gives 9.9999, which rounds up to 10.
  const Case kCases[] = {
      {6.0, 1.0}, {18.0, 2.0}, {48.0, 5.0}, {24.0, 4.0}, {2.0, 0.2}, {0.06, 0.01},
      {59.9994, 10.0}, {6000.0, 1000.0}, {0.0, 0.0}, {-6.0, 0.0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.span);
    // The step comes from a power of ten, which may be inexact for negative exponents, so a few
    // units in the last place are allowed.
    EXPECT_DOUBLE_EQ(CXYWaveData::NiceStep(c.span / 6.0), c.step);
  }
}

TEST(XYWaveTicks, LinesStrictlyInsideTheRange) {
  struct Case {
    double min, max, step;
    int first, last;
  };
  const Case kCases[] = {
      {-1.0, 1.0, 0.2, -4, 4},   // a border on a multiple has no line
      {0.0, 6.0, 1.0, 1, 5},     // nor at zero
      {0.5, 6.5, 1.0, 1, 6},     // positive start: the first multiple above
      {-6.5, -0.5, 1.0, -6, -1}, // negative end: the last multiple below
      {-2.5, 3.5, 1.0, -2, 3},
      {1.0, 2.0, 0.0, 1, 0},     // no step, no lines
      {0.0, 1e300, 1e-300, 1, 0},  // unbounded: no lines rather than a loop
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.min << " .. " << c.max);
    // 99 is no expected result, so the cases without lines also prove that the function writes
    // both outputs.
    int first = 99;
    int last = 99;
    CXYWaveData::CalcTickRange(c.min, c.max, c.step, &first, &last);
    EXPECT_EQ(first, c.first);
    EXPECT_EQ(last, c.last);
  }
}

// Two curves of four samples at x = 0, 1, 2, 3.
class XYWaveDataTest : public testing::Test {
 protected:
  // Both curves keep the zeros and the hidden flag that SetSize gave them; each test supplies the
  // y values it needs.
  void SetUp() override {
    ASSERT_EQ(m_data.SetSize(2, 4), kPlotOk);
    const double x[4] = {0.0, 1.0, 2.0, 3.0};
    ASSERT_EQ(m_data.SetXData(x), kPlotOk);
  }
  // The same numbers as the x axis; tests also pass them as y where the values do not matter.
  static const double* x() {
    static const double kX[4] = {0.0, 1.0, 2.0, 3.0};
    return kX;
  }
  CXYWaveData m_data;
};

TEST_F(XYWaveDataTest, NewDataIsHiddenNamedAndDefaultPens) {
  EXPECT_EQ(m_data.GetName(0), "Function 1");
  EXPECT_EQ(m_data.GetName(1), "Function 2");
  EXPECT_FALSE(m_data.IsVisible(0));
  EXPECT_EQ(m_data.GetCursorIndex(), -1);
  EXPECT_EQ(m_data.GetPens()[1], (PLOT_PEN{kPlotPenSolid, 0, PlotRgb(255, 255, 0)}));
  // Seventeen curves are one more than the default pens, so index 16 wraps round to the first
  // colour.
  CXYWaveData many;
  ASSERT_EQ(many.SetSize(17, 1), kPlotOk);
  EXPECT_EQ(many.GetPens()[16].colour, PlotRgb(0, 255, 0));
  EXPECT_EQ(many.SetSize(0, 5), kPlotInvalidArgument);
  EXPECT_EQ(many.SetSize(3, 0), kPlotInvalidArgument);
  // The two refused calls above must not have cleared the existing curves.
  EXPECT_EQ(many.GetCurveCount(), 17);
  // Index 2 is the first one past the two curves.
  EXPECT_EQ(m_data.SetCurveData(2, x(), "c", true), kPlotInvalidArgument);
  EXPECT_EQ(m_data.SetCurveData(-1, x(), "c", true), kPlotInvalidArgument);
}

TEST_F(XYWaveDataTest, NoVisibleCurveGivesMinusOneToOne) {
  const double y[4] = {5.0, 6.0, 7.0, 8.0};
  m_data.SetCurveData(0, y, "a", false);
  // This points at the object's own array, so it would follow later changes to the data.
  const double* e = m_data.GetExtents();
  EXPECT_EQ(e[2], 1.0);
  EXPECT_EQ(e[3], -1.0);
  // A sixth of the span 2 is 0.333, whose leading 3 is lowered to 2, giving 0.2. The border values
  // -1 and 1 are multiples of it and get no line, which leaves -4 to 4.
  EXPECT_EQ(m_data.GetYStep(), 0.2);
  const int* t = m_data.GetTickRange();
  EXPECT_EQ(t[2], -4);
  EXPECT_EQ(t[3], 4);
  // x 0 .. 3: step NiceStep(0.5) = 0.5, lines at 0.5 .. 2.5
  EXPECT_EQ(m_data.GetXStep(), 0.5);
  EXPECT_EQ(t[0], 1);
  EXPECT_EQ(t[1], 5);
}

TEST_F(XYWaveDataTest, PointsFollowVisibleExtents) {
  const double a[4] = {0.0, 10.0, 20.0, 30.0};
  const double b[4] = {100.0, 100.0, 100.0, 100.0};
  m_data.SetCurveData(0, a, "a", true);
  m_data.SetCurveData(1, b, "b", false);
  EXPECT_EQ(m_data.GetPoints(0)[0], (PLOT_POINT{-16384, -16384}));
  EXPECT_EQ(m_data.GetPoints(0)[3], (PLOT_POINT{16383, 16383}));
  // 10 of 30 is a third of 32767, 10922.33, truncated to 10922 on both axes.
  EXPECT_EQ(m_data.GetPoints(0)[1], (PLOT_POINT{-16384 + 10922, -16384 + 10922}));
  // The hidden curve lies above the extents: clamped to the top.
  EXPECT_EQ(m_data.GetPoints(1)[0].y, 16383);
  // Showing the second curve raises the y maximum from 30 to 100. Its points stay at the top,
  // earlier by clamping and now because they are the maximum.
  EXPECT_TRUE(m_data.ShowCurveByName("b", true));
  EXPECT_EQ(m_data.GetExtents()[2], 100.0);
  EXPECT_EQ(m_data.GetPoints(1)[0].y, 16383);
  EXPECT_FALSE(m_data.ShowCurveByName("B", false));  // case-sensitive
  // The failed lookup just before must leave the flag of "b" as it was.
  EXPECT_TRUE(m_data.IsVisible(1));
}

TEST_F(XYWaveDataTest, SameNameChangesOnlyTheFirst) {
  m_data.SetCurveData(0, x(), "twin", false);
  m_data.SetCurveData(1, x(), "twin", false);
  // The search stops at the first match, so the second twin keeps its hidden flag.
  m_data.ShowCurveByName("twin", true);
  EXPECT_TRUE(m_data.IsVisible(0));
  EXPECT_FALSE(m_data.IsVisible(1));
}

TEST_F(XYWaveDataTest, FlatRangesAreWidened) {
  const double flat[4] = {5.0, 5.0, 5.0, 5.0};
  m_data.SetCurveData(0, flat, "flat", true);
  EXPECT_EQ(m_data.GetExtents()[2], 6.0);
  EXPECT_EQ(m_data.GetExtents()[3], 4.0);
  // 5 lies halfway in 4 .. 6; half of 32767 is 16383.5, truncated to 16383.
  EXPECT_EQ(m_data.GetPoints(0)[0].y, -16384 + 16383);
  const int* t = m_data.GetTickRange();
  EXPECT_LE(t[2], t[3]);

  // One sample makes both axes flat, so x = 0.25 and y = -3 are each widened by 1 to either side.
  CXYWaveData single;
  ASSERT_EQ(single.SetSize(1, 1), kPlotOk);
  const double x0 = 0.25;
  const double y0 = -3.0;
  single.SetXData(&x0);
  single.SetCurveData(0, &y0, "one", true);
  EXPECT_EQ(single.GetExtents()[0], 1.25);
  EXPECT_EQ(single.GetExtents()[1], -0.75);
  EXPECT_EQ(single.GetExtents()[2], -2.0);
  EXPECT_EQ(single.GetExtents()[3], -4.0);
  single.SetCursorAtX(0.25);
  EXPECT_EQ(single.GetCursorIndex(), 0);
  // With one sample the proportion is multiplied by 0, so even a far-off x gives index 0.
  single.SetCursorAtX(100.0);
  EXPECT_EQ(single.GetCursorIndex(), 0);
}

// A speed that is zero but for rounding noise: a flat range around it, and
// the labels and values of the plot say 0, not 4.55e-14.
TEST_F(XYWaveDataTest, RoundingNoiseAroundZeroReadsAsZero) {
  const double noise[4] = {0.0, 4.55e-14, -1.59e-15, 2e-14};
  m_data.SetCurveData(0, noise, "R Foot", true);
  m_data.SetUnits("s", "m/s");
  const double* axis = m_data.GetAxisRange();
  // The range is centred on the middle of the noise, about 2.2e-14, not on exact zero, hence the
  // tolerance.
  EXPECT_NEAR(axis[2], 1.0, 1e-12);
  EXPECT_NEAR(axis[3], -1.0, 1e-12);
  // One logical unit of a span of 2 is about 6.1e-5, far above the noise.
  for (double y : noise) EXPECT_EQ(m_data.FormatY(y), "0");
  EXPECT_EQ(m_data.FormatY(axis[2]), " 1 m/s");
  EXPECT_EQ(m_data.FormatX(3.0), " 3 s");

  // Beside a real speed, a near-zero value of another curve is 0 as well.
  const double speed[4] = {0.0, 5.0, 20.0, 1.0};
  // The shared span grows to about 20, so the zero threshold rises to about 6.1e-4. The tiny
  // negative minimum still reads as "0", while 0.02 lies above it and keeps its digits.
  m_data.SetCurveData(1, speed, "L Foot", true);
  EXPECT_EQ(m_data.FormatY(m_data.GetAxisRange()[3]), "0");
  EXPECT_EQ(m_data.FormatY(4.55e-14), "0");
  EXPECT_EQ(m_data.FormatY(0.02), " 20 mm/s");
}

TEST_F(XYWaveDataTest, NonFiniteValuesAreGapsOutsideTheExtents) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // Only 1 and 3 may count for the extents. Infinity has to be left out like NaN, or the range
  // would become infinite.
  const double y[4] = {1.0, nan, inf, 3.0};
  m_data.SetCurveData(0, y, "gappy", true);
  EXPECT_EQ(m_data.GetExtents()[2], 3.0);
  EXPECT_EQ(m_data.GetExtents()[3], 1.0);
  EXPECT_EQ(m_data.GetPoints(0)[1].x, kPlotGap);
  EXPECT_EQ(m_data.GetPoints(0)[2].x, kPlotGap);
  EXPECT_EQ(m_data.GetPoints(0)[3], (PLOT_POINT{16383, 16383}));
  // Even a visible curve gives the default range when it has no finite value.
  const double allNan[4] = {nan, nan, nan, nan};
  m_data.SetCurveData(0, allNan, "gappy", true);
  EXPECT_EQ(m_data.GetExtents()[2], 1.0);
  EXPECT_EQ(m_data.GetExtents()[3], -1.0);
}

TEST_F(XYWaveDataTest, CursorIsClampedIntoTheSamples) {
  struct Case {
    double x;
    int index;
  };
  // 2.9 gives 2 because the position is truncated, not rounded. Values past either end are
  // clamped, and NaN goes to the first sample.
  const Case kCases[] = {
      {0.0, 0}, {1.0, 1}, {2.9, 2}, {3.0, 3}, {3.5, 3}, {1e9, 3}, {-1.0, 0},
      {std::numeric_limits<double>::quiet_NaN(), 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.x);
    m_data.SetCursorAtX(c.x);
    EXPECT_EQ(m_data.GetCursorIndex(), c.index);
  }
  // An index that is too large is clamped to the last sample, but a negative one removes the
  // cursor instead of going to 0.
  m_data.SetCursorIndex(40);
  EXPECT_EQ(m_data.GetCursorIndex(), 3);
  m_data.SetCursorIndex(-5);
  EXPECT_EQ(m_data.GetCursorIndex(), -1);
  // An object without samples has nothing to point at, so the cursor stays at -1.
  CXYWaveData empty;
  empty.SetCursorAtX(0.0);
  EXPECT_EQ(empty.GetCursorIndex(), -1);
}

// Sample times that land a hair below their index (0.6 / 0.995 x 199 gives
// 119.99999999999999) still put the cursor on their own sample.
TEST(XYWaveCursor, EverySampleTimeFindsItsSample) {
  const int n = 2000;
  const double period = 0.005;
  CXYWaveData data;
  ASSERT_EQ(data.SetSize(1, n), kPlotOk);
  std::vector<double> x(n);
  for (int j = 0; j < n; ++j) x[j] = j * period;
  data.SetXData(x.data());
  for (int f = 0; f < n; ++f) {
    data.SetCursorAtX(f * period);
    // ASSERT ends the test at the first wrong frame instead of reporting up to 2000 failures.
    ASSERT_EQ(data.GetCursorIndex(), f) << "frame " << f;
  }
  // With 200 samples the x span is 0.995, the case worked out above. The vector still holds 2000
  // times, of which SetXData copies the first 200.
  ASSERT_EQ(data.SetSize(1, 200), kPlotOk);
  data.SetXData(x.data());
  data.SetCursorAtX(120 * period);
  EXPECT_EQ(data.GetCursorIndex(), 120);
}

TEST_F(XYWaveDataTest, ScaleThereAndBackKeepsPoints) {
  const double y[4] = {-12.5, 370.0, 1234.567, 88.0};
  m_data.SetCurveData(0, y, "mm", true);
  // A copy is needed: GetPoints returns a reference, which would only be compared with itself
  // after scaling.
  const std::vector<PLOT_POINT> before = m_data.GetPoints(0);
  m_data.ScaleY(0.001);
  EXPECT_EQ(m_data.GetPoints(0), before);
  EXPECT_NEAR(m_data.GetExtents()[2], 1.234567, 1e-12);
  // The scaled span is 1.247067, a sixth of it is 0.2078, and only the leading digit stays: 0.2.
  EXPECT_EQ(m_data.GetYStep(), 0.2);
  m_data.ScaleY(1000.0);
  EXPECT_EQ(m_data.GetPoints(0), before);
  // Multiplying by 0.001 and then by 1000 may not restore the last bits, so the values are
  // compared with a relative tolerance.
  for (int j = 0; j < 4; ++j) EXPECT_NEAR(m_data.GetY(0)[j], y[j], 1e-9 * std::fabs(y[j]));
  // The first value was the minimum, -12.5; negated it is the maximum and moves from the bottom to
  // the top.
  m_data.ScaleY(-1.0);  // a flip does move them
  EXPECT_EQ(m_data.GetPoints(0)[0].y, 16383);
}

TEST(XYWaveLayout, MillimetresFromPixelsPerMillimetre) {
  // 96 dpi: 3.7795 px/mm; 10 mm = 37, 1 mm = 3, 35 mm = 132, 4 mm = 15, 0.5 mm = 1.
  const double ppm = 96.0 / 25.4;
  const PLOT_LAYOUT layout = CalcPlotLayout(PLOT_RECT{0, 0, 800, 500}, ppm, ppm);
  // Left and top are the margins 37 and 3; right is 800 - 132 and bottom 500 - 15. The legend
  // starts one pixel after the plot and ends one pixel before the area does.
  EXPECT_EQ(layout.plot, (PLOT_RECT{37, 3, 668, 485}));
  EXPECT_EQ(layout.legend, (PLOT_RECT{669, 3, 799, 485}));
}

}  // namespace
