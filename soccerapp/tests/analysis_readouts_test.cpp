// The Analysis pages' read-outs without a window: the laterality swap, formatting, bars and their full scales.
#include <gtest/gtest.h>

#include <cmath>

#include "soccerapp/AnalysisReadouts.h"
#include "soccerapp/tests/analysis_fake_model.h"

namespace {

using analysistest::FAKE_ANALYSIS_MODEL;

TEST(AnalysisReadouts, LateralityChoosesEachControlsVariableOrPoint) {
  // control, right-footed id, left-footed id (the fake answers the id).
  const int table[][3] = {{1376, 77, 78}, {1377, 79, 80}, {1375, 1, 2},  {1373, 11, 12},
                          {1370, 82, 82}, {1372, 84, 83}, {1371, 12, 11}};
  FAKE_ANALYSIS_MODEL model;
  for (int laterality : {0, 1}) {
    model.laterality = laterality;
    for (const auto& row : table) {
      SCOPED_TRACE(testing::Message() << "control " << row[0] << " laterality " << laterality);
      const LEGS_READOUT* readout = nullptr;
      for (const LEGS_READOUT& r : kLegsReadouts)
        if (r.control == row[0]) readout = &r;
      ASSERT_NE(readout, nullptr);
      // Emptied for each control, so the check after the read sees the frames of this read alone:
      // one request, for frame 6, passed on as given.
      model.framesAsked.clear();
      const std::optional<double> value = ReadLegsValue(model, *readout, 6);
      ASSERT_TRUE(value.has_value());
      // Column 1 holds the right-footed id and column 2 the left-footed one, so control 1376 must
      // give 77 at laterality 0 and 78 at laterality 1.
      EXPECT_EQ(*value, row[1 + laterality]);
      EXPECT_EQ(model.framesAsked, std::vector<int>{6});
    }
  }
}

TEST(AnalysisReadouts, PostureReadsRatesAndTheForwardVelocity) {
  FAKE_ANALYSIS_MODEL model;
  // Only the first component may reach the read-out; the two nines would show if another axis were
  // taken.
  model.velocity = [](int, int) { return std::optional<std::array<double, 3>>({-1.25, 9.0, 9.0}); };
  const POSTURE_VALUES v = ReadPostureValues(model, 3);
  EXPECT_EQ(v.shouldersRate, 7.0);
  EXPECT_EQ(v.hipsRate, 8.0);
  EXPECT_EQ(v.forwardVelocity, -1.25);
  model.rate = [](int, int) { return std::nullopt; };
  EXPECT_FALSE(ReadPostureValues(model, 3).shouldersRate.has_value());
  // Here the model's read succeeds and the value itself is no number, so ReadPostureValues has to
  // drop it, unlike the refused read above.
  model.rate = [](int, int) { return std::optional<double>(std::nan("")); };
  EXPECT_FALSE(ReadPostureValues(model, 3).hipsRate.has_value());
}

TEST(AnalysisReadouts, ValuesShowOneDecimalOrNotAvailable) {
  EXPECT_EQ(FormatReadout(5.0, 1.0), "5.0");
  EXPECT_EQ(FormatReadout(123.456, 1.0), "123.5");
  EXPECT_EQ(FormatReadout(10.0, 3.6), "36.0");
  EXPECT_EQ(FormatReadout(-2.0, 1.0), "-2.0");
  // What rounds to nought shows no sign (a still frame's rate of -0.0).
  EXPECT_EQ(FormatReadout(-0.0, 1.0), "0.0");
  EXPECT_EQ(FormatReadout(-0.04, 1.0), "0.0");
  // The scale is applied before rounding: -0.01 x 3.6 is -0.036, which shows as nought and so
  // loses its sign.
  EXPECT_EQ(FormatReadout(-0.01, 3.6), "0.0");
  EXPECT_EQ(FormatReadout(-0.06, 1.0), "-0.1");
  EXPECT_EQ(FormatReadout(std::nullopt, 1.0), "n/a");
  EXPECT_EQ(FormatReadout(INFINITY, 1.0), "n/a");
}

TEST(AnalysisReadouts, BarsStayInsideTheirRange) {
  EXPECT_EQ(GaugeRange(250.7), 250);
  // The range is at least 1, even for a scale of nought or one that is no number.
  EXPECT_EQ(GaugeRange(0.0), 1);
  EXPECT_EQ(GaugeRange(std::nan("")), 1);
  const struct {
    std::optional<double> value;
    int position;
  } cases[] = {{-125.0, 0}, {0.0, 0}, {12.9, 12}, {250.0, 250}, {1e12, 250}, {std::nullopt, 0}, {NAN, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value.value_or(-1.0));
    EXPECT_EQ(GaugePosition(c.value, 250), c.position);
  }
}

TEST(AnalysisReadouts, FullScalesComeFromTheWholeCapture) {
  FAKE_ANALYSIS_MODEL model;
  // Id 7 runs from -30 to -300 over the ten frames, so 300 can only come from the magnitude; the
  // hips reach 5 x 10 = 50.
  model.rate = [](int frame, int id) { return std::optional<double>(id == 7 ? -30.0 * frame : 5.0 * frame); };
  model.speed = [](int frame, int) { return std::optional<double>(frame == 4 ? 3.5 : 1.0); };
  POSTURE_MAXIMA m = CalcPostureMaxima(model);
  EXPECT_EQ(m.shoulders, 300.0);
  EXPECT_EQ(m.hips, 50.0);
  EXPECT_EQ(m.centreOfGravity, 3.5);
  // One refused frame fails the whole series, so the full scale is 0.0 and not the 1.0 of the
  // other frames.
  model.speed = [](int frame, int) { return frame == 2 ? std::nullopt : std::optional<double>(1.0); };
  m = CalcPostureMaxima(model);
  EXPECT_EQ(m.centreOfGravity, 0.0);
}

}  // namespace
