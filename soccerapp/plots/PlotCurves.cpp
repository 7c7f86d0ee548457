// The curves of the Advanced Graphs pages: kinds, their tables and units, and the body-model series behind them.
#include "soccerapp/plots/PlotCurves.h"

#include <memory>

#include "bodymodel/animated_model.h"
#include "soccerapp/SportUnits.h"

// Row position, not id, becomes the curve index in ReadPlotCurves, so reordering rows renumbers
// the curves. The ids go to the model's point calls and have gaps: R Knee is id 7 but row 4. The
// row count is repeated as a literal in ReadPlotCurves and GetPlotCurveCount.
const PLOT_TABLE_ROW kPlotPointTable[16] = {
    {1, "R Foot"},      {2, "L Foot"},      {5, "R Ankle"},     {6, "L Ankle"},
    {7, "R Knee"},      {8, "L Knee"},      {10, "R Hip"},      {11, "L Hip"},
    {12, "B Hip"},      {14, "R Shoulder"}, {15, "L Shoulder"}, {16, "R Elbow"},
    {17, "L Elbow"},    {18, "R Wrist"},    {19, "L Wrist"},    {20, "Top Head"},
};

// These ids go to the model's variable calls and are separate from the point ids above: 5 is R
// Elbow here but R Ankle there.
const PLOT_TABLE_ROW kPlotAngleTable[12] = {
    {6, "L Elbow"},       {5, "R Elbow"},        {12, "L Knee"},          {11, "R Knee"},
    {1, "Shoulder/Hip"},  {2, "Feet/Hips"},      {3, "Feet/Shoulder"},    {4, "Feet/Knees"},
    {7, "Shoulder/XAxis"}, {8, "Hips/XAxis"},    {9, "Knees/XAxis"},      {10, "Ankles/XAxis"},
};

// The range test relies on the kinds being consecutive, with position first and angular velocity
// last.
bool IsPlotKind(int kind) { return kind >= kPlotPosition && kind <= kPlotAngularVelocity; }

const char* GetPlotKindTitle(int kind) {
  switch (kind) {
    case kPlotPosition: return "Position";
    case kPlotVelocity: return "Velocity";
    case kPlotAcceleration: return "Acceleration";
    case kPlotAngle: return "Angle";
    case kPlotAngularVelocity: return "Angular Velocity";
    default: return "";
  }
}

int GetPlotInternalUnit(int kind) {
  switch (kind) {
    case kPlotPosition: return kUnitMillimeter;
    case kPlotVelocity: return kUnitMeterPerSecond;
    case kPlotAcceleration: return kUnitMeterPerSecond2;
    case kPlotAngle: return kUnitDegree;
    case kPlotAngularVelocity: return kUnitDegreePerSecond;
    default: return 0;
  }
}

// The caller owns the result. An unknown kind yields a plain CUnits rather than null, so callers
// use the pointer unchecked.
CUnits* CreatePlotUnits(int kind) {
  switch (kind) {
    case kPlotPosition: return new CLengthUnits;
    case kPlotVelocity: return new CVelocityUnits;
    case kPlotAcceleration: return new CAccelerationUnits;
    case kPlotAngle: return new CAngleUnits;
    case kPlotAngularVelocity: return new CAngularVelocityUnits;
    default: return new CUnits;
  }
}

// Note the argument order: target unit first, then source.
double GetPlotUnitFactor(int kind, int target, int source) {
  const std::unique_ptr<CUnits> units(CreatePlotUnits(kind));
  return units->GetFactor(target, source);
}

std::string MakePlotAxisTitle(int kind, int unit) {
  std::string title = GetPlotKindTitle(kind);
  title += " (";
  title += GetPlotUnitSymbol(kind, unit);
  title += ")";
  return title;
}

std::string GetPlotUnitSymbol(int kind, int unit) {
  const std::unique_ptr<CUnits> units(CreatePlotUnits(kind));
  // The text is copied into the returned string before the units object is destroyed.
  return units->GetName(unit).GetText();
}

// Position has 16 points times 3 axes, hence 48. These are upper limits, since ReadPlotCurves
// leaves out series the model fails to deliver.
int GetPlotCurveCount(int kind) {
  if (kind == kPlotPosition) return 48;
  if (kind == kPlotVelocity || kind == kPlotAcceleration) return 16;
  if (kind == kPlotAngle || kind == kPlotAngularVelocity) return 12;
  return 0;
}

// Values are returned as the model delivers them, with no unit conversion. The model gets a bare
// pointer without a length, so frames must cover everything it writes.
std::vector<PLOT_CURVE> ReadPlotCurves(ANIMATED_MODEL& model, int kind, int frames) {
  std::vector<PLOT_CURVE> curves;
  if (frames < 1 || !IsPlotKind(kind)) return curves;
  const size_t n = static_cast<size_t>(frames);
  const bool angles = kind == kPlotAngle || kind == kPlotAngularVelocity;
  const PLOT_TABLE_ROW* table = angles ? kPlotAngleTable : kPlotPointTable;
  const int rows = angles ? 12 : 16;
  for (int r = 0; r < rows; ++r) {
    const int id = table[r].id;
    if (kind == kPlotPosition) {
      std::vector<double> xyz(3 * n, 0.0);
      // A failed read drops all three axes of the point together.
      if (!model.GetPointPositionSeries(id, xyz.data())) continue;
      static const char* const kSuffix[3] = {" X", " Y", " Z"};
      for (int a = 0; a < 3; ++a) {
        PLOT_CURVE curve;
        // Three indices are reserved per row: R Knee is row 4, so its Y curve is 3 * 4 + 1 = 13.
        curve.index = 3 * r + a;
        curve.name = std::string(table[r].text) + kSuffix[a];
        curve.values.resize(n);
        // Samples are interleaved by frame, so Y of frame 2 is at xyz[7].
        for (size_t f = 0; f < n; ++f) curve.values[f] = xyz[3 * f + a];
        curves.push_back(std::move(curve));
      }
      continue;
    }
    PLOT_CURVE curve;
    curve.index = r;
    curve.name = table[r].text;
    curve.values.assign(n, 0.0);
    bool ok = false;
    switch (kind) {
      case kPlotVelocity: ok = model.GetPointSpeedSeries(id, curve.values.data()); break;
      case kPlotAcceleration:
        ok = model.GetPointAccelerationMagnitudeSeries(id, curve.values.data());
        break;
      case kPlotAngle: ok = model.GetVariableSeries(id, curve.values.data()); break;
      // Only angular velocity gets here, as the check at the top rejects unknown kinds.
      default: ok = model.GetVariableRateSeries(id, curve.values.data()); break;
    }
    // A skipped series leaves a gap in the indices, so look curves up by index, not by their place
    // in the vector.
    if (ok) curves.push_back(std::move(curve));
  }
  return curves;
}
