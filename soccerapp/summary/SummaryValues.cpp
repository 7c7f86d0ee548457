// The Summary's ten rows of a kick: their titles and one document's column of values from its body model.
#include "soccerapp/summary/SummaryValues.h"

#include <cmath>
#include <cstdio>
#include <optional>

#include "bodymodel/animated_model.h"

namespace {

// Turns a body model into the text column of one kick. Small helpers ask the model for heights and
// speeds and give an empty optional when a call fails; Format turns that into "n/a", so one failed
// row leaves the others intact. MakeSummaryColumn puts the results at fixed indices, which must
// stay in the order of GetSummaryRowTitles.
constexpr int kCentreOfGravity = 22;
constexpr char kNotAvailable[] = "n/a";
// A coordinate this large stands for a missing sample.
constexpr double kMissingCoordinate = 1e10;

std::optional<double> MaxCentreOfGravityHeight(ANIMATED_MODEL& model) {
  int frames = 0;
  if (!model.GetNumFrames(&frames) || frames < 1) return std::nullopt;
  std::vector<double> xyz(3 * size_t(frames), 0.0);
  // The series is read in one call, so its failure loses the whole maximum; xyz holds three
  // numbers a frame, with the height in the middle.
  if (!model.GetPointPositionSeries(kCentreOfGravity, xyz.data())) return std::nullopt;
  double highest = 0.0;
  for (int f = 0; f < frames; ++f) {
    const double y = xyz[3 * size_t(f) + 1];
    // Missing samples are skipped rather than failing the row, as either would otherwise become
    // the maximum.
    if (std::isfinite(y) && std::fabs(y) < kMissingCoordinate && y > highest) highest = y;
  }
  return highest;
}

std::optional<double> HeightAt(ANIMATED_MODEL& model, int modelFrame) {
  double p[3] = {};
  if (!model.GetPointPosition(modelFrame, kCentreOfGravity, p)) return std::nullopt;
  return p[1];
}

std::optional<double> SpeedAt(ANIMATED_MODEL& model, int modelFrame, int point) {
  double speed = 0.0;
  if (!model.GetPointSpeed(modelFrame, point, &speed)) return std::nullopt;
  return speed;
}

std::string Format(const std::optional<double>& value) {
  return value ? FormatSummaryValue(*value) : std::string(kNotAvailable);
}

}  // namespace

const std::vector<std::string>& GetSummaryRowTitles() {
  static const std::vector<std::string> titles = {
      "Max COG Height", "COG at impact", "Shoulder Vel.", "Elbow vel.", "Wrist Vel.",
      "Racquet vel.(medium point)", "Shoulder Index", "Elbow Index", "Wrist Index", "Hips Index"};
  return titles;
}

std::string FormatSummaryValue(double value) {
  if (!std::isfinite(value)) return kNotAvailable;
  char text[64];
  std::snprintf(text, sizeof text, "%2.2f", value);
  return text;
}

std::vector<std::string> MakeSummaryColumn(ANIMATED_MODEL* model, int keyFrame) {
  // Every row starts as "n/a", so rows 5 to 9 and a null model need no code of their own.
  std::vector<std::string> column(kSummaryRowCount, kNotAvailable);
  if (model == nullptr) return column;
  const int f = keyFrame + 1;
  const bool right = model->GetLaterality() == 0;
  column[0] = Format(MaxCentreOfGravityHeight(*model));
  column[1] = Format(HeightAt(*model, f));
  column[2] = Format(SpeedAt(*model, f, right ? 14 : 15));
  column[3] = Format(SpeedAt(*model, f, right ? 16 : 17));
  column[4] = Format(SpeedAt(*model, f, right ? 18 : 19));
  return column;
}
