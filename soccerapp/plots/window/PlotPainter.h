// DrawPlot: the one painter of an XY plot, for the screen, the printer, SVG and bitmaps.
#pragma once

#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/string.h>

#include "soccerapp/plots/XYWaveData.h"

class wxDC;

// What DrawPlot draws: the base is everything that stays while only the
// cursor moves (labels, legend box, names and pen samples, frame, back,
// grid, axes, curves); the cursor layer is the cursor line, its markers and
// the legend's values at the cursor.
enum PLOT_LAYERS {
  kPlotLayerBase = 1,
  kPlotLayerCursor = 2,
  kPlotLayerAll = 3,
};

// Draws data on dc: the range labels and the legend (values in the data's
// units, CXYWaveData::FormatX and FormatY), the frame, and in the plot
// rectangle the back colour (colour only), the dotted grid, the dashed zero
// axes, the curves (gaps break them) and the cursor with its markers. Lengths
// come from pixels per millimetre of the device. The mapping from logical
// units to device pixels is done here in double precision (the DC keeps its
// identity mapping), so every device agrees. Monochrome draws every line
// black and fills nothing but the cursor markers (black).
void DrawPlot(wxDC& dc, const CXYWaveData& data, const PLOT_LAYOUT& layout, double pxPerMmX,
              double pxPerMmY, bool monochrome, int layers = kPlotLayerAll);
// The plot and legend rectangles of area (CalcPlotLayout) made to hold their
// texts in the DC's label font: the left margin widened for the y range
// labels, the legend for its values with their unit, so that no label is
// cut at the area's edge. A plot that would be narrower than its left
// margin keeps the plain layout.
PLOT_LAYOUT FitPlotLayout(wxDC& dc, const CXYWaveData& data, const PLOT_RECT& area, double pxPerMmX,
                          double pxPerMmY);
// Lays the plot out in area (FitPlotLayout) and draws it; nothing without data.
void DrawPlotInArea(wxDC& dc, const CXYWaveData& data, const wxRect& area, double pxPerMmX,
                    double pxPerMmY, bool monochrome);
// Pixels per millimetre of a DC from its PPI.
wxRealPoint GetPixelsPerMm(const wxDC& dc);

// The plot as copied: 150 x 100 mm.
constexpr double kPlotCopyWidthMm = 150.0;
constexpr double kPlotCopyHeightMm = 100.0;
// An SVG file of the plot (colour, 150 x 100 mm at 96 dpi); false without
// data or when the file cannot be written.
bool WritePlotSvg(const CXYWaveData& data, const wxString& path);
// The plot drawn in colour on a 150 x 100 mm bitmap at 96 dpi; invalid without data.
wxImage MakePlotImage(const CXYWaveData& data);
