// CXYWaveData: the window-free state of an XY plot: curves, extents, logical points, ticks, number texts and layout.
#include "soccerapp/plots/XYWaveData.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <new>

// Keeps the curves of one plot and derives from them the extents, logical points, grid steps and
// label texts. SetSize must come first, because the data setters check their input against its
// counts. A setter stores its values and calls ComputePoints, which refreshes the extents through
// UpdateExtents, then the axis range, steps and ticks through SetAxisRange, and last maps the
// samples. Map divides by the stored extents, so that order matters. The revision counter rises
// with changes to the drawn data, colours, pens and units, while cursor moves leave it alone.
const PLOT_RGB CXYWaveData::kDefaultPenColours[kDefaultPenCount] = {
    PlotRgb(0, 255, 0),     PlotRgb(255, 255, 0),   PlotRgb(0, 255, 255),   PlotRgb(0, 0, 255),
    PlotRgb(255, 0, 255),   PlotRgb(255, 128, 0),   PlotRgb(128, 0, 255),   PlotRgb(255, 0, 128),
    PlotRgb(255, 128, 255), PlotRgb(255, 255, 128), PlotRgb(0, 128, 255),   PlotRgb(0, 255, 128),
    PlotRgb(128, 255, 255), PlotRgb(255, 200, 100), PlotRgb(200, 255, 100), PlotRgb(100, 200, 255),
};

namespace {

// The four significant digits of |value| (> 0, finite), rounded to nearest,
// and the decimal-point position e: |value| = d1.d2d3d4 x 10^(e - 1).
void FourDigits(double value, int digits[4], int* pointPosition) {
  // The "%.3e" form has fixed positions once fabs has dropped the sign, so the digits are picked
  // by index. 0.02847 gives "2.847e-02": digits 2, 8, 4, 7 and point position -1.
  char text[32];
  std::snprintf(text, sizeof text, "%.3e", std::fabs(value));  // "d.ddde+XX"
  digits[0] = text[0] - '0';
  digits[1] = text[2] - '0';
  digits[2] = text[3] - '0';
  digits[3] = text[4] - '0';
  *pointPosition = std::atoi(text + 6) + 1;
}

}  // namespace

// The cast drops the fraction, so a short length can vanish: 0.5 mm at 1.9 pixels per mm is 0
// pixels.
int PlotMm(double mm, double pxPerMm) { return static_cast<int>(mm * pxPerMm); }

// Each length is truncated by itself before it is added or subtracted. The legend starts from the
// finished right edge of the plot, so plot.right has to be set before legend.left.
PLOT_LAYOUT CalcPlotLayout(const PLOT_RECT& area, double pxPerMmX, double pxPerMmY) {
  PLOT_LAYOUT layout;
  layout.plot.left = area.left + PlotMm(10.0, pxPerMmX);
  layout.plot.top = area.top + PlotMm(1.0, pxPerMmY);
  layout.plot.right = area.right - PlotMm(35.0, pxPerMmX);
  layout.plot.bottom = area.bottom - PlotMm(4.0, pxPerMmY);
  layout.legend.left = layout.plot.right + PlotMm(0.5, pxPerMmX);
  layout.legend.top = area.top + PlotMm(1.0, pxPerMmY);
  layout.legend.right = area.right - PlotMm(0.5, pxPerMmX);
  layout.legend.bottom = area.bottom - PlotMm(4.0, pxPerMmY);
  return layout;
}

CXYWaveData::CXYWaveData() = default;

void CXYWaveData::Reset() {
  // The counter goes on rising instead of returning to 0, so a picture kept from before the reset
  // is not taken for a current one.
  ++m_revision;
  m_curveCount = 0;
  m_sampleCount = 0;
  m_visible.clear();
  m_points.clear();
  m_x.clear();
  m_y.clear();
  m_pens.clear();
  m_names.clear();
  m_cursor = -1;
  // Maximum 1 and minimum -1 keep the divisor in Map at 2 while there is no data. The unit texts
  // are not touched here.
  m_extents[0] = m_extents[2] = m_axis[0] = m_axis[2] = 1.0;
  m_extents[1] = m_extents[3] = m_axis[1] = m_axis[3] = -1.0;
  m_axisEnds[0] = m_axisEnds[2] = kLogicalMax;
  m_axisEnds[1] = m_axisEnds[3] = kLogicalMin;
  m_xStep = m_yStep = 0.0;
  std::fill(m_ticks, m_ticks + 4, 0);
}

int CXYWaveData::SetSize(int curveCount, int sampleCount) {
  // Checked before Reset, so that a refused call leaves the present data in place.
  if (curveCount < 1 || sampleCount < 1) return kPlotInvalidArgument;
  Reset();
  try {
    const size_t n = static_cast<size_t>(sampleCount);
    m_x.assign(n, 0.0);
    m_y.assign(static_cast<size_t>(curveCount), std::vector<double>(n, 0.0));
    m_points.assign(static_cast<size_t>(curveCount), std::vector<PLOT_POINT>(n));
    m_visible.assign(static_cast<size_t>(curveCount), false);
    m_names.resize(static_cast<size_t>(curveCount));
    m_pens.resize(static_cast<size_t>(curveCount));
    for (int i = 0; i < curveCount; ++i) {
      m_names[i] = "Function " + std::to_string(i + 1);
      m_pens[i] = PLOT_PEN{kPlotPenSolid, 0, kDefaultPenColours[i % kDefaultPenCount]};
    }
  } catch (const std::bad_alloc&) {
    // Drops whatever was allocated before the failure; the object is then empty and HasData is
    // false.
    Reset();
    return kPlotOutOfMemory;
  }
  // The counts are set only once all vectors have their size, since loops and index checks
  // elsewhere rely on the two agreeing.
  m_curveCount = curveCount;
  m_sampleCount = sampleCount;
  ComputePoints();
  return kPlotOk;
}

int CXYWaveData::SetXData(const double* x) {
  if (!HasData() || x == nullptr) return kPlotInvalidArgument;
  std::copy(x, x + m_sampleCount, m_x.begin());
  ComputePoints();
  return kPlotOk;
}

// Without data the curve count is 0, so the range check refuses every index. All curves are mapped
// again, not just this one, because a visible curve can change the y extents they share.
int CXYWaveData::SetCurveData(int index, const double* y, const std::string& name, bool visible) {
  if (index < 0 || index >= m_curveCount || y == nullptr) return kPlotInvalidArgument;
  std::copy(y, y + m_sampleCount, m_y[index].begin());
  m_visible[index] = visible;
  m_names[index] = name;
  ComputePoints();
  return kPlotOk;
}

bool CXYWaveData::ShowCurveByName(const std::string& name, bool visible) {
  bool found = false;
  for (int i = 0; i < m_curveCount; ++i) {
    if (m_names[i] == name) {
      m_visible[i] = visible;
      found = true;
      break;
    }
  }
  // Showing or hiding a curve changes the y extents and so moves the points of the others. This
  // also runs when no name matched, and the revision rises then too.
  ComputePoints();
  return found;
}

void CXYWaveData::ScaleY(double factor) {
  for (std::vector<double>& y : m_y)
    for (double& v : y) v *= factor;
  // A negative factor swaps minimum and maximum, and zero flattens the curves, so those cases need
  // new points.
  if (factor > 0.0 && std::isfinite(factor))
    UpdateExtents();
  else
    ComputePoints();
}

// Finds the index by proportion from the x extents, without searching the samples, which presumes
// x rises in even steps. With x = 0, 1, 2, 3 a cursor at 2.9 gives t = 2.9 and index 2.
void CXYWaveData::SetCursorAtX(double x) {
  if (!HasData()) {
    m_cursor = -1;
    return;
  }
  // A sample's own time can come out a hair below its index (rounding in
  // the division); a millionth of a sample is forgiven so that it truncates
  // to itself.
  const double t = (m_sampleCount - 1) * (x - m_extents[1]) / (m_extents[0] - m_extents[1]) + 1e-6;
  // Tested before the cast, because converting a NaN or an out-of-range double to int is
  // undefined. Positive infinity also ends at sample 0.
  if (!std::isfinite(t) || t <= 0.0) {
    m_cursor = 0;
  } else if (t >= m_sampleCount - 1) {
    m_cursor = m_sampleCount - 1;
  } else {
    m_cursor = static_cast<int>(t);
  }
}

void CXYWaveData::SetCursorIndex(int index) {
  if (!HasData() || index < 0) {
    m_cursor = -1;
    return;
  }
  m_cursor = std::min(index, m_sampleCount - 1);
}

int CXYWaveData::GetVisibleCount() const {
  return static_cast<int>(std::count(m_visible.begin(), m_visible.end(), true));
}

void CXYWaveData::SetColours(PLOT_RGB back, PLOT_RGB grid, PLOT_RGB cursor) {
  ++m_revision;
  m_back = back;
  m_grid = grid;
  m_cursorColour = cursor;
}

void CXYWaveData::SetPens(const std::vector<PLOT_PEN>& pens) {
  ++m_revision;
  // Pens are looked up by curve index, so a list of any other length is ignored and the old pens
  // stay.
  if (static_cast<int>(pens.size()) == m_curveCount) m_pens = pens;
}

// Flatness is judged relative to the size of the values, but never against less than 1. Limits of
// -1.59e-15 and 4.55e-14 lie closer than 1e-9 and become about -1 and 1; near 1e6 the tolerance is
// 0.001.
void CXYWaveData::WidenIfFlat(double* lo, double* hi) {
  // The callers start with lo at the largest double and hi at the lowest, so lo stays above hi
  // when no finite value was met.
  if (*lo > *hi) {  // nothing finite
    *lo = -1.0;
    *hi = 1.0;
  } else if (*hi - *lo <= 1e-9 * std::max({1.0, std::fabs(*lo), std::fabs(*hi)})) {
    // Equal, or equal but for the rounding noise of a computed zero.
    const double middle = *lo + (*hi - *lo) / 2.0;
    *lo = middle - 1.0;
    *hi = middle + 1.0;
  }
}

void CXYWaveData::UpdateExtents() {
  ++m_revision;
  double xMax = -std::numeric_limits<double>::max();
  double xMin = std::numeric_limits<double>::max();
  for (double x : m_x) {
    if (!std::isfinite(x)) continue;
    xMax = std::max(xMax, x);
    xMin = std::min(xMin, x);
  }
  WidenIfFlat(&xMin, &xMax);
  double yMax = -std::numeric_limits<double>::max();
  double yMin = std::numeric_limits<double>::max();
  for (int i = 0; i < m_curveCount; ++i) {
    // Hidden curves do not stretch the y range; the x range comes from the shared samples whatever
    // is visible.
    if (!m_visible[i]) continue;
    for (double y : m_y[i]) {
      if (!std::isfinite(y)) continue;
      yMax = std::max(yMax, y);
      yMin = std::min(yMin, y);
    }
  }
  WidenIfFlat(&yMin, &yMax);
  m_extents[0] = xMax;
  m_extents[1] = xMin;
  m_extents[2] = yMax;
  m_extents[3] = yMin;
  // Must follow the four assignments above, as SetAxisRange maps its ends with MapX and MapY,
  // which read the extents.
  SetAxisRange(xMin, xMax, yMin, yMax);
}

void CXYWaveData::ComputePoints() {
  ++m_revision;
  // The extents come first because MapX and MapY below divide by them. Hidden curves are mapped
  // too, and where they lie outside the visible range they are clamped to its border.
  UpdateExtents();
  for (int c = 0; c < m_curveCount; ++c) {
    const std::vector<double>& y = m_y[c];
    std::vector<PLOT_POINT>& points = m_points[c];
    for (int j = 0; j < m_sampleCount; ++j) {
      if (std::isfinite(m_x[j]) && std::isfinite(y[j]))
        points[j] = PLOT_POINT{MapX(m_x[j]), MapY(y[j])};
      else
        points[j] = PLOT_POINT{kPlotGap, 0};
    }
  }
}

// X(v) = -16384 + trunc((v - lo) / (hi - lo) x 32767), outside the range the
// nearer limit. hi > lo always (flat ranges are widened).
int CXYWaveData::Map(double v, double lo, double hi) {
  // These two tests keep the later cast within int range. A NaN would pass both, so callers have
  // to filter it, as ComputePoints does.
  if (v > hi) return kLogicalMax;
  if (v < lo) return kLogicalMin;
  const double t = (v - lo) / (hi - lo) * 32767.0;
  // The value 10 in 0 .. 30 gives 10922.33, cut to 10922, hence -5462. The minimum stops rounding
  // from passing the upper limit.
  return kLogicalMin + static_cast<int>(std::min(t, 32767.0));
}

void CXYWaveData::SetAxisRange(double xMin, double xMax, double yMin, double yMax) {
  m_axis[0] = xMax;
  m_axis[1] = xMin;
  m_axis[2] = yMax;
  m_axis[3] = yMin;
  // The ends are mapped against the extents, not against the new axis range, so an axis wider than
  // the data ends at the logical limits.
  m_axisEnds[0] = MapX(xMax);
  m_axisEnds[1] = MapX(xMin);
  m_axisEnds[2] = MapY(yMax);
  m_axisEnds[3] = MapY(yMin);
  // A sixth of the span goes in: for 0 .. 3 that is 0.5, a step of 0.5 and tick indices 1 to 5.
  m_xStep = NiceStep(std::fabs(xMax - xMin) * 0.16666666666666666);
  m_yStep = NiceStep(std::fabs(yMax - yMin) * 0.16666666666666666);
  CalcTickRange(xMin, xMax, m_xStep, &m_ticks[0], &m_ticks[1]);
  CalcTickRange(yMin, yMax, m_yStep, &m_ticks[2], &m_ticks[3]);
}

void CXYWaveData::CalcTickRange(double min, double max, double step, int* first, int* last) {
  *first = 1;
  *last = 0;
  // The empty range 1 .. 0 is already stored, so each early return means no grid lines.
  if (!(step > 0.0) || !std::isfinite(step) || !std::isfinite(min) || !std::isfinite(max)) return;
  const double lo = std::trunc(min / step);
  const double hi = std::trunc(max / step);
  // A sane step gives about six lines; far more means the range and the step
  // do not belong together (or the indices do not fit an int).
  if (std::fabs(lo) > 1e9 || std::fabs(hi) > 1e9 || hi - lo > 1000.0) return;
  int f = static_cast<int>(lo);
  int l = static_cast<int>(hi);
  // trunc goes toward zero, so a negative min is already rounded inward (-2.5 gives -2) while a
  // positive one is rounded outward (0.5 gives 0) and needs one more. The equality moves a line
  // off the border. The next line mirrors this for max.
  if (f * step == min || min > 0.0) ++f;
  if (l * step == max || max < 0.0) --l;
  *first = f;
  *last = l;
}

double CXYWaveData::NiceStep(double value) {
  // The 0 returned here is what CalcTickRange treats as no usable step.
  if (!(value > 0.0) || !std::isfinite(value)) return 0.0;
  int digits[4];
  int point = 0;
  FourDigits(value, digits, &point);
  int lead = digits[0];
  // Leads are only lowered, so the step is more than half of the rounded value and at most equal
  // to it. 8 gives 5, 3 gives 2, and 9.9999 is first rounded to 10.00 and gives 10.
  if (lead > 5) lead = 5;
  if (lead == 3) lead = 2;
  return lead * std::pow(10.0, point - 1);
}

namespace {

// Units whose values take decimal prefixes (" 905 ms"); the others (already
// prefixed, or not decimal) are written as plain decimals.
bool TakesPrefix(const std::string& unit) {
  return unit == "s" || unit == "m" || unit == "m/s" || unit == "m/s\u00b2";
}

// Four significant digits as a plain decimal, trailing zeros after the point
// removed: 1523, 0.02847, 12.5.
std::string PlainDigits(const int digits[4], int point) {
  std::string body;
  if (point <= 0) {
    body = "0.";
    body.append(static_cast<size_t>(-point), '0');
    for (int i = 0; i < 4; ++i) body += static_cast<char>('0' + digits[i]);
  } else {
    // Places beyond the fourth digit are filled with zeros: 123456 has digits 1, 2, 3, 5 and point
    // 6 and becomes 123500.
    for (int i = 0; i < std::max(point, 4); ++i) {
      if (i == point) body += '.';
      body += static_cast<char>('0' + (i < 4 ? digits[i] : 0));
    }
  }
  // Zeros are stripped only after a decimal point; otherwise 1000 would shrink to 1.
  if (body.find('.') != std::string::npos) {
    while (body.back() == '0') body.pop_back();
    if (body.back() == '.') body.pop_back();
  }
  return body;
}

}  // namespace

std::string CXYWaveData::FormatValue(double value, const std::string& unit, double zeroBelow) {
  if (value == 0.0 || std::fabs(value) < zeroBelow) return "0";
  if (unit.empty()) return FormatEng(value);
  // Infinity and NaN must leave before FourDigits, which would read their letters as digits.
  if (!std::isfinite(value)) return FormatEng(value) + " " + unit;
  int digits[4];
  int point = 0;
  FourDigits(value, digits, &point);
  const std::string sign(1, value < 0.0 ? '-' : ' ');
  if (!TakesPrefix(unit)) {
    if (point > 15 || point < -8) return FormatEng(value) + " " + unit;
    return sign + PlainDigits(digits, point) + " " + unit;
  }
  // Adding 11 makes 1e-12 land on k = 0; k / 3 then picks the prefix and k % 3 the digits before
  // the point. 0.905 has point 0, so k = 11: prefix "m", three digits, " 905 ms".
  const int k = point + 11;
  if (k < 0 || k / 3 > 8) return FormatEng(value) + " " + unit;
  static const char* const kPrefixes[] = {"p", "n", "\u00b5", "m", "", "k", "M", "G", "T"};
  const int before = k % 3 + 1;
  return sign + PlainDigits(digits, before) + " " + kPrefixes[k / 3] + unit;
}

void CXYWaveData::SetUnits(const std::string& xUnit, const std::string& yUnit) {
  // Setting the same units again does not raise the revision, so a kept picture stays valid. Only
  // the texts change here; converting the values is a matter for ScaleY.
  if (xUnit == m_xUnit && yUnit == m_yUnit) return;
  m_xUnit = xUnit;
  m_yUnit = yUnit;
  ++m_revision;
}

std::string CXYWaveData::FormatEng(double value) {
  if (value == 0.0) return "0";
  const char sign = value < 0.0 ? '-' : ' ';
  if (!std::isfinite(value)) {
    char text[32];
    std::snprintf(text, sizeof text, "%c%.3e", sign, std::fabs(value));
    return text;
  }
  int digits[4];
  int point = 0;
  FourDigits(value, digits, &point);
  const int k = point + 11;
  static const char kPrefixes[] = "pnum KMGT";
  // The digits are rounded before this test, so 9.99996e14 already counts as 1e15 and takes the
  // exponent form.
  if (k < 0 || k / 3 > 8) {
    char text[32];
    std::snprintf(text, sizeof text, "%c%.3e", sign, std::fabs(value));
    return text;
  }
  const char prefix = kPrefixes[k / 3];
  // One to three of the four digits stand before the point, so the text has a point here and
  // stripping zeros cannot damage the whole part: "100.0" becomes "100".
  const int before = k % 3 + 1;
  std::string body;
  for (int i = 0; i < 4; ++i) {
    if (i == before) body += '.';
    body += static_cast<char>('0' + digits[i]);
  }
  // Trailing zeros, then a bare point, go; the prefix follows the last digit.
  if (body.find('.') != std::string::npos) {
    while (body.back() == '0') body.pop_back();
    if (body.back() == '.') body.pop_back();
  }
  std::string text(1, sign);
  text += body;
  if (prefix != ' ') text += prefix;
  return text;
}
