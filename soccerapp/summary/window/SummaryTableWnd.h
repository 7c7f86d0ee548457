// CSummaryTableWnd: a scrolled grid of texts with row and column titles, printed over pages and copied as a picture.
#pragma once

#include <string>
#include <vector>

#include <wx/window.h>

#include "platform/page_printout.h"
#include "soccerapp/summary/SummaryTableData.h"
#include "soccerapp/summary/SummaryTableLayout.h"

class wxDC;

// The table shows a header row of column titles over the cells and a header
// column of row titles beside them, cells centred in their columns, in an
// 8-point "Arial" (fontconfig picks the face; the layout uses measured
// extents). Lengths are kept in twips and mapped to each device by its
// pixels per inch. The scroll bars move by whole columns and rows (see
// SummaryTableLayout.h); headers stay in place.
//
// Printing spreads the table over as many pages as it needs, one-inch
// margins, each page with the header row and column, a title line
// ("Velmar Biomechanical Dravik Summary") and "Page %d"; the print job is
// named "Biomechanical Dravik". Copying puts the whole table, drawn as on
// paper, on the clipboard as SVG ("image/svg+xml"), as a PNG bitmap (96
// pixels an inch) and as tab-separated text.
class CSummaryTableWnd : public wxWindow {
 public:
  static constexpr int kPointSize = 8;
  static constexpr int kMarginTwips = kTwipsPerInch;
  static constexpr int kCopyPpi = 96;
  enum OUTPUT_MODE { kScreen = 0, kPrinting = 1, kCopying = 2 };

  explicit CSummaryTableWnd(CSummaryTableData data = {});

  // A visible child with a border and scroll bars; it lays itself out and
  // shrinks to the table (and one pixel) in each direction that needs no
  // scroll bar.
  bool Create(wxWindow* parent, wxWindowID id, const wxRect& rect);

  int SetRowTitles(const std::vector<std::string>& titles);
  int AddColumn(const std::vector<std::string>& cells, const std::string& title);
  const CSummaryTableData& GetData() const { return m_data; }

  // Through the print dialog (prompt) or straight to the program's printer
  // (PrintService). Failures are shown to the user.
  PrintResult Print(bool prompt);
  // False (nothing on the clipboard) when the clipboard cannot be opened.
  bool CopyToClipboard();

  // The scroll requests of the bars (also what tests send).
  void ScrollColumns(SUMMARY_SCROLL_CODE code, int thumb);
  void ScrollRows(SUMMARY_SCROLL_CODE code, int thumb);

  // Lays out again for the window's present size.
  void UpdateLayout();

  const SUMMARY_TABLE_METRICS& GetMetrics() const { return m_metrics; }
  const SUMMARY_VIEWPORT& GetViewport() const { return m_viewport; }
  SUMMARY_SCROLL GetColumnScroll() const { return m_columns; }
  SUMMARY_SCROLL GetRowScroll() const { return m_rows; }
  OUTPUT_MODE GetMode() const { return m_mode; }
  // The header column's and header row's size, and the table's, in device
  // pixels of the screen: the last grid lines are at header + total.
  wxSize GetHeaderSizeDevice() const;
  wxSize GetTotalSizeDevice() const;

  // The copy pictures, as CopyToClipboard makes them.
  std::string MakeSvg();
  wxBitmap MakeBitmap();

 private:
  void OnPaint(wxPaintEvent& event);
  void OnScroll(wxScrollWinEvent& event);
  void FitToTable();

  CSummaryTableData m_data;
  SUMMARY_TABLE_METRICS m_metrics;
  SUMMARY_VIEWPORT m_viewport;
  SUMMARY_SCROLL m_columns;
  SUMMARY_SCROLL m_rows;
  OUTPUT_MODE m_mode = kScreen;
  wxSize m_ppi{96, 96};
  bool m_bLayoutDirty = true;
};
