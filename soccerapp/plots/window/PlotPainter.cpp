// DrawPlot: the one painter of an XY plot, for the screen, the printer, SVG and bitmaps.
#include "soccerapp/plots/window/PlotPainter.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/dcmemory.h>
#include <wx/dcsvg.h>
#include <wx/filefn.h>
#include <wx/font.h>
#include <wx/graphics.h>
#include <wx/settings.h>

namespace {

wxColour ToColour(PLOT_RGB rgb) {
  return wxColour(static_cast<unsigned char>(rgb >> 16), static_cast<unsigned char>(rgb >> 8),
                  static_cast<unsigned char>(rgb));
}

// Dot-dot-dash, in pen widths.
const wxDash kDashDotDot[6] = {6, 2, 1, 2, 1, 2};

// A pen of the given style; width 0 (and 1) draws one pixel.
wxPen MakePen(int style, int width, const wxColour& colour) {
  wxPen pen(colour, width < 1 ? 1 : width, wxPENSTYLE_SOLID);
  switch (style) {
    case kPlotPenDot: pen.SetStyle(wxPENSTYLE_DOT); break;
    case kPlotPenDash: pen.SetStyle(wxPENSTYLE_LONG_DASH); break;
    case kPlotPenDashDot: pen.SetStyle(wxPENSTYLE_DOT_DASH); break;
    case kPlotPenDashDotDot:
      pen.SetStyle(wxPENSTYLE_USER_DASH);
      pen.SetDashes(6, kDashDotDot);
      break;
    default: break;
  }
  return pen;
}

// Logical units to device pixels: the axis ends map onto the plot
// rectangle's edges, y upward.
class LogicalMapping {
 public:
  LogicalMapping(const CXYWaveData& data, const PLOT_RECT& plot) {
    const int* ends = data.GetAxisEnds();
    m_x0 = ends[1];
    m_y0 = ends[2];
    const double dx = static_cast<double>(ends[0]) - ends[1];
    const double dy = static_cast<double>(ends[3]) - ends[2];
    m_sx = dx != 0.0 ? plot.Width() / dx : 0.0;
    m_sy = dy != 0.0 ? plot.Height() / dy : 0.0;
    m_left = plot.left;
    m_top = plot.top;
  }
  int X(int logical) const { return m_left + static_cast<int>(std::lround((logical - m_x0) * m_sx)); }
  int Y(int logical) const { return m_top + static_cast<int>(std::lround((logical - m_y0) * m_sy)); }

 private:
  double m_x0 = 0.0, m_y0 = 0.0, m_sx = 0.0, m_sy = 0.0;
  int m_left = 0, m_top = 0;
};

wxFont MakeLabelFont(double pxPerMmY) {
  wxFont font(wxFontInfo().Family(wxFONTFAMILY_SWISS).FaceName("Arial").Light());
  font.SetPixelSize(wxSize(0, std::max(1, PlotMm(3.0, pxPerMmY))));
  return font;
}

// The range labels as drawn: x min, x max, y max, y min.
struct RANGE_LABELS {
  wxString xMin, xMax, yMax, yMin;
};
RANGE_LABELS MakeRangeLabels(const CXYWaveData& data) {
  const double* axis = data.GetAxisRange();
  return {wxString::FromUTF8(data.FormatX(axis[1])), wxString::FromUTF8(data.FormatX(axis[0])),
          wxString::FromUTF8(data.FormatY(axis[2])), wxString::FromUTF8(data.FormatY(axis[3]))};
}

// Range labels around the plot rectangle.
void DrawAxisLabels(wxDC& dc, const CXYWaveData& data, const PLOT_RECT& plot, double ppmX,
                    double ppmY) {
  dc.SetFont(MakeLabelFont(ppmY));
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  dc.SetTextForeground(*wxBLACK);
  const int o = PlotMm(0.5, ppmX);
  const RANGE_LABELS labels = MakeRangeLabels(data);
  const int below = plot.bottom + PlotMm(0.5, ppmY);
  dc.DrawText(labels.xMin, plot.left, below);
  dc.DrawText(labels.xMax, plot.right - dc.GetTextExtent(labels.xMax).x, below);
  dc.DrawText(labels.yMax, plot.left - o - dc.GetTextExtent(labels.yMax).x, plot.top);
  const wxSize yMinSize = dc.GetTextExtent(labels.yMin);
  dc.DrawText(labels.yMin, plot.left - o - yMinSize.x, plot.bottom - yMinSize.y);
}

// The widest value text a legend row can show with the unit: four digits,
// a sign, a point and a prefix.
wxString WidestValue(const std::string& unit) {
  return wxString::FromUTF8("-88.88 \u00b5" + unit);
}

void DrawLegend(wxDC& dc, const CXYWaveData& data, const PLOT_RECT& legend, double ppmX,
                double ppmY, bool monochrome, int layers) {
  const int insetX = PlotMm(0.5, ppmX);
  const int insetY = PlotMm(0.5, ppmY);
  const wxRect box(legend.left + insetX, legend.top + insetY, legend.Width() - 2 * insetX,
                   legend.Height() - 2 * insetY);
  if (layers & kPlotLayerBase) {
    dc.SetPen(wxPen(*wxBLACK, 1));
    if (monochrome) {
      dc.SetBrush(*wxTRANSPARENT_BRUSH);
    } else {
      dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
    }
    dc.DrawRectangle(box);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
  }
  dc.SetFont(MakeLabelFont(ppmY));
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  dc.SetTextForeground(*wxBLACK);
  const int h = PlotMm(3.0, ppmY);
  const int nameX = box.x + insetX + 1;
  const int a = box.x + PlotMm(13.6, ppmX);
  const int b = box.x + PlotMm(20.4, ppmX);
  int y = box.y + insetY + 1;
  const int cursor = data.GetCursorIndex();
  if (cursor >= 0) {
    if (layers & kPlotLayerBase) dc.DrawText("Time: ", a - 8, y);
    if (layers & kPlotLayerCursor) dc.DrawText(wxString::FromUTF8(data.FormatX(data.GetX()[cursor])), b + 3, y);
  }
  for (int c = 0; c < data.GetCurveCount(); ++c) {
    if (!data.IsVisible(c)) continue;
    y += h;
    if (layers & kPlotLayerBase) {
      dc.DrawText(wxString::FromUTF8(data.GetName(c)), nameX, y);
      const PLOT_PEN& record = data.GetPens()[c];
      dc.SetPen(MakePen(record.style, record.width, monochrome ? *wxBLACK : ToColour(record.colour)));
      dc.DrawLine(a + 9, y + h / 2, b - 4, y + h / 2);
      dc.DrawLine(a + 9, y + h / 2 + 1, b - 4, y + h / 2 + 1);
    }
    if (cursor >= 0 && (layers & kPlotLayerCursor))
      dc.DrawText(wxString::FromUTF8(data.FormatY(data.GetY(c)[cursor])), b, y);
  }
  dc.SetPen(wxNullPen);
}

// One curve as polylines between its gaps; runs of points on one pixel count once.
void DrawCurve(wxDC& dc, const std::vector<PLOT_POINT>& points, const LogicalMapping& map,
               std::vector<wxPoint>& run) {
  run.clear();
  for (const PLOT_POINT& p : points) {
    if (p.x == kPlotGap) {
      if (run.size() > 1) dc.DrawLines(static_cast<int>(run.size()), run.data());
      run.clear();
      continue;
    }
    const wxPoint d(map.X(p.x), map.Y(p.y));
    if (run.empty() || run.back() != d) run.push_back(d);
  }
  if (run.size() > 1) {
    dc.DrawLines(static_cast<int>(run.size()), run.data());
  } else if (run.size() == 1) {
    dc.DrawPoint(run[0]);
  }
}

// The frame with the DC's pen (black), then in colour the back over it
// (the fill covers the left and top lines; the right and bottom ones stay).
void DrawFrameAndBack(wxDC& dc, const CXYWaveData& data, const PLOT_RECT& r, bool monochrome) {
  dc.SetPen(*wxBLACK_PEN);
  const wxPoint frame[5] = {{r.left, r.top}, {r.left, r.bottom}, {r.right, r.bottom}, {r.right, r.top},
                            {r.left, r.top}};
  dc.DrawLines(5, frame);
  if (monochrome) return;
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(ToColour(data.GetBackColour())));
  dc.DrawRectangle(r.left, r.top, r.Width(), r.Height());
}

// Dotted grid lines at the tick indices but 0, then the dashed zero lines
// where the range spans zero; both across the whole plot.
void DrawGridAndAxes(wxDC& dc, const CXYWaveData& data, const LogicalMapping& map, const wxColour& colour) {
  const int* ticks = data.GetTickRange();
  const int top = map.Y(CXYWaveData::kLogicalMax);
  const int bottom = map.Y(CXYWaveData::kLogicalMin);
  const int left = map.X(CXYWaveData::kLogicalMin);
  const int right = map.X(CXYWaveData::kLogicalMax);
  dc.SetPen(MakePen(kPlotPenDot, 0, colour));
  for (int i = ticks[0]; i <= ticks[1]; ++i) {
    if (i == 0) continue;
    const int x = map.X(data.MapX(i * data.GetXStep()));
    dc.DrawLine(x, top, x, bottom);
  }
  for (int i = ticks[2]; i <= ticks[3]; ++i) {
    if (i == 0) continue;
    const int y = map.Y(data.MapY(i * data.GetYStep()));
    dc.DrawLine(left, y, right, y);
  }
  const double* axis = data.GetAxisRange();
  dc.SetPen(MakePen(kPlotPenDash, 0, colour));
  if (axis[1] < 0.0 && 0.0 < axis[0]) {
    const int x = map.X(data.MapX(0.0));
    dc.DrawLine(x, top, x, bottom);
  }
  if (axis[3] < 0.0 && 0.0 < axis[2]) {
    const int y = map.Y(data.MapY(0.0));
    dc.DrawLine(left, y, right, y);
  }
}

// Every visible curve in curve order with its own pen.
void DrawCurves(wxDC& dc, const CXYWaveData& data, const LogicalMapping& map, bool monochrome) {
  std::vector<wxPoint> run;
  run.reserve(static_cast<size_t>(data.GetSampleCount()));
  for (int c = 0; c < data.GetCurveCount(); ++c) {
    if (!data.IsVisible(c)) continue;
    const PLOT_PEN& record = data.GetPens()[c];
    dc.SetPen(MakePen(record.style, record.width, monochrome ? *wxBLACK : ToColour(record.colour)));
    DrawCurve(dc, data.GetPoints(c), map, run);
  }
}

// The cursor line across the plot and a square of about 1 mm each way on
// every visible curve's sample at the cursor.
void DrawCursor(wxDC& dc, const CXYWaveData& data, const LogicalMapping& map, double pxPerMmX,
                double pxPerMmY, bool monochrome) {
  const int cursor = data.GetCursorIndex();
  if (cursor < 0) return;
  const wxColour colour = monochrome ? *wxBLACK : ToColour(data.GetCursorColour());
  const int x = map.X(data.MapX(data.GetX()[cursor]));
  dc.SetPen(wxPen(colour, 1));
  dc.DrawLine(x, map.Y(CXYWaveData::kLogicalMax), x, map.Y(CXYWaveData::kLogicalMin));
  const int hx = static_cast<int>(pxPerMmX);
  const int hy = static_cast<int>(pxPerMmY);
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(colour));
  for (int c = 0; c < data.GetCurveCount(); ++c) {
    if (!data.IsVisible(c)) continue;
    const PLOT_POINT& p = data.GetPoints(c)[cursor];
    if (p.x == kPlotGap) continue;
    dc.DrawRectangle(map.X(p.x) - hx, map.Y(p.y) - hy, 2 * hx + 1, 2 * hy + 1);
  }
}

}  // namespace

wxRealPoint GetPixelsPerMm(const wxDC& dc) {
  const wxSize ppi = dc.GetPPI();
  return wxRealPoint(ppi.x > 0 ? ppi.x / 25.4 : 96.0 / 25.4, ppi.y > 0 ? ppi.y / 25.4 : 96.0 / 25.4);
}

void DrawPlot(wxDC& dc, const CXYWaveData& data, const PLOT_LAYOUT& layout, double pxPerMmX,
              double pxPerMmY, bool monochrome, int layers) {
  if (!data.HasData()) return;
  const wxPen oldPen = dc.GetPen();
  const wxBrush oldBrush = dc.GetBrush();
  const wxFont oldFont = dc.GetFont();
  const int oldMode = dc.GetBackgroundMode();
  // Lines are drawn as whole pixels, as a plot of one-pixel pens should be
  // (and smoothing thousands of segments costs ten times the drawing).
  wxGraphicsContext* gc = dc.GetGraphicsContext();
  const wxAntialiasMode oldAntialias = gc != nullptr ? gc->GetAntialiasMode() : wxANTIALIAS_DEFAULT;
  if (gc != nullptr) gc->SetAntialiasMode(wxANTIALIAS_NONE);
  const bool base = (layers & kPlotLayerBase) != 0;
  if (base) DrawAxisLabels(dc, data, layout.plot, pxPerMmX, pxPerMmY);
  DrawLegend(dc, data, layout.legend, pxPerMmX, pxPerMmY, monochrome, layers);

  const PLOT_RECT& r = layout.plot;
  if (r.Width() > 0 && r.Height() > 0) {
    if (base) DrawFrameAndBack(dc, data, r, monochrome);
    dc.SetClippingRegion(r.left, r.top, r.Width(), r.Height());
    const LogicalMapping map(data, r);
    if (base) {
      DrawGridAndAxes(dc, data, map, monochrome ? *wxBLACK : ToColour(data.GetGridColour()));
      DrawCurves(dc, data, map, monochrome);
    }
    if (layers & kPlotLayerCursor) DrawCursor(dc, data, map, pxPerMmX, pxPerMmY, monochrome);
    dc.DestroyClippingRegion();
  }
  if (gc != nullptr) gc->SetAntialiasMode(oldAntialias);
  dc.SetPen(oldPen);
  dc.SetBrush(oldBrush);
  dc.SetFont(oldFont);
  dc.SetBackgroundMode(oldMode);
}

PLOT_LAYOUT FitPlotLayout(wxDC& dc, const CXYWaveData& data, const PLOT_RECT& area, double pxPerMmX,
                          double pxPerMmY) {
  PLOT_LAYOUT layout = CalcPlotLayout(area, pxPerMmX, pxPerMmY);
  if (!data.HasData()) return layout;
  const wxFont oldFont = dc.GetFont();
  dc.SetFont(MakeLabelFont(pxPerMmY));
  // The y labels end half a millimetre left of the plot and start inside the area.
  const RANGE_LABELS labels = MakeRangeLabels(data);
  const int yLabels = std::max(dc.GetTextExtent(labels.yMax).x, dc.GetTextExtent(labels.yMin).x);
  const int left = area.left + 1 + yLabels + PlotMm(0.5, pxPerMmX);
  PLOT_LAYOUT fitted = layout;
  fitted.plot.left = std::max(layout.plot.left, left);
  // The legend's values start at its value column and end inside its box.
  const int inset = PlotMm(0.5, pxPerMmX);
  const int room = (layout.legend.right - inset) - (layout.legend.left + inset + PlotMm(20.4, pxPerMmX)) - 1;
  const int values = std::max(dc.GetTextExtent(WidestValue(data.GetYUnit())).x,
                              dc.GetTextExtent(WidestValue(data.GetXUnit())).x + 3);
  if (values > room) {
    fitted.plot.right -= values - room;
    fitted.legend.left -= values - room;
  }
  dc.SetFont(oldFont);
  // A plot too narrow for its texts keeps the plain layout.
  return fitted.plot.Width() > fitted.plot.left - area.left ? fitted : layout;
}

void DrawPlotInArea(wxDC& dc, const CXYWaveData& data, const wxRect& area, double pxPerMmX,
                    double pxPerMmY, bool monochrome) {
  if (!data.HasData()) return;
  const PLOT_RECT rect{area.x, area.y, area.x + area.width, area.y + area.height};
  DrawPlot(dc, data, FitPlotLayout(dc, data, rect, pxPerMmX, pxPerMmY), pxPerMmX, pxPerMmY, monochrome);
}

namespace {

constexpr double kCopyDpi = 96.0;

wxSize CopySize() {
  return wxSize(PlotMm(kPlotCopyWidthMm, kCopyDpi / 25.4), PlotMm(kPlotCopyHeightMm, kCopyDpi / 25.4));
}

}  // namespace

bool WritePlotSvg(const CXYWaveData& data, const wxString& path) {
  if (!data.HasData()) return false;
  const wxSize size = CopySize();
  {
    wxSVGFileDC dc(path, size.x, size.y, kCopyDpi, "Soccer Dravik Figure");
    if (!dc.IsOk()) return false;
    DrawPlotInArea(dc, data, wxRect(wxPoint(0, 0), size), kCopyDpi / 25.4, kCopyDpi / 25.4, false);
  }
  return wxFileExists(path);
}

wxImage MakePlotImage(const CXYWaveData& data) {
  if (!data.HasData()) return wxImage();
  const wxSize size = CopySize();
  wxBitmap bitmap(size.x, size.y, 24);
  {
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(*wxWHITE));
    dc.Clear();
    DrawPlotInArea(dc, data, wxRect(wxPoint(0, 0), size), kCopyDpi / 25.4, kCopyDpi / 25.4, false);
  }
  return bitmap.ConvertToImage();
}
