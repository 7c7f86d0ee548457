// The XY plot control and its painter: SVG drawn and read back, screen pixels, copy, print and preferences.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/colordlg.h>
#include <wx/dataobj.h>
#include <wx/dcmemory.h>
#include <wx/dcsvg.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/settings.h>
#include <wx/tokenzr.h>
#include <wx/utils.h>
#include <wx/xml/xml.h>

#include "platform/message_seam.h"
#include "platform/page_printout.h"
#include "platform/tests/gui_test_support.h"
#include "soccerapp/plots/window/PlotPainter.h"
#include "soccerapp/plots/window/PlotPreferencesDlg.h"
#include "soccerapp/plots/window/XYWaveCtrl.h"

namespace {

// Three curves over 0 .. 1 s in 11 samples: a ramp -2 .. 8, a constant 1
// (both visible) and a hidden one far outside; cursor at sample 5.
void FillSample(CXYWaveData& data) {
  // A fatal assertion in this helper leaves only the helper, so a failed SetSize shows as a
  // failure while the calling test runs on.
  ASSERT_EQ(data.SetSize(3, 11), kPlotOk);
  std::vector<double> x(11), ramp(11), flat(11, 1.0), far(11, 500.0);
  for (int j = 0; j < 11; ++j) {
    x[j] = j * 0.1;
    ramp[j] = -2.0 + j;
  }
  data.SetXData(x.data());
  data.SetCurveData(0, ramp.data(), "Ramp", true);
  data.SetCurveData(1, flat.data(), "Flat", true);
  data.SetCurveData(2, far.data(), "Far", false);
  // Sample 5 lies at x = 0.5, where the ramp reads -2 + 5 = 3 and the flat curve 1.
  data.SetCursorIndex(5);
}

wxString TempPath(const wxString& name) {
  // The process id keeps test programs running at the same time from overwriting each other's
  // files. Nothing is created here; the caller writes and removes the file.
  return wxFileName(wxFileName::GetTempDir(), wxString::Format("soc-plots-%ld-%s", wxGetProcessId(), name))
      .GetFullPath();
}

// Every element of an SVG tree, depth first.
void Collect(wxXmlNode* node, std::vector<wxXmlNode*>& out) {
  for (wxXmlNode* child = node->GetChildren(); child != nullptr; child = child->GetNext()) {
    if (child->GetType() != wxXML_ELEMENT_NODE) continue;
    out.push_back(child);
    // A parent is listed before its descendants, so the result keeps document order. The legend
    // tests rely on this to find a value right after its name.
    Collect(child, out);
  }
}

// The points of a path's "d" (M x y L x y ...), or of a polyline's "points".
std::vector<wxPoint> PathPoints(wxXmlNode* node) {
  // A path has "d" and a polyline "points"; an element with neither gives an empty string and
  // therefore no points.
  wxString d = node->GetAttribute("d", node->GetAttribute("points"));
  // Command letters and commas become blanks, so only numbers are left to split: "M10.0 20.0 L30.2
  // 40.6" gives (10,20) and (30,41) after rounding. This works only for absolute move and line
  // commands.
  d.Replace("M", " ");
  d.Replace("L", " ");
  d.Replace(",", " ");
  std::vector<double> numbers;
  wxStringTokenizer tokens(d, " \t\n");
  while (tokens.HasMoreTokens()) {
    double v = 0.0;
    // ToCDouble expects a decimal point whatever the locale. A token that is no number is dropped.
    if (tokens.GetNextToken().ToCDouble(&v)) numbers.push_back(v);
  }
  std::vector<wxPoint> points;
  // Writing the test as i + 1 < size avoids an unsigned underflow on an empty list and drops a
  // last number without a partner.
  for (size_t i = 0; i + 1 < numbers.size(); i += 2)
    points.emplace_back(static_cast<int>(std::lround(numbers[i])), static_cast<int>(std::lround(numbers[i + 1])));
  return points;
}

// The stroke colour a line element (or its group) is drawn with.
wxString StrokeOf(wxXmlNode* node) {
  // The SVG device context puts the pen on an enclosing group, so the search climbs from the
  // element towards the root and the nearest stroke wins.
  for (wxXmlNode* n = node; n != nullptr; n = n->GetParent()) {
    wxString style = n->GetAttribute("style");
    const int at = style.Find("stroke:");
    // "stroke:" has 7 characters. With its colon it does not match "stroke-width:", so
    // "fill:#000000; stroke:#00ff00; stroke-width:1" gives "#00ff00".
    if (at != wxNOT_FOUND) return style.Mid(at + 7).BeforeFirst(';').Trim().Trim(false);
    if (n->HasAttribute("stroke")) return n->GetAttribute("stroke");
  }
  return wxString();
}

// One drawing read back from its file. The node pointers belong to doc and are valid only while it
// lives; moving the struct keeps them valid, because the document itself stays where it is on the
// heap.
struct SvgPlot {
  std::vector<wxXmlNode*> elements;
  std::vector<wxXmlNode*> lines;      // paths and polylines
  std::vector<wxString> texts;
  std::unique_ptr<wxXmlDocument> doc;
};

SvgPlot DrawToSvg(const CXYWaveData& data, bool monochrome, const wxSize& size) {
  SvgPlot svg;
  const wxString path = TempPath("plot.svg");
  {
    // The inner scope matters: the file is complete only once the device context is destroyed, and
    // it must be complete before it is loaded below.
    wxSVGFileDC dc(path, size.x, size.y, 96.0);
    // The scale is in pixels per millimetre: 96 / 25.4 is about 3.78, so the 567 x 378 picture
    // used by the tests stands for about 150 x 100 mm.
    DrawPlotInArea(dc, data, wxRect(wxPoint(0, 0), size), 96.0 / 25.4, 96.0 / 25.4, monochrome);
  }
  svg.doc = std::make_unique<wxXmlDocument>();
  EXPECT_TRUE(svg.doc->Load(path));
  wxRemoveFile(path);
  // A drawing that cannot be read returns empty lists. The failure was already recorded above with
  // EXPECT, since ASSERT cannot be used in a function that returns a value.
  if (!svg.doc->IsOk()) return svg;
  Collect(svg.doc->GetRoot(), svg.elements);
  for (wxXmlNode* e : svg.elements) {
    if (e->GetName() == "path" || e->GetName() == "polyline" || e->GetName() == "line") svg.lines.push_back(e);
    // Texts are stored without surrounding blanks, so expected labels must be trimmed the same way
    // before they are compared.
    if (e->GetName() == "text") svg.texts.push_back(e->GetNodeContent().Trim().Trim(false));
  }
  return svg;
}

TEST(PlotSvg, CurvesGridLabelsAndMonochrome) {
  CXYWaveData data;
  FillSample(data);
  const wxSize size(567, 378);
  const SvgPlot svg = DrawToSvg(data, false, size);
  ASSERT_FALSE(svg.lines.empty());
  const double ppm = 96.0 / 25.4;
  // The same rectangle and scale as in DrawToSvg, so this layout gives the pixel edges the painter
  // worked with.
  const PLOT_LAYOUT layout = CalcPlotLayout(PLOT_RECT{0, 0, size.x, size.y}, ppm, ppm);
  const PLOT_RECT& p = layout.plot;

  // One polyline per visible curve: the lines of more than two points.
  std::vector<std::vector<wxPoint>> polylines;
  int verticalGrid = 0;
  int horizontalGrid = 0;
  for (wxXmlNode* line : svg.lines) {
    const std::vector<wxPoint> points = PathPoints(line);
    // The curves have 11 points each, so a limit of 5 keeps them and leaves out small shapes with
    // few points.
    if (points.size() > 5) polylines.push_back(points);
    if (points.size() != 2) continue;
    // Grid lines span the plot rectangle from edge to edge.
    if (points[0].x == points[1].x && std::abs(points[0].y - p.top) <= 1 && std::abs(points[1].y - p.bottom) <= 1)
      ++verticalGrid;
    // One pixel of tolerance at either end absorbs rounding. Legend lines have two points as well,
    // but do not reach from edge to edge.
    if (points[0].y == points[1].y && std::abs(points[0].x - p.left) <= 1 && std::abs(points[1].x - p.right) <= 1)
      ++horizontalGrid;
  }
  ASSERT_EQ(polylines.size(), 2u);
  EXPECT_EQ(polylines[0].size(), 11u);
  // The ramp covers the full x range and the full visible y range, so it must run from corner to
  // corner. If the hidden curve at 500 counted towards the range, the end would lie far below the
  // top edge.
  EXPECT_EQ(polylines[0].front(), wxPoint(p.left, p.bottom));
  EXPECT_EQ(polylines[0].back(), wxPoint(p.right, p.top));
  EXPECT_EQ(polylines[1].size(), 11u);

  // x 0 .. 1, step NiceStep(0.167) = 0.1: lines at 0.1 .. 0.9 (9) and the cursor line;
  // y -2 .. 8, step NiceStep(1.67) = 1: lines at -1 .. 7 but not 0 (8) and the dashed zero line.
  const int* t = data.GetTickRange();
  // The tick range holds the first and last index for x, then the same pair for y. Both ends are
  // included, hence the + 1.
  EXPECT_EQ(t[1] - t[0] + 1, 9);
  // From -1 to 7 there are nine ticks; the one at zero is taken off because the zero line is drawn
  // separately.
  EXPECT_EQ(t[3] - t[2] + 1 - 1, 8);
  // The cursor at x = 0.5 falls on a grid line but is an element of its own, so it adds one to the
  // count.
  EXPECT_EQ(verticalGrid, 9 + 1);
  // The extra line is the zero line, which also spans the plot.
  EXPECT_EQ(horizontalGrid, 8 + 1);

  // The four range labels, the legend's header and the visible names only.
  for (const char* label : {"0", " 1", " 8", "-2", "Time:", " 500m", "Ramp", "Flat"}) {
    const wxString want = wxString(label).Trim().Trim(false);
    EXPECT_NE(std::find(svg.texts.begin(), svg.texts.end(), want), svg.texts.end()) << label;
  }
  EXPECT_EQ(std::find(svg.texts.begin(), svg.texts.end(), "Far"), svg.texts.end());

  // Colour: the ramp's green pen; monochrome: every line black.
  int green = 0;
  int cyan = 0;
  for (wxXmlNode* line : svg.lines) {
    // The comparison adds 0 or 1 per line. Lower makes it independent of how the hex digits are
    // written.
    green += StrokeOf(line).Lower().Contains("#00ff00");
    cyan += StrokeOf(line).Lower().Contains("#00ffff");
  }
  EXPECT_EQ(green, 1 + 2);  // the curve and its two legend lines
  EXPECT_EQ(cyan, 9 + 8 + 1);  // grid lines and the zero line
  const SvgPlot mono = DrawToSvg(data, true, size);
  // Monochrome may change only the colours, so the number of lines must stay the same.
  ASSERT_EQ(mono.lines.size(), svg.lines.size());
  int black = 0;
  for (wxXmlNode* line : mono.lines) {
    const wxString stroke = StrokeOf(line).Lower();
    black += stroke == "#000000";
    EXPECT_TRUE(stroke == "#000000" || stroke == "none") << stroke;
  }
  // At least the 9 vertical and 8 horizontal grid lines, the zero line, two curves and the cursor,
  // 21 in all. Legend lines may add to this, so it is a lower bound.
  EXPECT_GE(black, 9 + 8 + 1 + 2 + 1);
}

TEST(PlotSvg, GapsBreakTheCurveAndEmptyDataDrawsNothing) {
  CXYWaveData data;
  ASSERT_EQ(data.SetSize(1, 9), kPlotOk);
  const double x[9] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
  // The NAN at index 4 splits nine samples into 0 .. 3 and 5 .. 8: two runs of four points. A
  // painter that bridged the gap would give one longer line instead.
  const double y[9] = {0, 1, 4, 9, NAN, 25, 16, 9, 4};
  data.SetXData(x);
  data.SetCurveData(0, y, "Gap", true);
  const SvgPlot svg = DrawToSvg(data, false, wxSize(567, 378));
  int runs = 0;
  for (wxXmlNode* line : svg.lines)
    if (PathPoints(line).size() == 4) ++runs;
  EXPECT_EQ(runs, 2);

  // No size was ever set, so there is nothing to plot: the writer reports failure and the image is
  // invalid.
  CXYWaveData empty;
  EXPECT_FALSE(WritePlotSvg(empty, TempPath("empty.svg")));
  EXPECT_FALSE(MakePlotImage(empty).IsOk());
}

// Every text of the SVG with where it starts (its x).
std::vector<std::pair<wxString, double>> TextsWithX(const SvgPlot& svg) {
  std::vector<std::pair<wxString, double>> texts;
  for (wxXmlNode* e : svg.elements) {
    if (e->GetName() != "text") continue;
    double x = 0.0;
    e->GetAttribute("x").ToCDouble(&x);
    texts.emplace_back(e->GetNodeContent().Trim().Trim(false), x);
  }
  return texts;
}

// The legend's value of each curve is its sample at the cursor: curves
// whose every sample differs, the cursor on a known sample.
TEST(PlotSvg, LegendShowsEachCurvesValueAtTheCursor) {
  CXYWaveData data;
  ASSERT_EQ(data.SetSize(2, 9), kPlotOk);
  std::vector<double> x(9), squares(9), falling(9);
  for (int j = 0; j < 9; ++j) {
    x[j] = 0.01 * j;
    squares[j] = 1.0 + 0.25 * j * j;
    falling[j] = 7.0 - 0.5 * j;
  }
  data.SetXData(x.data());
  data.SetCurveData(0, squares.data(), "Squares", true);
  data.SetCurveData(1, falling.data(), "Falling", true);
  // At sample 4 both curves read 5, so that position could not reveal swapped values. Samples 3
  // (3.25 and 5.5) and 7 (13.25 and 3.5) do.
  for (const int cursor : {3, 4, 7}) {
    SCOPED_TRACE(cursor);
    data.SetCursorIndex(cursor);
    const SvgPlot svg = DrawToSvg(data, false, wxSize(567, 378));
    // The rows in order: the time, then one value per curve.
    std::vector<std::string> values;
    const std::vector<std::pair<wxString, double>> texts = TextsWithX(svg);
    // A row's value is the text drawn right after its name. Stopping one short of the end keeps i
    // + 1 inside the list.
    for (size_t i = 0; i + 1 < texts.size(); ++i) {
      const wxString& row = texts[i].first;
      if (row == "Time:" || row == "Squares" || row == "Falling") values.push_back(texts[i + 1].first.utf8_string());
    }
    // The expected texts get the same trimming as those read back from the SVG.
    const auto text = [](const std::string& s) { return wxString::FromUTF8(s).Trim().Trim(false).utf8_string(); };
    EXPECT_EQ(values, (std::vector<std::string>{text(data.FormatX(x[cursor])), text(data.FormatY(squares[cursor])),
                                                text(data.FormatY(falling[cursor]))}));
  }
}

// Labels say their unit after the prefix (905 ms, not 905m) and are not
// cut at the picture's edges, however wide; a value zero but for rounding
// noise reads 0.
TEST(PlotSvg, LabelsCarryTheirUnitAndStayInsideThePicture) {
  CXYWaveData data;
  ASSERT_EQ(data.SetSize(2, 5), kPlotOk);
  const double x[5] = {0.0, 0.2, 0.4, 0.6, 0.905};
  const double slow[5] = {-3.312e-5, -1e-5, 0.0, 1e-5, 2.847e-5};
  // These samples are only rounding noise, many orders below the other curve's range of about
  // 6e-5.
  const double still[5] = {4.55e-14, 0.0, -1.59e-15, 0.0, 2e-15};
  data.SetXData(x);
  data.SetCurveData(0, slow, "R Foot", true);
  data.SetCurveData(1, still, "L Foot", true);
  data.SetUnits("s", "m/s");
  // Sample 4 is the last one, at 0.905 s, where the second curve holds 2e-15.
  data.SetCursorIndex(4);
  const wxSize size(567, 378);
  const SvgPlot svg = DrawToSvg(data, false, size);
  const std::vector<std::pair<wxString, double>> texts = TextsWithX(svg);
  std::vector<wxString> all;
  for (const auto& [text, at] : texts) {
    all.push_back(text);
    // The start position can only show an overrun on the left. The SVG does not give a text's
    // width, so the right edge is checked on pixels further down.
    EXPECT_GE(at, 0.0) << text << " starts left of the picture";
  }
  // The limits are the data's own extremes: 0.905 s as 905 ms, -3.312e-5 as -33.12 and 2.847e-5 as
  // 28.47 with the micro prefix.
  for (const char* label : {"0", "905 ms", "-33.12 \u00b5m/s", "28.47 \u00b5m/s"}) {
    EXPECT_NE(std::find(all.begin(), all.end(), wxString::FromUTF8(label)), all.end()) << label;
  }
  // L Foot's value at the cursor is 2e-15: 0.
  const auto foot = std::find(all.begin(), all.end(), "L Foot");
  // Both checks must come before the dereference below: the name has to exist and a text has to
  // follow it.
  ASSERT_NE(foot, all.end());
  ASSERT_NE(foot + 1, all.end());
  EXPECT_EQ(*(foot + 1), "0");

  // On a picture, no text runs over the left or right edge.
  const wxImage image = MakePlotImage(data);
  ASSERT_TRUE(image.IsOk());
  // Only the two outermost pixel columns are looked at, since a text cut by an edge leaves ink
  // there.
  for (const int column : {0, image.GetWidth() - 1}) {
    int ink = 0;
    for (int y = 0; y < image.GetHeight(); ++y) {
      // Ink means a pixel dark in all three channels, so a light background does not count.
      ink += image.GetRed(column, y) < 128 && image.GetGreen(column, y) < 128 && image.GetBlue(column, y) < 128;
    }
    EXPECT_EQ(ink, 0) << "text cut at column " << column;
  }
}

// Gives each test a fresh plot control in its own frame. The control starts without data; a test
// that needs curves calls Fill.
class PlotCtrlTest : public testing::Test {
 protected:
  void SetUp() override {
    m_frame = new wxFrame(nullptr, wxID_ANY, "plot", wxPoint(0, 0), wxSize(860, 560));
    m_plot = new CXYWaveCtrl;
    ASSERT_TRUE(m_plot->CreateControl(wxRect(0, 0, 800, 500), m_frame, 1054));
  }
  void TearDown() override {
    // Destroy defers a frame's deletion to the event loop, so events are processed here to finish
    // it before the next test. The plot control goes with the frame as its child.
    m_frame->Destroy();
    guitest::ProcessEvents();
  }
  void Fill() {
    CXYWaveData& data = m_plot->GetData();
    FillSample(data);
  }
  // Paints the control into a bitmap of the control's own size, so the pixels do not depend on the
  // window being visible.
  wxImage Paint() {
    wxBitmap bitmap(800, 500, 24);
    {
      // The device context must be gone before the bitmap is converted, because a bitmap still
      // selected into one is not ready to be read.
      wxMemoryDC dc(bitmap);
      m_plot->PaintTo(dc, wxSize(800, 500));
    }
    return bitmap.ConvertToImage();
  }
  wxFrame* m_frame = nullptr;
  CXYWaveCtrl* m_plot = nullptr;
};

TEST_F(PlotCtrlTest, PaintsBackCursorAndFaceWithoutData) {
  const wxImage empty = Paint();
  const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
  EXPECT_EQ(wxColour(empty.GetRed(400, 250), empty.GetGreen(400, 250), empty.GetBlue(400, 250)), face);

  Fill();
  const wxImage image = Paint();
  wxMemoryDC probe;
  // Paint draws through a memory device context, so its resolution is asked for here to arrive at
  // the same layout.
  const wxRealPoint ppm(probe.GetPPI().x / 25.4, probe.GetPPI().y / 25.4);
  const PLOT_LAYOUT layout = CalcPlotLayout(PLOT_RECT{0, 0, 800, 500}, ppm.x, ppm.y);
  const PLOT_RECT& p = layout.plot;
  // The cursor stands at sample 5 of 11: the middle; red from top to bottom.
  const int cursorX = p.left + static_cast<int>(std::lround((m_plot->GetData().MapX(0.5) + 16384) *
                                                            p.Width() / 32767.0));
  // Counts red pixels in every tenth row of the cursor's column, leaving out two pixels at either
  // end.
  int red = 0;
  for (int y = p.top + 2; y < p.bottom - 2; y += 10)
    if (image.GetRed(cursorX, y) == 255 && image.GetGreen(cursorX, y) == 0) ++red;
  // Up to a few rows may miss, where another line crosses the cursor. A plot 400 pixels high gives
  // 40 samples, of which 396 / 10 - 2 = 37 must be red.
  EXPECT_GE(red, (p.Height() - 4) / 10 - 2);
  // Back colour black somewhere off every line: just right of the left edge, below the flat curve.
  const int by = p.bottom - (p.Height() * 3) / 20;
  // 3/20 of the height above the bottom is y = -2 + 1.5 = -0.5, between the grid line at -1 and
  // the zero line. A channel sum of 0 means black.
  EXPECT_EQ(image.GetRed(p.left + 3, by) + image.GetGreen(p.left + 3, by) + image.GetBlue(p.left + 3, by), 0);
  // The margin is the face colour.
  EXPECT_EQ(wxColour(image.GetRed(2, 250), image.GetGreen(2, 250), image.GetBlue(2, 250)), face);
}

// A cursor move repaints from the kept picture: the old cursor goes, and a
// change of data or colours is never hidden behind the kept picture.
TEST_F(PlotCtrlTest, RepaintsFollowCursorDataAndColours) {
  Fill();
  wxMemoryDC probe;
  const wxRealPoint ppm(probe.GetPPI().x / 25.4, probe.GetPPI().y / 25.4);
  const PLOT_RECT p = CalcPlotLayout(PLOT_RECT{0, 0, 800, 500}, ppm.x, ppm.y).plot;
  // MapX gives a logical position starting at -16384. Shifting it by 16384 and scaling 32767 units
  // to the plot's width turns it into a pixel column.
  const auto columnX = [&](double x) {
    return p.left + static_cast<int>(std::lround((m_plot->GetData().MapX(x) + 16384) * p.Width() / 32767.0));
  };
  // One seventh down is y = 8 - 10 / 7, about 6.57, so the row also misses the grid lines at 6 and
  // 7.
  const int y = p.top + p.Height() / 7;  // above both curves
  const auto isRed = [&](const wxImage& image, int x) {
    return image.GetRed(x, y) == 255 && image.GetGreen(x, y) == 0 && image.GetBlue(x, y) == 0;
  };
  wxImage image = Paint();
  EXPECT_TRUE(isRed(image, columnX(0.5)));
  m_plot->SetCursorAtX(0.3, false);
  image = Paint();
  // The vertical grid line at 0.5 may show here again, but not the cursor's red.
  EXPECT_FALSE(isRed(image, columnX(0.5)));
  EXPECT_TRUE(isRed(image, columnX(0.3)));
  const int bx = p.left + 3;
  EXPECT_EQ(image.GetRed(bx, y) + image.GetGreen(bx, y) + image.GetBlue(bx, y), 0);
  // The colour goes straight into the data with no call on the control, so the next paint has to
  // notice the change by itself.
  m_plot->GetData().SetColours(PlotRgb(0, 0, 200), CXYWaveData::kDefaultGrid, CXYWaveData::kDefaultCursor);
  image = Paint();
  EXPECT_EQ(image.GetBlue(bx, y), 200);
  // Index -1 means no cursor, so its line must vanish from the picture.
  m_plot->GetData().SetCursorIndex(-1);
  image = Paint();
  EXPECT_FALSE(isRed(image, columnX(0.3)));
}

TEST_F(PlotCtrlTest, CopyOffersSvgAndBitmap) {
  EXPECT_EQ(m_plot->MakeClipboardData(), nullptr);
  Fill();
  // The test keeps this object itself; it is never handed to the clipboard.
  std::unique_ptr<wxDataObjectComposite> data(m_plot->MakeClipboardData());
  ASSERT_NE(data, nullptr);
  const wxDataFormat svgFormat("image/svg+xml");
  EXPECT_TRUE(data->IsSupported(svgFormat));
  EXPECT_TRUE(data->IsSupported(wxDF_BITMAP));
  // The size is asked first because GetDataHere writes into a buffer the caller must have made
  // large enough.
  const size_t bytes = data->GetDataSize(svgFormat);
  ASSERT_GT(bytes, 100u);
  std::string text(bytes, '\0');
  ASSERT_TRUE(data->GetDataHere(svgFormat, text.data()));
  EXPECT_NE(text.find("<svg"), std::string::npos);
  EXPECT_NE(text.find("Ramp"), std::string::npos);

  EXPECT_EQ(m_plot->CopyToClipboard(), 0);
  // Opened only after the copy has finished, since the clipboard can be open once at a time. The
  // locker closes it at the end of the test.
  wxClipboardLocker lock;
  ASSERT_TRUE(!!lock);
  EXPECT_TRUE(wxTheClipboard->IsSupported(svgFormat));
  EXPECT_TRUE(wxTheClipboard->IsSupported(wxDF_BITMAP));
}

TEST_F(PlotCtrlTest, PrintsOnePageToPdf) {
  Fill();
  const wxString pdf = TempPath("plot.pdf");
  wxPrintData& printData = PrintService::GetPrintData();
  // The print settings are shared through a reference, so a copy is kept to undo the switch to
  // file output.
  const wxPrintData saved = printData;
  printData.SetPrintMode(wxPRINT_MODE_FILE);
  printData.SetFilename(pdf);
  EXPECT_EQ(m_plot->Print(false), 0);
  // Restored before the next fatal assertion, which could otherwise leave later tests printing to
  // this file.
  printData = saved;
  ASSERT_TRUE(wxFileExists(pdf));
  wxArrayString output;
  // Needs the pdfinfo and pdftotext tools. Without them the output is empty and the checks below
  // fail.
  wxExecute("pdfinfo " + pdf, output, wxEXEC_SYNC);
  bool onePage = false;
  // The line reads like "Pages:    1", so whatever follows the last blank is the count.
  for (const wxString& line : output) onePage |= line.StartsWith("Pages:") && line.AfterLast(' ') == "1";
  EXPECT_TRUE(onePage);
  wxArrayString words;
  wxExecute("pdftotext " + pdf + " -", words, wxEXEC_SYNC);
  bool ramp = false;
  for (const wxString& line : words) ramp |= line.Contains("Ramp");
  EXPECT_TRUE(ramp);
  wxRemoveFile(pdf);
}

TEST_F(PlotCtrlTest, PreferencesWithoutCurvesChangeNothing) {
  ScopedMessageRecorder recorder;
  // Shows that the callback really ran; without it, a dialog that never opened would pass
  // unnoticed.
  bool checked = false;
  // The recorder answers dialogs in the order queued and calls the function while the dialog still
  // exists, so its controls can be examined.
  recorder.QueueAnswer(wxID_OK, [&](const MessageRequest& request) {
    auto* dialog = static_cast<CPlotPreferencesDlg*>(request.dialog);
    auto* list = static_cast<wxListBox*>(dialog->FindWindow(CPlotPreferencesDlg::kIdPlots));
    EXPECT_EQ(list->GetCount(), 0u);
    EXPECT_FALSE(dialog->FindWindow(CPlotPreferencesDlg::kIdChangeBack)->IsEnabled());
    EXPECT_FALSE(dialog->FindWindow(CPlotPreferencesDlg::kIdChangeLine)->IsEnabled());
    checked = true;
  });
  EXPECT_EQ(m_plot->EditPreferences(), 0);
  EXPECT_TRUE(checked);
  EXPECT_EQ(m_plot->GetData().GetBackColour(), CXYWaveData::kDefaultBack);
}

TEST_F(PlotCtrlTest, PreferencesChangeColoursAndStyles) {
  Fill();
  ScopedMessageRecorder recorder;
  recorder.QueueAnswer(wxID_OK, [&](const MessageRequest& request) {
    auto* dialog = static_cast<CPlotPreferencesDlg*>(request.dialog);
    auto* list = static_cast<wxListBox*>(dialog->FindWindow(CPlotPreferencesDlg::kIdPlots));
    // The hidden curve is listed too. A failed assertion here leaves only the callback, not the
    // test.
    ASSERT_EQ(list->GetCount(), 3u);
    EXPECT_EQ(list->GetSelection(), 0);
    // Curve 1: dashed, then a new line colour through the colour dialog.
    list->SetSelection(1);
    // Setting a list selection or radio button from code sends no event, so the matching event is
    // made and sent by hand.
    wxCommandEvent select(wxEVT_LISTBOX, CPlotPreferencesDlg::kIdPlots);
    select.SetInt(1);
    list->GetEventHandler()->ProcessEvent(select);
    auto* dashed = static_cast<wxRadioButton*>(dialog->FindWindow(CPlotPreferencesDlg::kIdSolid + 2));
    dashed->SetValue(true);
    wxCommandEvent radio(wxEVT_RADIOBUTTON, CPlotPreferencesDlg::kIdSolid + 2);
    radio.SetEventObject(dashed);
    dashed->GetEventHandler()->ProcessEvent(radio);
    wxCommandEvent change(wxEVT_BUTTON, CPlotPreferencesDlg::kIdChangeLine);
    // This opens the colour dialog from inside the callback, and the next queued answer serves it.
    // The answers must therefore be queued in the order the buttons are pressed.
    dialog->GetEventHandler()->ProcessEvent(change);
    wxCommandEvent back(wxEVT_BUTTON, CPlotPreferencesDlg::kIdChangeBack);
    dialog->GetEventHandler()->ProcessEvent(back);
  });
  recorder.QueueAnswer(wxID_OK, [](const MessageRequest& request) {
    // The colour is stored in the dialog's data before OK is returned, as if the user had picked
    // it.
    static_cast<wxColourDialog*>(request.dialog)->GetColourData().SetColour(wxColour(10, 20, 30));
  });
  recorder.QueueAnswer(wxID_CANCEL);  // the back colour stays
  EXPECT_EQ(m_plot->EditPreferences(), 0);
  // The preferences dialog, the line colour and the back colour, in that order; index 1 is
  // therefore the line colour.
  ASSERT_EQ(recorder.GetRequests().size(), 3u);
  EXPECT_EQ(recorder.GetRequests()[1].kind, "wxColourDialog");
  const PLOT_PEN& pen = m_plot->GetData().GetPens()[1];
  EXPECT_EQ(pen.style, kPlotPenDash);
  EXPECT_EQ(pen.colour, PlotRgb(10, 20, 30));
  // Curve 0 was selected when the dialog opened and must not receive the changes meant for curve
  // 1.
  EXPECT_EQ(m_plot->GetData().GetPens()[0].style, kPlotPenSolid);
  EXPECT_EQ(m_plot->GetData().GetBackColour(), CXYWaveData::kDefaultBack);

  // Cancel takes nothing back.
  recorder.QueueAnswer(wxID_CANCEL, [](const MessageRequest& request) {
    auto* dialog = static_cast<CPlotPreferencesDlg*>(request.dialog);
    wxCommandEvent radio(wxEVT_RADIOBUTTON, CPlotPreferencesDlg::kIdSolid + 1);
    dialog->FindWindow(CPlotPreferencesDlg::kIdSolid + 1)->GetEventHandler()->ProcessEvent(radio);
  });
  // Returns 1 on Cancel and 0 on OK. The style picked in the cancelled dialog must not reach curve
  // 0.
  EXPECT_EQ(m_plot->EditPreferences(), 1);
  EXPECT_EQ(m_plot->GetData().GetPens()[0].style, kPlotPenSolid);
}

}  // namespace
