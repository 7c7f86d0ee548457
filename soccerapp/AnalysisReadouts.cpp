// The Analysis pages' read-outs of one frame: which body-model value each control shows, by kicking side.
#include "soccerapp/AnalysisReadouts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "bodymodel/animated_model.h"

namespace {

// Folds the success flag and the number into one optional, so a failed call, a NaN and an infinity
// all reach the controls the same way: as no value.
std::optional<double> Finite(bool ok, double value) {
  if (!ok || !std::isfinite(value)) return std::nullopt;
  return value;
}

// The largest of the magnitudes (or of the values) of a series of frames
// values; 0 when the series fails. Values that are not finite are skipped.
double SeriesMax(ANIMATED_MODEL& model, bool (ANIMATED_MODEL::*series)(int, double*), int id, bool magnitude) {
  int frames = 0;
  if (!model.GetNumFrames(&frames) || frames < 1) return 0.0;
  // The series call writes one double per frame into this buffer, so its size must be the model's
  // own frame count.
  std::vector<double> values(size_t(frames), 0.0);
  if (!(model.*series)(id, values.data())) return 0.0;
  double highest = 0.0;
  bool any = false;
  for (double v : values) {
    if (!std::isfinite(v)) continue;
    const double x = magnitude ? std::fabs(v) : v;
    // The first finite value is taken whatever its sign, so without magnitude a series of -3 and
    // -1 gives -1 and not the starting 0.
    if (!any || x > highest) highest = x;
    any = true;
  }
  return highest;
}

}  // namespace

// The second and third columns are the ids for right- and left-footed kicks. Control 1373 shows
// variable 11 for a right-footed kick and 12 for a left-footed one, and 1371 the reverse; 1370
// uses 82 for both.
const LEGS_READOUT kLegsReadouts[kLegsReadoutCount] = {
    {1375, 1, 2, LEGS_SOURCE::kPointSpeed, LEGS_FACTOR::kVelocity, 1382},
    {1373, 11, 12, LEGS_SOURCE::kVariableValue, LEGS_FACTOR::kAngle, 1381},
    {1371, 12, 11, LEGS_SOURCE::kVariableValue, LEGS_FACTOR::kAngle, 1380},
    {1376, 77, 78, LEGS_SOURCE::kVariableValue, LEGS_FACTOR::kAngle, 1385},
    {1377, 79, 80, LEGS_SOURCE::kVariableValue, LEGS_FACTOR::kAngle, 1384},
    {1372, 84, 83, LEGS_SOURCE::kVariableValue, LEGS_FACTOR::kAngle, 1379},
    {1370, 82, 82, LEGS_SOURCE::kVariableValue, LEGS_FACTOR::kAngle, 1378},
};

bool IsLeftFooted(ANIMATED_MODEL& model) { return model.GetLaterality() != 0; }

std::optional<double> ReadLegsValue(ANIMATED_MODEL& model, const LEGS_READOUT& readout, int modelFrame) {
  const int id = IsLeftFooted(model) ? readout.leftId : readout.rightId;
  double value = 0.0;
  bool ok = false;
  switch (readout.source) {
    case LEGS_SOURCE::kVariableValue:
      ok = model.GetVariableValue(modelFrame, id, &value);
      break;
    case LEGS_SOURCE::kPointSpeed:
      ok = model.GetPointSpeed(modelFrame, id, &value);
      break;
  }
  return Finite(ok, value);
}

POSTURE_VALUES ReadPostureValues(ANIMATED_MODEL& model, int modelFrame) {
  POSTURE_VALUES values;
  double rate = 0.0;
  bool ok = model.GetVariableRate(modelFrame, kShoulderRotationVariable, &rate);
  values.shouldersRate = Finite(ok, rate);
  rate = 0.0;
  ok = model.GetVariableRate(modelFrame, kHipRotationVariable, &rate);
  values.hipsRate = Finite(ok, rate);
  double velocity[3] = {};
  ok = model.GetPointVelocity(modelFrame, kCentreOfGravityPoint, velocity);
  values.forwardVelocity = Finite(ok, velocity[0]);
  return values;
}

POSTURE_MAXIMA CalcPostureMaxima(ANIMATED_MODEL& model) {
  POSTURE_MAXIMA maxima;
  // Rates carry a sign, so the bars are scaled by magnitude; the speed series below is compared as
  // it stands.
  maxima.shoulders = SeriesMax(model, &ANIMATED_MODEL::GetVariableRateSeries, kShoulderRotationVariable, true);
  maxima.hips = SeriesMax(model, &ANIMATED_MODEL::GetVariableRateSeries, kHipRotationVariable, true);
  maxima.centreOfGravity = SeriesMax(model, &ANIMATED_MODEL::GetPointSpeedSeries, kCentreOfGravityPoint, false);
  return maxima;
}

std::string FormatReadout(const std::optional<double>& value, double factor) {
  // The product is tested as well as the value, because a large finite value times the factor can
  // overflow to infinity.
  if (!value || !std::isfinite(*value * factor)) return "n/a";
  char text[64];
  std::snprintf(text, sizeof text, "%2.1f", *value * factor);
  // A value that rounds to nought is shown without a sign.
  if (std::string(text) == "-0.0") return "0.0";
  return text;
}

int GaugeRange(double fullScale) {
  if (!std::isfinite(fullScale) || fullScale < 1.0) return 1;
  // The cap comes before the cast, since converting a double beyond int's range is undefined: 37.9
  // gives 37 and 1e12 gives 1000000000.
  return int(std::min(fullScale, 1e9));
}

int GaugePosition(const std::optional<double>& value, int range) {
  if (!value || !std::isfinite(*value) || *value <= 0.0) return 0;
  // Comparing as doubles first keeps huge values away from the cast. With range 40, 12.7 gives 12,
  // 55 gives 40 and -3 gives 0.
  if (*value >= double(range)) return range;
  return std::clamp(int(*value), 0, range);
}
