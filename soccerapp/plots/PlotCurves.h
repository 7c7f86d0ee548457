// The curves of the Advanced Graphs pages: kinds, their tables and units, and the body-model series behind them.
#pragma once

#include <string>
#include <vector>

class ANIMATED_MODEL;
class CUnits;

// Plot kinds: 0 position, 1 speed, 2 acceleration magnitude, 3 analysis
// angle, 4 its rate. Kinds 0 to 2 list the body-point table, 3 and 4 the
// angle table; kind 0 gives three curves per point (x, y, z: curve index
// 3 x row + axis, names "<point> X" ...), the others one per row.
enum PLOT_KIND {
  kPlotPosition = 0,
  kPlotVelocity = 1,
  kPlotAcceleration = 2,
  kPlotAngle = 3,
  kPlotAngularVelocity = 4,
};

struct PLOT_TABLE_ROW {
  int id;            // body point id or analysis variable id
  const char* text;  // list text
};
extern const PLOT_TABLE_ROW kPlotPointTable[16];
extern const PLOT_TABLE_ROW kPlotAngleTable[12];

bool IsPlotKind(int kind);
// "Position", "Velocity", "Acceleration", "Angle", "Angular Velocity".
const char* GetPlotKindTitle(int kind);
// The unit the body model answers in: 212 mm, 202 m/s, 205 m/s², 207 degree, 209 degree/s.
int GetPlotInternalUnit(int kind);
// A new unit family of the kind (length, velocity, acceleration, angle, angular velocity).
CUnits* CreatePlotUnits(int kind);
// factor(target) / factor(source) in the kind's family.
double GetPlotUnitFactor(int kind, int target, int source);
// "Position (mm)".
std::string MakePlotAxisTitle(int kind, int unit);
// The unit's symbol for a plot kind ("m/s", "mm", "º"), UTF-8.
std::string GetPlotUnitSymbol(int kind, int unit);

// One curve of a page, in the kind's internal unit, frame f at index f - 1.
struct PLOT_CURVE {
  int index = 0;
  std::string name;
  std::vector<double> values;
};

// Every curve of a kind that the body model answers, in curve-index order.
// Each series is read into a zero-filled buffer; a row whose series call
// fails is left out (all its curves), so nothing the model left unset is
// shown. frames < 1 gives no curve.
std::vector<PLOT_CURVE> ReadPlotCurves(ANIMATED_MODEL& model, int kind, int frames);
// The curve count of a kind (48 for kind 0, 16 for 1 and 2, 12 for 3 and 4).
int GetPlotCurveCount(int kind);
