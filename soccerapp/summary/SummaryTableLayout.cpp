// The summary table's geometry in twips: sizes, scroll bars, scrolling by whole columns and rows, pages.
#include "soccerapp/summary/SummaryTableLayout.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// The column (row) sizes as one list, so that columns and rows share the
// scrolling and paging rules.
struct TRACKS {
  std::vector<int> sizes;
  int header = 0;  // the header column's width (the header row's height)
  int Total() const { return std::accumulate(sizes.begin(), sizes.end(), 0); }
  int Count() const { return int(sizes.size()); }
  // The index is clamped, so Scroll may ask for the track before the first or after the last and
  // get the nearest one. At the end position first equals Count(), and At(first + 1) then still
  // gives the last track's size.
  int At(int i) const {
    if (sizes.empty()) return 0;
    return sizes[size_t(std::clamp(i, 0, Count() - 1))];
  }
};

TRACKS Columns(const SUMMARY_TABLE_METRICS& m) { return {m.columnWidths, m.rowTitleWidth}; }
TRACKS Rows(const SUMMARY_TABLE_METRICS& m) {
  // A negative rowCount must become 0 before the cast, as size_t would turn it into a huge list
  // length.
  return {std::vector<int>(size_t(std::max(m.rowCount, 0)), m.rowHeight), m.GetHeaderHeight()};
}

int EndPosition(const TRACKS& t, int visible) { return std::max(0, t.Total() - visible); }

// Finds the track whose half-open range [left, right) holds p. With widths 1000, 1500, 800, 1200,
// 900 and 2000 visible the end is 3400: p = 3450 lies in column 3 and gives {3300, 3}, while p =
// 4600 lies in the last column and gives {3400, 5}.
SUMMARY_SCROLL Snap(const TRACKS& t, int visible, int p) {
  const int n = t.Count();
  const int end = EndPosition(t, visible);
  if (n == 0) return {0, 0};
  int left = 0;
  for (int c = 0; c < n - 1; ++c) {
    const int right = left + t.sizes[size_t(c)];
    // The offset may be held at the end while the index still names the track found: with 3000
    // visible the end is 2400, and p = 2600 gives {2400, 2}, not {2500, 2}.
    if (p >= left && p < right) return {std::min(left, end), c};
    left = right;
  }
  if (p >= end || p >= t.Total() - t.sizes.back()) return {end, n};
  // Only a negative p comes this far, from a step back past the start.
  return {0, 0};
}

// lineForwardLimit: the first track below which a line step snaps (the
// columns stop one early: the last column's step goes to the end).
bool Scroll(const TRACKS& t, int visible, SUMMARY_SCROLL_CODE code, int thumb, int lineForwardLimit,
            SUMMARY_SCROLL* s) {
  const int n = t.Count();
  SUMMARY_SCROLL r = *s;
  switch (code) {
    case SUMMARY_SCROLL_CODE::kLineBack:
      r.first -= 1;
      // After the decrement first names the track to bring back, so its size is taken off. From
      // the end {3400, 5} above, 3400 - 900 = 2500 snaps to {2500, 2}.
      if (r.first > 0) {
        r = Snap(t, visible, r.position - t.At(r.first));
      } else {
        r = {0, 0};
      }
      break;
    case SUMMARY_SCROLL_CODE::kLineForward:
      r.first += 1;
      // The step adds the size of the track that was first before the increment, hence At(first -
      // 1): {1000, 1} moves by 1500 to {2500, 2}.
      if (r.first < lineForwardLimit) {
        r = Snap(t, visible, r.position + t.At(r.first - 1));
      } else {
        r = {EndPosition(t, visible), n};
      }
      break;
    case SUMMARY_SCROLL_CODE::kPageBack: {
      // A page, or the track before the first visible one when a page is
      // no larger than it (at the first track: that track).
      const int track = t.At(r.first - 1);
      r = Snap(t, visible, r.position - (visible > track ? visible : track));
      break;
    }
    case SUMMARY_SCROLL_CODE::kPageForward: {
      // The track compared is the one after the first visible. With 700 visible at column 0,
      // column 1's 1500 is added, which lands inside column 1 and snaps to its edge.
      const int track = t.At(r.first + 1);
      r = Snap(t, visible, r.position + (visible > track ? visible : track));
      break;
    }
    case SUMMARY_SCROLL_CODE::kThumb:
      r = Snap(t, visible, thumb);
      break;
    case SUMMARY_SCROLL_CODE::kOther:
      return false;
  }
  *s = r;
  return true;
}

// Greedy paging: the last track of the page that starts at first. A track
// larger than the page still makes a page of its own.
int LastOnPage(const TRACKS& t, int page, int first) {
  const int n = t.Count();
  // Past the last track, or with no tracks at all, the result is below first, which means an empty
  // range. A negative first is not allowed, as it indexes sizes below.
  if (first >= n) return n - 1;
  // The first track is taken without a size check, so the result is never below a valid first and
  // the loop in PlanSummaryPages moves on.
  int x = t.header + t.sizes[size_t(first)];
  int last = first;
  while (last + 1 < n && x + t.sizes[size_t(last + 1)] <= page) {
    x += t.sizes[size_t(last + 1)];
    ++last;
  }
  return last;
}

// Must break pages exactly where LastOnPage does, since page counts and page ranges are worked out
// separately. Five columns of 3000 after a 2000 header on a 9360 page give 2 + 2 + 1, so 3 pages;
// no tracks give 1.
int PageCount(const TRACKS& t, int page) {
  int pages = 1;
  int x = t.header;
  bool pageHolds = false;  // the page holds a track already
  for (int size : t.sizes) {
    x += size;
    // Without pageHolds an oversized first track would leave a blank page before it: {20000, 1000}
    // on a 9000 page would count 3 instead of 2.
    if (x > page && pageHolds) {
      ++pages;
      x = t.header + size;
    }
    pageHolds = true;
  }
  return pages;
}

}  // namespace

int TwipsToDevice(int twips, double ppi) {
  // Rounds to the nearest pixel: 250 twips at 96 ppi are 16.67, so 17.
  return int(std::lround(double(twips) * ppi / kTwipsPerInch));
}

int DeviceToTwips(int pixels, double ppi) {
  if (ppi <= 0.0) return 0;
  return int(std::lround(double(pixels) * kTwipsPerInch / ppi));
}

int SUMMARY_TABLE_METRICS::GetTotalWidth() const {
  return std::accumulate(columnWidths.begin(), columnWidths.end(), 0);
}

SUMMARY_TABLE_METRICS CalcSummaryMetrics(int lineHeight, int widestRowTitle,
                                         const std::vector<int>& widestInColumn, int rowCount) {
  SUMMARY_TABLE_METRICS m;
  m.lineHeight = lineHeight;
  // Integer division drops the remainder: a line height of 200 gives 25, one of 207 also 25.
  m.inset = lineHeight / 8;
  m.rowHeight = lineHeight + 2 * m.inset;
  m.rowTitleWidth = widestRowTitle + 2 * m.rowHeight;
  for (int widest : widestInColumn) m.columnWidths.push_back(widest + 2 * m.rowHeight);
  m.rowCount = rowCount;
  return m;
}

SUMMARY_VIEWPORT CalcSummaryViewport(const SUMMARY_TABLE_METRICS& metrics, int availableWidth,
                                     int availableHeight, int barWidth, int barHeight) {
  SUMMARY_VIEWPORT v;
  v.visibleWidth = availableWidth - metrics.rowTitleWidth;
  v.visibleHeight = availableHeight - metrics.GetHeaderHeight();
  const int totalWidth = metrics.GetTotalWidth();
  // The horizontal bar is decided first because its height counts against the rows in the next
  // test.
  if (totalWidth > v.visibleWidth) {
    v.horizontalBar = true;
    v.visibleHeight -= barHeight;
  }
  if (metrics.GetTotalHeight() > v.visibleHeight) {
    v.verticalBar = true;
    v.visibleWidth -= barWidth;
    // Columns that fitted before may not fit beside the vertical bar: 2950 fits in 3000 but not in
    // 2800. The vertical bar is already on, so the height needs no second test.
    if (totalWidth > v.visibleWidth && !v.horizontalBar) {
      v.horizontalBar = true;
      v.visibleHeight -= barHeight;
    }
  }
  return v;
}

SUMMARY_SIZE CalcSummaryFitSize(const SUMMARY_VIEWPORT& viewport, const SUMMARY_SIZE& headerDevice,
                                const SUMMARY_SIZE& totalDevice, const SUMMARY_SIZE& barDevice,
                                const SUMMARY_SIZE& currentClient) {
  if (viewport.horizontalBar && viewport.verticalBar) return currentClient;
  SUMMARY_SIZE size = currentClient;
  if (!viewport.horizontalBar) {
    size.width = headerDevice.width + totalDevice.width + 1;
    if (viewport.verticalBar) size.width += barDevice.width;
  }
  if (!viewport.verticalBar) {
    size.height = headerDevice.height + totalDevice.height + 1;
    if (viewport.horizontalBar) size.height += barDevice.height;
  }
  return size;
}

SUMMARY_SCROLL SnapToColumn(const SUMMARY_TABLE_METRICS& metrics, int visibleWidth, int position) {
  return Snap(Columns(metrics), visibleWidth, position);
}

SUMMARY_SCROLL SnapToRow(const SUMMARY_TABLE_METRICS& metrics, int visibleHeight, int position) {
  return Snap(Rows(metrics), visibleHeight, position);
}

bool ScrollColumns(const SUMMARY_TABLE_METRICS& metrics, int visibleWidth, SUMMARY_SCROLL_CODE code,
                   int thumb, SUMMARY_SCROLL* scroll) {
  return Scroll(Columns(metrics), visibleWidth, code, thumb, metrics.GetColumnCount() - 1, scroll);
}

bool ScrollRows(const SUMMARY_TABLE_METRICS& metrics, int visibleHeight, SUMMARY_SCROLL_CODE code,
                int thumb, SUMMARY_SCROLL* scroll) {
  return Scroll(Rows(metrics), visibleHeight, code, thumb, metrics.rowCount, scroll);
}

int PagesAcross(const SUMMARY_TABLE_METRICS& metrics, int pageWidth) {
  return PageCount(Columns(metrics), pageWidth);
}

int PagesDown(const SUMMARY_TABLE_METRICS& metrics, int pageHeight) {
  return PageCount(Rows(metrics), pageHeight);
}

int LastColumnOnPage(const SUMMARY_TABLE_METRICS& metrics, int pageWidth, int firstColumn) {
  return LastOnPage(Columns(metrics), pageWidth, firstColumn);
}

int LastRowOnPage(const SUMMARY_TABLE_METRICS& metrics, int pageHeight, int firstRow) {
  return LastOnPage(Rows(metrics), pageHeight, firstRow);
}

std::vector<SUMMARY_PAGE> PlanSummaryPages(const SUMMARY_TABLE_METRICS& metrics, int pageWidth,
                                           int pageHeight) {
  const auto ranges = [](const TRACKS& t, int page) {
    std::vector<std::pair<int, int>> out;
    // One empty range keeps the loops below running once, so a table without columns or rows still
    // gets its header pages, in step with PageCount's minimum of 1.
    if (t.Count() == 0) return std::vector<std::pair<int, int>>{{0, -1}};
    for (int first = 0; first < t.Count();) {
      const int last = LastOnPage(t, page, first);
      out.emplace_back(first, last);
      first = last + 1;
    }
    return out;
  };
  std::vector<SUMMARY_PAGE> pages;
  for (const auto& [firstColumn, lastColumn] : ranges(Columns(metrics), pageWidth)) {
    for (const auto& [firstRow, lastRow] : ranges(Rows(metrics), pageHeight)) {
      pages.push_back({int(pages.size()) + 1, firstColumn, lastColumn, firstRow, lastRow});
    }
  }
  return pages;
}
