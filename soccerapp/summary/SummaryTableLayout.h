// The summary table's geometry in twips: sizes, scroll bars, scrolling by whole columns and rows, pages.
#pragma once

#include <vector>

// 1440 twips make one inch, 20 one point. Every length here is in twips
// unless its name says device pixels.
inline constexpr int kTwipsPerInch = 1440;

// Twips to device pixels at ppi pixels an inch and back, rounded.
int TwipsToDevice(int twips, double ppi);
int DeviceToTwips(int pixels, double ppi);

// The measured table. The header row (column titles) is one row height
// tall; the header column (row titles) is rowTitleWidth wide.
struct SUMMARY_TABLE_METRICS {
  int lineHeight = 0;  // the font's height and external leading
  int inset = 0;       // lineHeight / 8: the text's distance from a row's top
  int rowHeight = 0;   // lineHeight + 2 x inset
  int rowTitleWidth = 0;
  std::vector<int> columnWidths;
  int rowCount = 0;

  int GetHeaderHeight() const { return rowHeight; }
  int GetColumnCount() const { return int(columnWidths.size()); }
  int GetTotalWidth() const;  // the columns without the header column
  int GetTotalHeight() const { return rowCount * rowHeight; }
};

// Metrics from the measured texts: a column is its widest text (title or
// cell) plus two row heights, as is the header column with the widest row
// title.
SUMMARY_TABLE_METRICS CalcSummaryMetrics(int lineHeight, int widestRowTitle,
                                         const std::vector<int>& widestInColumn, int rowCount);

// The data area that shows once the headers and the scroll bars needed are
// taken off the window's inside (available, bars included).
struct SUMMARY_VIEWPORT {
  int visibleWidth = 0;
  int visibleHeight = 0;
  bool horizontalBar = false;
  bool verticalBar = false;
};
// A horizontal bar when the columns are wider than the area (it takes its
// height off); a vertical bar when the rows are taller than what is left (it
// takes its width off, which may call for the horizontal bar after all).
SUMMARY_VIEWPORT CalcSummaryViewport(const SUMMARY_TABLE_METRICS& metrics, int availableWidth,
                                     int availableHeight, int barWidth, int barHeight);

// The client size, in device pixels, that wraps the table and its last grid
// line (one pixel) along each direction without a scroll bar; a direction
// with its bar keeps the current client size.
struct SUMMARY_SIZE {
  int width = 0;
  int height = 0;
};
SUMMARY_SIZE CalcSummaryFitSize(const SUMMARY_VIEWPORT& viewport, const SUMMARY_SIZE& headerDevice,
                                const SUMMARY_SIZE& totalDevice, const SUMMARY_SIZE& barDevice,
                                const SUMMARY_SIZE& currentClient);

// A scroll position: the logical offset and the first visible column (or
// row); first = the column count once the end is reached.
struct SUMMARY_SCROLL {
  int position = 0;
  int first = 0;
};
enum class SUMMARY_SCROLL_CODE { kLineBack, kLineForward, kPageBack, kPageForward, kThumb, kOther };

// Snapping: the position moves to the left edge (top) of the column (row)
// that holds it, never beyond the end position (total - visible, at least
// 0); a position past the second-to-last column goes to the end.
SUMMARY_SCROLL SnapToColumn(const SUMMARY_TABLE_METRICS& metrics, int visibleWidth, int position);
SUMMARY_SCROLL SnapToRow(const SUMMARY_TABLE_METRICS& metrics, int visibleHeight, int position);
// One scroll request (thumb: the thumb's position for kThumb). false, and
// scroll unchanged, for kOther.
bool ScrollColumns(const SUMMARY_TABLE_METRICS& metrics, int visibleWidth, SUMMARY_SCROLL_CODE code,
                   int thumb, SUMMARY_SCROLL* scroll);
bool ScrollRows(const SUMMARY_TABLE_METRICS& metrics, int visibleHeight, SUMMARY_SCROLL_CODE code,
                int thumb, SUMMARY_SCROLL* scroll);

// Printing over pages of pageWidth x pageHeight (inside the margins). Each
// page repeats the header row and column; columns (rows) are added to a page
// while they fit. A column wider (a row taller) than a page goes alone on
// its page, where it is clipped.
int PagesAcross(const SUMMARY_TABLE_METRICS& metrics, int pageWidth);
int PagesDown(const SUMMARY_TABLE_METRICS& metrics, int pageHeight);
int LastColumnOnPage(const SUMMARY_TABLE_METRICS& metrics, int pageWidth, int firstColumn);
int LastRowOnPage(const SUMMARY_TABLE_METRICS& metrics, int pageHeight, int firstRow);

// One printed page; an empty range (last < first) where the table has no
// columns (rows).
struct SUMMARY_PAGE {
  int number = 0;  // from 1
  int firstColumn = 0;
  int lastColumn = -1;
  int firstRow = 0;
  int lastRow = -1;
};
// The pages in print order: down the page rows of one page column, then the
// next page column. PagesAcross x PagesDown pages.
std::vector<SUMMARY_PAGE> PlanSummaryPages(const SUMMARY_TABLE_METRICS& metrics, int pageWidth,
                                           int pageHeight);
