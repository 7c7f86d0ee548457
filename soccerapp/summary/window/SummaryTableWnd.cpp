// CSummaryTableWnd: a scrolled grid of texts with row and column titles, printed over pages and copied as a picture.
#include "soccerapp/summary/window/SummaryTableWnd.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/dcsvg.h>
#include <wx/filename.h>
#include <wx/settings.h>

#include "platform/message_seam.h"

namespace {

// The pages' title line and job name are kept as plain text; kPageFormat takes the page number
// counted from 1.
constexpr char kPrintTitle[] = "Velmar Biomechanical Dravik Summary";
constexpr char kPageFormat[] = "Page %d";
constexpr char kDocumentName[] = "Biomechanical Dravik";

wxString Text(const std::string& utf8) { return wxString::FromUTF8(utf8.c_str()); }

// The table's font on a device of ppiY pixels an inch: 8 points high.
wxFont TableFont(double ppiY) {
  // The point size is turned into pixels by hand because the target resolution is passed in and
  // need not be the one the DC reports. At 96 pixels an inch, 8 * 96 / 72 is 10.67, so the font is
  // 11 pixels high. The lower bound of 1 keeps a very coarse device from asking for a height of 0.
  wxFont font(wxFontInfo().FaceName("Arial").Family(wxFONTFAMILY_SWISS));
  font.SetPixelSize(wxSize(0, std::max(1, int(std::lround(CSummaryTableWnd::kPointSize * ppiY / 72.0)))));
  return font;
}

// Measures the texts of data on dc (with its font set) into twips.
SUMMARY_TABLE_METRICS Measure(wxDC& dc, const CSummaryTableData& data, const wxSize& ppi) {
  // Extents depend on the font, so it is set before the first measurement. It stays selected in dc
  // after the return.
  dc.SetFont(TableFont(ppi.y));
  wxCoord w = 0, h = 0, descent = 0, leading = 0;
  // "Ag" has both an ascender and a descender. The external leading is added to its height, so a
  // line of 13 + 2 pixels at 96 pixels an inch counts as 225 twips.
  dc.GetTextExtent("Ag", &w, &h, &descent, &leading);
  const int lineHeight = DeviceToTwips(h + leading, ppi.y);
  const auto width = [&](const std::string& text) { return DeviceToTwips(dc.GetTextExtent(Text(text)).x, ppi.x); };
  int widestTitle = 0;
  for (int r = 0; r < data.GetRowTitleCount(); ++r) widestTitle = std::max(widestTitle, width(data.GetRowTitle(r)));
  std::vector<int> widest;
  for (int c = 0; c < data.GetColumnCount(); ++c) {
    // Starting from the title keeps a column as wide as its title, even when its cells are shorter
    // or there are no rows.
    int w0 = width(data.GetColumnTitle(c));
    for (int r = 0; r < data.GetRowCount(); ++r) w0 = std::max(w0, width(data.GetCell(r, c)));
    widest.push_back(w0);
  }
  // The widths passed on are bare text widths; padding and row height are left to
  // CalcSummaryMetrics.
  return CalcSummaryMetrics(lineHeight, widestTitle, widest, data.GetRowCount());
}

// Twips to device pixels from an origin in device pixels.
struct MAPPING {
  wxSize ppi;
  wxPoint origin;
  int X(int twips) const { return origin.x + TwipsToDevice(twips, ppi.x); }
  int Y(int twips) const { return origin.y + TwipsToDevice(twips, ppi.y); }
  // The size is the difference of two mapped edges, not a mapped width, so neighbouring cells
  // share an edge and rounding does not add up. At 96 pixels an inch three spans of 22 twips end
  // at 66 twips, about 4 pixels, while three widths rounded singly to 1 pixel would end at 3.
  wxRect Rect(int x, int y, int w, int h) const {
    const int left = X(x), top = Y(y);
    return wxRect(left, top, X(x + w) - left, Y(y + h) - top);
  }
};

// Running sums of the column widths, beginning with 0: widths 300 and 500 give 0, 300, 800. There
// is one edge more than there are columns, so edges[c] is the left side of column c and the last
// entry closes the table. Without columns the single edge 0 remains.
std::vector<int> ColumnEdges(const SUMMARY_TABLE_METRICS& m) {
  std::vector<int> edges{0};
  for (int w : m.columnWidths) edges.push_back(edges.back() + w);
  return edges;
}

// Text centred in a span of twips, at y + inset.
void DrawCentred(wxDC& dc, const MAPPING& map, const wxString& text, int left, int width, int top) {
  // The text is measured in device pixels with the font currently in dc, so callers set the font
  // first. A span mapped to 100..180 and a text 30 wide give x = 100 + (80 - 30) / 2 = 125. A text
  // wider than its span sticks out on both sides.
  const int textWidth = dc.GetTextExtent(text).x;
  const int x = map.X(left) + (map.X(left + width) - map.X(left) - textWidth) / 2;
  dc.DrawText(text, x, map.Y(top));
}

// ---------------------------------------------------------------- on paper

// The cells and headers of a column and row range as printed and copied:
// black on white, each cell outlined, the header row and column repeated.
// map's origin is the page's top-left corner; the table starts at the
// margins.
void DrawPaperTable(wxDC& dc, const MAPPING& map, const CSummaryTableData& data, const SUMMARY_TABLE_METRICS& m,
                    int firstColumn, int lastColumn, int firstRow, int lastRow) {
  const int margin = CSummaryTableWnd::kMarginTwips;
  // Font, pen and brush are all set here, since the DC may come from a printer, an SVG file or a
  // bitmap and may carry the page title's settings.
  dc.SetFont(TableFont(map.ppi.y));
  dc.SetTextForeground(*wxBLACK);
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  dc.SetPen(wxPen(*wxBLACK, 1));
  // With a transparent brush the outlines can be drawn after the texts without covering them.
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  const int rh = m.rowHeight;
  const int top = margin + m.GetHeaderHeight();
  // Cells, column by column.
  int x = margin + m.rowTitleWidth;
  // Both ranges include their last index, so a last index of -1 draws no cells.
  for (int c = firstColumn; c <= lastColumn; ++c) {
    const int w = m.columnWidths[size_t(c)];
    for (int r = firstRow; r <= lastRow; ++r) {
      // Rows are placed relative to firstRow, so a later page starts right under its repeated
      // header: with firstRow 6, row 8 lies two row heights below top.
      const int y = top + (r - firstRow) * rh;
      DrawCentred(dc, map, Text(data.GetCell(r, c)), x, w, y + m.inset);
      dc.DrawRectangle(map.Rect(x, y, w, rh));
    }
    // Its title.
    DrawCentred(dc, map, Text(data.GetColumnTitle(c)), x, w, margin + m.inset);
    dc.DrawRectangle(map.Rect(x, margin, w, m.GetHeaderHeight()));
    x += w;
  }
  // Row titles and the corner.
  for (int r = firstRow; r <= lastRow; ++r) {
    const int y = top + (r - firstRow) * rh;
    // Row titles are left-aligned, one row height in from the margin, as on the screen.
    dc.DrawText(Text(data.GetRowTitle(r)), map.X(margin + rh), map.Y(y + m.inset));
    dc.DrawRectangle(map.Rect(margin, y, m.rowTitleWidth, rh));
  }
  dc.DrawRectangle(map.Rect(margin, margin, m.rowTitleWidth, m.GetHeaderHeight()));
}

// The pages of a print job.
class SummaryPrintout : public wxPrintout {
 public:
  // The printout keeps its own copy of the data, so the pages are planned and drawn from the same
  // texts.
  explicit SummaryPrintout(const CSummaryTableData& data) : wxPrintout(kDocumentName), m_data(data) {}

  // wx calls this before it asks for the page range, and the resolution, metrics and page plan
  // made here serve all later calls. On an early return m_pages stays empty, HasPage refuses page
  // 1 and nothing is drawn.
  void OnPreparePrinting() override {
    wxDC* dc = GetDC();
    if (dc == nullptr) return;
    int widthMM = 0, heightMM = 0;
    GetPageSizeMM(&widthMM, &heightMM);
    const wxSize pixels = dc->GetSize();
    if (widthMM <= 0 || heightMM <= 0 || pixels.x <= 0 || pixels.y <= 0) return;
    // The resolution is derived from the page's pixels and millimetres: 4960 pixels over 210 mm
    // give 4960 * 25.4 / 210 = 599.9, rounded to 600.
    m_ppi = wxSize(int(std::lround(pixels.x * 25.4 / widthMM)), int(std::lround(pixels.y * 25.4 / heightMM)));
    // Measured on the printer's own DC, so the column widths fit the font as it will be printed.
    m_metrics = Measure(*dc, m_data, m_ppi);
    const int margin = CSummaryTableWnd::kMarginTwips;
    // The page inside the margins, from the paper's size in millimetres.
    const int pageWidthDevice =
        int(m_ppi.x * widthMM / 25.4) - 2 * TwipsToDevice(margin, m_ppi.x);
    // The margin is taken off twice, for both sides of the page. In the same way a 210 mm width at
    // 600 pixels an inch is 4960 pixels, less 2 * 600, which leaves 3760.
    const int pageHeightDevice =
        int(m_ppi.y * heightMM / 25.4) - 2 * TwipsToDevice(margin, m_ppi.y);
    m_pageWidth = DeviceToTwips(pageWidthDevice, m_ppi.x);
    m_pageHeight = DeviceToTwips(pageHeightDevice, m_ppi.y);
    // The plan compares twips with twips, which is why the page size was converted back from
    // pixels first.
    m_pages = PlanSummaryPages(m_metrics, m_pageWidth, m_pageHeight);
  }
  // Relies on OnPreparePrinting having filled m_pages. With no pages the range is 1 to 0, which is
  // empty.
  void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override {
    *minPage = *pageFrom = 1;
    *maxPage = *pageTo = int(m_pages.size());
  }
  bool HasPage(int page) override { return page >= 1 && page <= int(m_pages.size()); }
  bool OnPrintPage(int page) override {
    wxDC* dc = GetDC();
    if (dc == nullptr || !HasPage(page)) return false;
    // The mapping already converts twips to printer pixels, so any scale left on the DC would be
    // applied on top of it.
    dc->SetUserScale(1.0, 1.0);
    // At the paper's corner: GTK shifts a landscape page off it.
    const wxPoint origin = PrintService::CalcPaperOrigin(*dc);
    dc->SetDeviceOrigin(origin.x, origin.y);
    const MAPPING map{m_ppi, wxPoint(0, 0)};
    DrawPageTitle(*dc, map, page);
    // wx counts pages from 1, m_pages from 0.
    const SUMMARY_PAGE& p = m_pages[size_t(page - 1)];
    // A column or row larger than the page is clipped at its edge.
    const int margin = CSummaryTableWnd::kMarginTwips;
    // Set after the page title is drawn, because the title lies in the top margin, outside this
    // region. It is removed again below so that it does not limit later drawing on the same DC.
    dc->SetClippingRegion(map.Rect(margin, margin, m_pageWidth, m_pageHeight));
    DrawPaperTable(*dc, map, m_data, m_metrics, p.firstColumn, p.lastColumn, p.firstRow, p.lastRow);
    dc->DestroyClippingRegion();
    return true;
  }

  int GetPageCount() const { return int(m_pages.size()); }

 private:
  // A rule three quarters down the top margin over the page's width, the
  // title above its left end and the page number above its right end.
  void DrawPageTitle(wxDC& dc, const MAPPING& map, int page) {
    const int margin = CSummaryTableWnd::kMarginTwips;
    dc.SetPen(wxPen(*wxBLACK, 1));
    dc.SetFont(TableFont(m_ppi.y));
    dc.SetTextForeground(*wxBLACK);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    // With a margin of 1440 twips the rule lies at 1080, three quarters of an inch from the top
    // edge.
    const int y = margin * 3 / 4;
    dc.DrawLine(map.X(margin), map.Y(y), map.X(margin + m_pageWidth), map.Y(y));
    // The text line sits one row height above the rule, moved down by the same inset that the
    // cells use.
    const int textTop = map.Y(y + m_metrics.inset - m_metrics.rowHeight);
    const wxString number = wxString::Format(kPageFormat, page);
    // Right-aligned by subtracting the measured width, so page numbers with more digits grow to
    // the left.
    dc.DrawText(number, map.X(margin + m_pageWidth) - dc.GetTextExtent(number).x, textTop);
    dc.DrawText(kPrintTitle, map.X(margin), textTop);
  }

  CSummaryTableData m_data;
  SUMMARY_TABLE_METRICS m_metrics;
  // Overwritten in OnPreparePrinting with the printer's real resolution.
  wxSize m_ppi{72, 72};
  // Width and height of the page between the margins, in twips.
  int m_pageWidth = 0;
  int m_pageHeight = 0;
  std::vector<SUMMARY_PAGE> m_pages;
};

}  // namespace

// Only stores the data; there is no window until Create. From then on UpdateLayout turns the data
// into metrics, viewport and scroll state, and OnPaint and the scroll methods work from those.
// Printing and copying measure the same data afresh for their own resolution.
CSummaryTableWnd::CSummaryTableWnd(CSummaryTableData data) : m_data(std::move(data)) {}

bool CSummaryTableWnd::Create(wxWindow* parent, wxWindowID id, const wxRect& rect) {
  // wxAutoBufferedPaintDC in OnPaint requires this style: the whole surface is painted there and
  // the system does not erase it first.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  if (!wxWindow::Create(parent, id, rect.GetPosition(), rect.GetSize(),
                        wxBORDER_SIMPLE | wxHSCROLL | wxVSCROLL | wxFULL_REPAINT_ON_RESIZE)) {
    return false;
  }
  Bind(wxEVT_PAINT, &CSummaryTableWnd::OnPaint, this);
  // Thumb tracking is bound too, although OnScroll maps it to kOther, so a drag in progress is
  // handled here as well.
  for (const auto& type : {wxEVT_SCROLLWIN_LINEUP, wxEVT_SCROLLWIN_LINEDOWN, wxEVT_SCROLLWIN_PAGEUP,
                           wxEVT_SCROLLWIN_PAGEDOWN, wxEVT_SCROLLWIN_THUMBRELEASE, wxEVT_SCROLLWIN_THUMBTRACK,
                           wxEVT_SCROLLWIN_TOP, wxEVT_SCROLLWIN_BOTTOM}) {
    Bind(type, &CSummaryTableWnd::OnScroll, this);
  }
  // FitToTable reads the metrics and the viewport, so the layout has to come first.
  UpdateLayout();
  FitToTable();
  return true;
}

int CSummaryTableWnd::SetRowTitles(const std::vector<std::string>& titles) {
  // The new texts are not measured here. The flag makes the next paint lay out again, and before
  // Create this costs nothing, as Create does the layout itself.
  m_bLayoutDirty = true;
  return m_data.SetRowTitles(titles);
}

int CSummaryTableWnd::AddColumn(const std::vector<std::string>& cells, const std::string& title) {
  m_bLayoutDirty = true;
  return m_data.AddColumn(cells, title);
}

// Rounded from twips exactly as OnPaint maps the header's edges, so the size agrees with the lines
// on screen.
wxSize CSummaryTableWnd::GetHeaderSizeDevice() const {
  return wxSize(TwipsToDevice(m_metrics.rowTitleWidth, m_ppi.x), TwipsToDevice(m_metrics.GetHeaderHeight(), m_ppi.y));
}

wxSize CSummaryTableWnd::GetTotalSizeDevice() const {
  // Measured from the header's edge as the painter maps it, so that header
  // + total ends on the last grid line.
  const wxSize header = GetHeaderSizeDevice();
  return wxSize(TwipsToDevice(m_metrics.rowTitleWidth + m_metrics.GetTotalWidth(), m_ppi.x) - header.x,
                TwipsToDevice(m_metrics.GetHeaderHeight() + m_metrics.GetTotalHeight(), m_ppi.y) - header.y);
}

void CSummaryTableWnd::UpdateLayout() {
  // Before Create there is nothing to measure on. The dirty flag stays set, so the layout is still
  // due.
  if (GetHandle() == nullptr) return;
  wxClientDC dc(this);
  m_ppi = dc.GetPPI();
  // A display that reports no usable resolution is treated as 96 pixels an inch, which also keeps
  // the conversions from dividing by zero.
  if (m_ppi.x <= 0 || m_ppi.y <= 0) m_ppi = wxSize(96, 96);
  m_metrics = Measure(dc, m_data, m_ppi);
  m_bLayoutDirty = false;
  // The inside of the border, scroll bars included; the bars' thickness.
  const wxSize inside = GetSize() - GetWindowBorderSize();
  const int barHeight = wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, this);
  const int barWidth = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this);
  // GetMetric gives -1 for a metric the platform does not know, so the thickness is raised to at
  // least 0.
  m_viewport = CalcSummaryViewport(m_metrics, DeviceToTwips(inside.x, m_ppi.x), DeviceToTwips(inside.y, m_ppi.y),
                                   DeviceToTwips(std::max(barWidth, 0), m_ppi.x),
                                   DeviceToTwips(std::max(barHeight, 0), m_ppi.y));
  // Positions stay inside the table as the window changes.
  const auto keep = [](SUMMARY_SCROLL s, int total, int visible) {
    if (s.position > std::max(0, total - visible)) s.position = std::max(0, total - visible);
    return s;
  };
  // A direction without a bar goes back to the start; otherwise part of the table could stay out
  // of view with no bar to bring it back.
  m_columns = m_viewport.horizontalBar ? keep(m_columns, m_metrics.GetTotalWidth(), m_viewport.visibleWidth)
                                       : SUMMARY_SCROLL{};
  m_rows = m_viewport.verticalBar ? keep(m_rows, m_metrics.GetTotalHeight(), m_viewport.visibleHeight)
                                  : SUMMARY_SCROLL{};
  if (m_viewport.horizontalBar) {
    // The bar works in twips: position, thumb and range are all lengths of the table, so OnScroll
    // can pass event positions on unconverted. The thumb is kept at 1 or more for a window
    // narrower than its header.
    SetScrollbar(wxHORIZONTAL, m_columns.position, std::max(1, m_viewport.visibleWidth), m_metrics.GetTotalWidth());
  } else {
    // A range of 0 makes wx hide the bar.
    SetScrollbar(wxHORIZONTAL, 0, 0, 0);
  }
  if (m_viewport.verticalBar) {
    SetScrollbar(wxVERTICAL, m_rows.position, std::max(1, m_viewport.visibleHeight), m_metrics.GetTotalHeight());
  } else {
    SetScrollbar(wxVERTICAL, 0, 0, 0);
  }
}

// Resizes the window to what CalcSummaryFitSize finds for the current viewport. It works on sizes
// inside the border, so the border is taken off first and added back for SetSize.
void CSummaryTableWnd::FitToTable() {
  const wxSize border = GetWindowBorderSize();
  const wxSize inside = GetSize() - border;
  const wxSize header = GetHeaderSizeDevice();
  const wxSize total = GetTotalSizeDevice();
  const int barHeight = std::max(0, wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, this));
  const int barWidth = std::max(0, wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this));
  const SUMMARY_SIZE fit = CalcSummaryFitSize(m_viewport, {header.x, header.y}, {total.x, total.y},
                                              {barWidth, barHeight}, {inside.x, inside.y});
  // An unchanged size needs no second layout.
  if (fit.width == inside.x && fit.height == inside.y) return;
  SetSize(wxSize(fit.width, fit.height) + border);
  // The viewport was computed for the old size and has to follow the new one.
  UpdateLayout();
}

// Paints from back to front: scrolled cells and grid, then the filled header strips over whatever
// has scrolled beneath them, then separators, corner and outer lines. The order matters, because
// the cells are not clipped to their own area.
void CSummaryTableWnd::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  const wxColour window = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW);
  const wxColour menu = wxSystemSettings::GetColour(wxSYS_COLOUR_MENU);
  const wxPen dark(wxSystemSettings::GetColour(wxSYS_COLOUR_3DDKSHADOW), 1);
  const wxPen light(wxSystemSettings::GetColour(wxSYS_COLOUR_3DHIGHLIGHT), 1);
  dc.SetBackground(wxBrush(window));
  dc.Clear();
  // Has to come before the metrics are read below; cells added since the last layout would
  // otherwise have no column width.
  if (m_bLayoutDirty) UpdateLayout();
  const SUMMARY_TABLE_METRICS& m = m_metrics;
  const int rh = m.rowHeight;
  const int hh = m.GetHeaderHeight();
  const int totalWidth = m.GetTotalWidth();
  const int totalHeight = m.GetTotalHeight();
  const std::vector<int> edges = ColumnEdges(m);
  dc.SetFont(TableFont(m_ppi.y));
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));

  // Cells, scrolled.
  const MAPPING cells{m_ppi, wxPoint(-TwipsToDevice(m_columns.position, m_ppi.x),
                                     -TwipsToDevice(m_rows.position, m_ppi.y))};
  for (int c = 0; c < m_data.GetColumnCount(); ++c) {
    for (int r = 0; r < m.rowCount; ++r) {
      DrawCentred(dc, cells, Text(m_data.GetCell(r, c)), m.rowTitleWidth + edges[size_t(c)],
                  m.columnWidths[size_t(c)], hh + r * rh + m.inset);
    }
  }
  dc.SetPen(dark);
  // One line more than there are rows, so the last row is closed at the bottom.
  for (int r = 0; r <= m.rowCount; ++r) {
    dc.DrawLine(cells.X(m.rowTitleWidth), cells.Y(hh + r * rh), cells.X(m.rowTitleWidth + totalWidth),
                cells.Y(hh + r * rh));
  }
  for (int edge : edges) {
    dc.DrawLine(cells.X(m.rowTitleWidth + edge), cells.Y(hh), cells.X(m.rowTitleWidth + edge),
                cells.Y(hh + totalHeight));
  }

  // Headers over them: column titles scroll across, row titles down.
  const MAPPING fixed{m_ppi, wxPoint(0, 0)};
  // The column titles share the cells' horizontal shift but stay at the top; the row titles below
  // do the opposite.
  const MAPPING across{m_ppi, wxPoint(cells.origin.x, 0)};
  const MAPPING down{m_ppi, wxPoint(0, cells.origin.y)};
  const wxSize client = GetClientSize();
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(menu));
  // The filled strip hides cells that have moved up under the header row, so it is drawn before
  // the titles.
  dc.DrawRectangle(0, 0, client.x, fixed.Y(hh));
  for (int c = 0; c < m_data.GetColumnCount(); ++c) {
    DrawCentred(dc, across, Text(m_data.GetColumnTitle(c)), m.rowTitleWidth + edges[size_t(c)],
                m.columnWidths[size_t(c)], m.inset);
  }
  dc.SetPen(*wxTRANSPARENT_PEN);
  // Covers column titles that have scrolled left into the row title column, then the row titles go
  // on top.
  dc.DrawRectangle(0, 0, fixed.X(m.rowTitleWidth), client.y);
  for (int r = 0; r < m.rowCount; ++r) {
    dc.DrawText(Text(m_data.GetRowTitle(r)), down.X(rh), down.Y(hh + r * rh + m.inset));
  }
  // Separators: dark, and light one pixel below (right of) them.
  for (int r = 0; r <= m.rowCount; ++r) {
    const int y = down.Y(hh + r * rh);
    // Separators of rows scrolled up behind the header row are left out. The one exactly on the
    // header's edge is kept.
    if (y < fixed.Y(hh)) continue;
    dc.SetPen(dark);
    dc.DrawLine(0, y, fixed.X(m.rowTitleWidth), y);
    dc.SetPen(light);
    dc.DrawLine(0, y + 1, fixed.X(m.rowTitleWidth), y + 1);
  }
  for (int edge : edges) {
    const int x = across.X(m.rowTitleWidth + edge);
    if (x < fixed.X(m.rowTitleWidth)) continue;
    dc.SetPen(dark);
    dc.DrawLine(x, 0, x, fixed.Y(hh));
    dc.SetPen(light);
    dc.DrawLine(x + 1, 0, x + 1, fixed.Y(hh));
  }
  // The empty corner and the outer lines.
  dc.SetPen(*wxTRANSPARENT_PEN);
  // Row titles scrolled upwards may have been drawn into the corner, so it is filled last.
  dc.DrawRectangle(0, 0, fixed.X(m.rowTitleWidth), fixed.Y(hh));
  dc.SetPen(dark);
  dc.DrawLine(fixed.X(m.rowTitleWidth), 0, fixed.X(m.rowTitleWidth), fixed.Y(hh + totalHeight));
  dc.DrawLine(0, 0, 0, fixed.Y(hh + totalHeight));
  dc.DrawLine(0, 0, fixed.X(m.rowTitleWidth + totalWidth), 0);
}

// Translates wx's event types into the codes of the layout functions. A type without a match, such
// as thumb tracking, stays kOther. The orientation decides which axis moves.
void CSummaryTableWnd::OnScroll(wxScrollWinEvent& event) {
  const wxEventType type = event.GetEventType();
  SUMMARY_SCROLL_CODE code = SUMMARY_SCROLL_CODE::kOther;
  if (type == wxEVT_SCROLLWIN_LINEUP) code = SUMMARY_SCROLL_CODE::kLineBack;
  if (type == wxEVT_SCROLLWIN_LINEDOWN) code = SUMMARY_SCROLL_CODE::kLineForward;
  if (type == wxEVT_SCROLLWIN_PAGEUP) code = SUMMARY_SCROLL_CODE::kPageBack;
  if (type == wxEVT_SCROLLWIN_PAGEDOWN) code = SUMMARY_SCROLL_CODE::kPageForward;
  if (type == wxEVT_SCROLLWIN_THUMBRELEASE) code = SUMMARY_SCROLL_CODE::kThumb;
  if (event.GetOrientation() == wxHORIZONTAL) {
    ScrollColumns(code, event.GetPosition());
  } else {
    ScrollRows(code, event.GetPosition());
  }
}

void CSummaryTableWnd::ScrollColumns(SUMMARY_SCROLL_CODE code, int thumb) {
  // The leading :: selects the layout function; without it the name would find this method. It
  // updates m_columns, and a false result ends the call without a repaint.
  if (!::ScrollColumns(m_metrics, m_viewport.visibleWidth, code, thumb, &m_columns)) return;
  SetScrollPos(wxHORIZONTAL, m_columns.position, true);
  Refresh();
  // Update paints at once instead of waiting for the event loop, so repeated scroll steps stay
  // visible.
  Update();
}

void CSummaryTableWnd::ScrollRows(SUMMARY_SCROLL_CODE code, int thumb) {
  // The same steps as for columns, with the height and the vertical bar.
  if (!::ScrollRows(m_metrics, m_viewport.visibleHeight, code, thumb, &m_rows)) return;
  SetScrollPos(wxVERTICAL, m_rows.position, true);
  Refresh();
  Update();
}

// Hands a printout, which lives only for this call, to PrintService and reports the outcome. The
// mode is kPrinting just during the job and is back at kScreen before a message box can appear.
PrintResult CSummaryTableWnd::Print(bool prompt) {
  m_mode = kPrinting;
  SummaryPrintout printout(m_data);
  const PrintResult result = PrintService::Print(this, printout, prompt);
  m_mode = kScreen;
  if (result == PrintResult::NoPrinter) {
    // A missing printer has a fixed text. Other failures show PrintService's text, and a failure
    // without a text stays silent.
    MessageSeam::ShowMessageBox("There is no printer to print on.", wxString(), wxOK | wxICON_ERROR);
  } else if (result == PrintResult::Failed && !PrintService::GetFailureText().empty()) {
    MessageSeam::ShowMessageBox(PrintService::GetFailureText(), wxString(), wxOK | wxICON_ERROR);
  }
  // Brings the screen layout up to date after the job, whatever its result was.
  UpdateLayout();
  Refresh();
  return result;
}

namespace {

// The whole table on paper at ppi: its size with the margins round it, and
// the drawing.
wxSize PaperSize(const SUMMARY_TABLE_METRICS& m, const wxSize& ppi) {
  const int margin = CSummaryTableWnd::kMarginTwips;
  // One pixel is added because a line at coordinate n needs n + 1 pixels. At 96 pixels an inch, 2
  // * 1440 + 1500 + 6000 twips are 692 pixels, so the picture is 693 wide.
  return wxSize(TwipsToDevice(2 * margin + m.rowTitleWidth + m.GetTotalWidth(), ppi.x) + 1,
                TwipsToDevice(2 * margin + m.GetHeaderHeight() + m.GetTotalHeight(), ppi.y) + 1);
}

void DrawWholeTable(wxDC& dc, const CSummaryTableData& data, const SUMMARY_TABLE_METRICS& m, const wxSize& ppi) {
  // The ranges include their ends, hence the - 1.
  DrawPaperTable(dc, MAPPING{ppi, wxPoint(0, 0)}, data, m, 0, data.GetColumnCount() - 1, 0, data.GetRowCount() - 1);
}

}  // namespace

// wxSVGFileDC writes to a file, so the picture goes through a temporary file and comes back as
// bytes. The result is empty when no such file can be made, and CopyToClipboard then leaves the
// SVG format out.
std::string CSummaryTableWnd::MakeSvg() {
  const wxSize ppi(kCopyPpi, kCopyPpi);
  const wxString path = wxFileName::CreateTempFileName("summary");
  if (path.empty()) return {};
  std::string bytes;
  {
    // Measured on a memory DC of the same resolution: the SVG DC's own
    // extents come from the same fonts.
    wxBitmap probe(1, 1);
    wxMemoryDC measure(probe);
    const SUMMARY_TABLE_METRICS m = Measure(measure, m_data, ppi);
    const wxSize size = PaperSize(m, ppi);
    {
      // The inner block ends the DC before the file is read, because its destructor completes the
      // SVG document.
      wxSVGFileDC svg(path, size.x, size.y, kCopyPpi, "Summary");
      DrawWholeTable(svg, m_data, m, ppi);
    }
    std::ifstream in(path.fn_str(), std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // By now the stream is closed by the end of its block, so the file can be removed on platforms
  // that refuse to delete open files.
  wxRemoveFile(path);
  return bytes;
}

wxBitmap CSummaryTableWnd::MakeBitmap() {
  const wxSize ppi(kCopyPpi, kCopyPpi);
  wxBitmap probe(1, 1);
  wxMemoryDC measure(probe);
  const SUMMARY_TABLE_METRICS m = Measure(measure, m_data, ppi);
  // Releases the probe bitmap, which was needed only to have a DC to measure on.
  measure.SelectObject(wxNullBitmap);
  const wxSize size = PaperSize(m, ppi);
  wxBitmap bitmap(size.x, size.y, 24);
  wxMemoryDC dc(bitmap);
  // A new bitmap's pixels are undefined and DrawPaperTable fills no background, so the paper is
  // made white first.
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  DrawWholeTable(dc, m_data, m, ppi);
  // The bitmap has to be out of the DC before it is handed on.
  dc.SelectObject(wxNullBitmap);
  return bitmap;
}

// All three forms are made before the clipboard is opened, so it is held open only briefly. The
// result is false when opening or SetData fails.
bool CSummaryTableWnd::CopyToClipboard() {
  m_mode = kCopying;
  const std::string svg = MakeSvg();
  const wxBitmap bitmap = MakeBitmap();
  const std::string text = m_data.FormatTabSeparated();
  m_mode = kScreen;
  bool copied = false;
  if (wxTheClipboard->Open()) {
    // Ownership passes along: the composite owns the objects added to it, and the clipboard takes
    // over the composite in SetData, so nothing is deleted here.
    auto* all = new wxDataObjectComposite;
    if (!svg.empty()) {
      auto* picture = new wxCustomDataObject(wxDataFormat("image/svg+xml"));
      picture->SetData(svg.size(), svg.data());
      // The true marks SVG as the preferred format; the bitmap and the text are alternatives for
      // programs that cannot read it.
      all->Add(picture, true);
    }
    if (bitmap.IsOk()) all->Add(new wxBitmapDataObject(bitmap));
    all->Add(new wxTextDataObject(Text(text)));
    copied = wxTheClipboard->SetData(all);
    wxTheClipboard->Close();
  }
  UpdateLayout();
  return copied;
}
