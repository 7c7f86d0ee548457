// CXYWaveData: the window-free state of an XY plot: curves, extents, logical points, ticks, number texts and layout.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Line styles of a curve pen; width 0 draws one pixel.
enum PLOT_PEN_STYLE {
  kPlotPenSolid = 0,
  kPlotPenDot = 1,
  kPlotPenDash = 2,
  kPlotPenDashDot = 3,
  kPlotPenDashDotDot = 4,
};

// A colour as 0xRRGGBB.
using PLOT_RGB = std::uint32_t;
constexpr PLOT_RGB PlotRgb(int r, int g, int b) {
  return (static_cast<PLOT_RGB>(r) << 16) | (static_cast<PLOT_RGB>(g) << 8) | static_cast<PLOT_RGB>(b);
}

struct PLOT_PEN {
  int style = kPlotPenSolid;
  int width = 0;
  PLOT_RGB colour = 0;
  bool operator==(const PLOT_PEN&) const = default;
};

// A logical point; x == kPlotGap marks a sample with a non-finite value,
// which the painter leaves out (the line breaks there).
struct PLOT_POINT {
  int x = 0;
  int y = 0;
  bool operator==(const PLOT_POINT&) const = default;
};
constexpr int kPlotGap = -2147483647 - 1;

// Integer rectangle in device pixels: right and bottom are one past the last
// pixel (width = right - left).
struct PLOT_RECT {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool operator==(const PLOT_RECT&) const = default;
};

// Plot and legend rectangles of an area, from lengths in millimetres:
// n mm = trunc(n x pixels per mm) in the direction concerned.
struct PLOT_LAYOUT {
  PLOT_RECT plot;
  PLOT_RECT legend;
};
PLOT_LAYOUT CalcPlotLayout(const PLOT_RECT& area, double pxPerMmX, double pxPerMmY);
// trunc(mm x pixels per mm)
int PlotMm(double mm, double pxPerMm);

// Result codes of the data setters.
enum PLOT_RESULT {
  kPlotOk = 0,
  kPlotInvalidArgument = 1,
  kPlotOutOfMemory = 2,
};

// The curves of one plot over one shared x axis, and everything the painter
// derives from them. Values are doubles in the caller's units; a non-finite
// value is missing: it stays out of the extents and maps to a gap.
//
// Logical units: x and y each run from -16384 (minimum of the extents) to
// 16383 (maximum), y upward. A range of zero width (a single sample, or all
// values equal, or equal but for rounding noise: a span below a billionth of
// the values' size, at least of 1) is widened to value - 1 .. value + 1
// before mapping and ticks; a range without any finite value is -1 .. 1 (so is y when no curve
// is visible). Grid lines stand at index x step for the tick indices; the
// first and last index are the multiples of the step strictly inside the
// axis range.
class CXYWaveData {
 public:
  static constexpr int kLogicalMax = 16383;
  static constexpr int kLogicalMin = -16384;
  static constexpr int kDefaultPenCount = 16;
  static const PLOT_RGB kDefaultPenColours[kDefaultPenCount];
  static constexpr PLOT_RGB kDefaultBack = PlotRgb(0, 0, 0);
  static constexpr PLOT_RGB kDefaultGrid = PlotRgb(0, 255, 255);
  static constexpr PLOT_RGB kDefaultCursor = PlotRgb(255, 0, 0);

  CXYWaveData();

  // Replaces all data: every value 0.0, every curve hidden and named
  // "Function <i + 1>", pen i the default entry i mod 16, no cursor. Either
  // count below 1: kPlotInvalidArgument, nothing changes.
  int SetSize(int curveCount, int sampleCount);
  // Back to the starting state (no data; colours kept).
  void Reset();
  bool HasData() const { return m_curveCount > 0 && m_sampleCount > 0; }

  // x holds sample-count values.
  int SetXData(const double* x);
  // y holds sample-count values; index outside the curves: kPlotInvalidArgument.
  int SetCurveData(int index, const double* y, const std::string& name, bool visible);
  // The first curve named exactly name takes the flag; false when none has it.
  bool ShowCurveByName(const std::string& name, bool visible);
  // Every y value times factor; extents and axis range follow. A positive
  // factor leaves every logical point where it was (values and extents scale
  // together), so they are not recomputed.
  void ScaleY(double factor);

  // Cursor index = trunc((samples - 1) x (x - x min) / (x max - x min)),
  // a millionth of a sample forgiven below (a sample's own time finds it),
  // clamped into the samples (a non-finite x gives 0). Without data: -1.
  void SetCursorAtX(double x);
  void SetCursorIndex(int index);  // -1 removes the cursor; clamped otherwise
  int GetCursorIndex() const { return m_cursor; }

  int GetCurveCount() const { return m_curveCount; }
  int GetSampleCount() const { return m_sampleCount; }
  bool IsVisible(int curve) const { return m_visible[curve]; }
  int GetVisibleCount() const;
  const std::string& GetName(int curve) const { return m_names[curve]; }
  const std::vector<double>& GetX() const { return m_x; }
  const std::vector<double>& GetY(int curve) const { return m_y[curve]; }
  const std::vector<PLOT_POINT>& GetPoints(int curve) const { return m_points[curve]; }

  // Extents and axis range: [0] x max, [1] x min, [2] y max, [3] y min.
  const double* GetExtents() const { return m_extents; }
  const double* GetAxisRange() const { return m_axis; }
  // Logical x of axis x max, x min; logical y of axis y max, y min.
  const int* GetAxisEnds() const { return m_axisEnds; }
  double GetXStep() const { return m_xStep; }
  double GetYStep() const { return m_yStep; }
  // First x, last x, first y, last y; first > last means no grid line.
  const int* GetTickRange() const { return m_ticks; }

  int MapX(double x) const { return Map(x, m_extents[1], m_extents[0]); }
  int MapY(double y) const { return Map(y, m_extents[3], m_extents[2]); }

  PLOT_RGB GetBackColour() const { return m_back; }
  PLOT_RGB GetGridColour() const { return m_grid; }
  PLOT_RGB GetCursorColour() const { return m_cursorColour; }
  void SetColours(PLOT_RGB back, PLOT_RGB grid, PLOT_RGB cursor);
  const std::vector<PLOT_PEN>& GetPens() const { return m_pens; }
  // pens must hold one pen per curve.
  void SetPens(const std::vector<PLOT_PEN>& pens);

  // Counts every change of what is drawn except the cursor: a picture of the
  // plot without its cursor stays good while this stays the same.
  unsigned GetRevision() const { return m_revision; }

  // Extents from the data, then the axis range equal to them.
  void UpdateExtents();
  // UpdateExtents, then every point.
  void ComputePoints();
  // Axis range, its logical ends, steps and tick indices.
  void SetAxisRange(double xMin, double xMax, double yMin, double yMax);

  // One of 1, 2, 4 or 5 times a power of ten near value (> 0): its four
  // significant digits with the last three zeroed, a leading 3 made 2 and a
  // leading digit above 5 made 5. 0 for a value that is not positive and finite.
  static double NiceStep(double value);
  // Engineering text of 4 significant digits with a prefix of "pnum KMGT"
  // and trailing zeros removed: " 1.5", " 1K", " 500m", "-20m"; 0 gives "0".
  // Outside 1e-12 up to below 1e15 (after rounding): "%.3e" after the same
  // sign character (" 1.000e+15").
  static std::string FormatEng(double value);
  // A value as the plot's labels and legend show it, in UTF-8: "0" when
  // |value| is below zeroBelow (zero to the plot's precision); without a
  // unit, FormatEng; with a unit that takes decimal prefixes (s, m, m/s,
  // m/s²), the four digits, a space, the prefix and the unit (" 905 ms",
  // " 28.47 µm/s", "-1.5 s"; micro is µ, kilo k); with any other unit (mm,
  // Km/h, º...), the four significant digits as a plain decimal, a space and
  // the unit (" 1523 mm", " 0.02847 º").
  static std::string FormatValue(double value, const std::string& unit, double zeroBelow = 0.0);

  // The units of x and of y (UTF-8; empty: none) that labels and legend
  // values are written in.
  void SetUnits(const std::string& xUnit, const std::string& yUnit);
  const std::string& GetXUnit() const { return m_xUnit; }
  const std::string& GetYUnit() const { return m_yUnit; }
  // The smallest magnitude told apart from zero on the axis range: one
  // logical unit of its span (what a label or legend value below it shows
  // as "0").
  double GetXZero() const { return (m_axis[0] - m_axis[1]) / (kLogicalMax - kLogicalMin); }
  double GetYZero() const { return (m_axis[2] - m_axis[3]) / (kLogicalMax - kLogicalMin); }
  // The label of an x or y value: FormatValue with the axis's unit and zero.
  std::string FormatX(double x) const { return FormatValue(x, m_xUnit, GetXZero()); }
  std::string FormatY(double y) const { return FormatValue(y, m_yUnit, GetYZero()); }
  // First and last tick index of the multiples of step strictly inside
  // min .. max; first > last when there is none (or step is unusable).
  static void CalcTickRange(double min, double max, double step, int* first, int* last);

 private:
  static int Map(double v, double lo, double hi);
  static void WidenIfFlat(double* lo, double* hi);

  unsigned m_revision = 0;
  int m_curveCount = 0;
  int m_sampleCount = 0;
  std::vector<bool> m_visible;
  std::vector<std::vector<PLOT_POINT>> m_points;
  std::vector<double> m_x;
  std::vector<std::vector<double>> m_y;
  int m_cursor = -1;
  double m_extents[4] = {1.0, -1.0, 1.0, -1.0};
  double m_axis[4] = {1.0, -1.0, 1.0, -1.0};
  int m_axisEnds[4] = {kLogicalMax, kLogicalMin, kLogicalMax, kLogicalMin};
  double m_xStep = 0.0;
  double m_yStep = 0.0;
  int m_ticks[4] = {0, 0, 0, 0};
  PLOT_RGB m_back = kDefaultBack;
  PLOT_RGB m_grid = kDefaultGrid;
  PLOT_RGB m_cursorColour = kDefaultCursor;
  std::vector<PLOT_PEN> m_pens;
  std::vector<std::string> m_names;
  std::string m_xUnit;
  std::string m_yUnit;
};
