// The Summary table without a window: its data, scrolling by columns and rows, scroll bars, fitting, pages, and a kick's column.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "soccerapp/summary/SummaryTableData.h"
#include "soccerapp/summary/SummaryTableLayout.h"
#include "soccerapp/summary/SummaryValues.h"
#include "soccerapp/tests/analysis_fake_model.h"

namespace {

using analysistest::FAKE_ANALYSIS_MODEL;

// Checks the table data, the layout arithmetic and a kick's column as plain values, with no window
// opened. Table builds metrics directly, bypassing CalcSummaryMetrics, so that the layout tests
// can choose round sizes; unless told otherwise, rows are 250 high and the header column 2000
// wide. The scrolling tests pass one SUMMARY_SCROLL from call to call, so there each step depends
// on the one before. The column tests drive MakeSummaryColumn through a fake model whose answers
// are replaced by lambdas.
SUMMARY_TABLE_METRICS Table(std::vector<int> widths, int rows, int rowHeight = 250, int rowTitleWidth = 2000) {
  SUMMARY_TABLE_METRICS m;
  m.lineHeight = rowHeight;
  m.rowHeight = rowHeight;
  m.rowTitleWidth = rowTitleWidth;
  m.columnWidths = std::move(widths);
  m.rowCount = rows;
  return m;
}

TEST(SummaryTableData, ColumnsKeepOneLengthAndRowTitlesFollowIt) {
  CSummaryTableData data;
  EXPECT_EQ(data.GetRowCount(), 0);
  EXPECT_EQ(data.SetRowTitles({"a", "b"}), 1);
  EXPECT_EQ(data.AddColumn({"1", "2"}, "first"), 0);
  // The short column must leave nothing behind: the next one still gets index 1.
  EXPECT_EQ(data.AddColumn({"3"}, "short"), -1);
  EXPECT_EQ(data.AddColumn({"3", "4"}, "second"), 1);
  // Once columns are in, a title list of another length is refused, and the checks after it see
  // the old titles and both columns.
  EXPECT_EQ(data.SetRowTitles({"only one"}), -1);
  EXPECT_EQ(data.GetRowTitle(0), "a");
  EXPECT_EQ(data.GetRowCount(), 2);
  EXPECT_EQ(data.GetColumnCount(), 2);
  EXPECT_EQ(data.GetCell(1, 1), "4");
  EXPECT_EQ(data.GetColumnTitle(1), "second");
  // Indices one past the end are tried on each axis, then negative ones.
  EXPECT_EQ(data.GetCell(2, 0), "");
  EXPECT_EQ(data.GetCell(0, 2), "");
  EXPECT_EQ(data.GetCell(-1, 0), "");
  EXPECT_EQ(data.GetRowTitle(5), "");
  EXPECT_EQ(data.GetColumnTitle(-1), "");
  // The data goes in by columns but comes out by rows, so row a reads 1 and 3. The leading tab
  // leaves the corner above the row titles empty.
  EXPECT_EQ(data.FormatTabSeparated(), "\tfirst\tsecond\na\t1\t3\nb\t2\t4\n");
}

TEST(SummaryTableLayout, MetricsAddTwoRowHeightsToTheWidestText) {
  // 200 / 8 = 25 and 200 + 2 x 25 = 250; each width then gains 500, so 1500 becomes 2000 and 700
  // becomes 1200.
  const SUMMARY_TABLE_METRICS m = CalcSummaryMetrics(200, 1500, {700, 900}, 10);
  EXPECT_EQ(m.inset, 25);
  EXPECT_EQ(m.rowHeight, 250);
  EXPECT_EQ(m.GetHeaderHeight(), 250);
  EXPECT_EQ(m.rowTitleWidth, 2000);
  EXPECT_EQ(m.columnWidths, (std::vector<int>{1200, 1400}));
  EXPECT_EQ(m.GetTotalWidth(), 2600);
  EXPECT_EQ(m.GetTotalHeight(), 2500);
  EXPECT_EQ(TwipsToDevice(1440, 96.0), 96);
  // 250 x 96 / 1440 is 16.67, so this fails if the conversion cuts off instead of rounding.
  EXPECT_EQ(TwipsToDevice(250, 96.0), 17);
  EXPECT_EQ(DeviceToTwips(96, 96.0), 1440);
}

TEST(SummaryTableLayout, LinesRightShowEachNextColumnThenTheEnd) {
  const SUMMARY_TABLE_METRICS m = Table({1000, 1500, 800, 1200, 900}, 3);
  const int visible = 2000;  // the end position is 5400 - 2000
  SUMMARY_SCROLL s;
  const struct {
    int position, first;
  } expected[] = {{1000, 1}, {2500, 2}, {3300, 3}, {3400, 5}};
  for (const auto& e : expected) {
    ASSERT_TRUE(ScrollColumns(m, visible, SUMMARY_SCROLL_CODE::kLineForward, 0, &s));
    EXPECT_EQ(s.position, e.position);
    EXPECT_EQ(s.first, e.first);
  }
  // At the end a further step stays there.
  ASSERT_TRUE(ScrollColumns(m, visible, SUMMARY_SCROLL_CODE::kLineForward, 0, &s));
  EXPECT_EQ(s.position, 3400);
  EXPECT_EQ(s.first, 5);
  // Back by lines to the start.
  for (int i = 0; i < 6; ++i) ASSERT_TRUE(ScrollColumns(m, visible, SUMMARY_SCROLL_CODE::kLineBack, 0, &s));
  EXPECT_EQ(s.position, 0);
  EXPECT_EQ(s.first, 0);
  // Other codes (a thumb being dragged) change nothing.
  s = {1000, 1};
  // The thumb value 2500 would snap to column 2 if kOther were handled like kThumb.
  EXPECT_FALSE(ScrollColumns(m, visible, SUMMARY_SCROLL_CODE::kOther, 2500, &s));
  EXPECT_EQ(s.position, 1000);
}

TEST(SummaryTableLayout, LinesDownMoveOneRowThenTakeTheEnd) {
  const SUMMARY_TABLE_METRICS m = Table({1000}, 10);
  const int visible = 1000;  // total 2500, end 1500
  SUMMARY_SCROLL s;
  for (int step = 1; step <= 10; ++step) {
    SCOPED_TRACE(step);
    ASSERT_TRUE(ScrollRows(m, visible, SUMMARY_SCROLL_CODE::kLineForward, 0, &s));
    // The offset stops at 1500 from step 6 on. Step 7 makes row 7 the first, and later steps find
    // row 7 again, since 1500 + 250 = 1750 lies in it.
    EXPECT_EQ(s.position, std::min(step * 250, 1500));
  }
  // Held at the end, a step back shows one row more above.
  ASSERT_TRUE(ScrollRows(m, visible, SUMMARY_SCROLL_CODE::kLineBack, 0, &s));
  // The step back goes from first = 7 to row 6 and takes its 250 off the held offset.
  EXPECT_EQ(s.position, 1250);
}

TEST(SummaryTableLayout, ThumbsAndPagesSnapToWholeColumnsAndRows) {
  const SUMMARY_TABLE_METRICS m = Table({1000, 1500, 800, 1200, 900}, 10);
  // Column edges are 0, 1000, 2500, 3300, 4500 and 5400, so the end is 3400 with 2000 visible and
  // 4700 with 700. A page right from 1000 reaches 3000, inside column 2, and snaps to 2500. The
  // narrow page left from the end takes off the last column's 900, and 3800 snaps to 3300.
  const struct {
    const char* what;
    SUMMARY_SCROLL from;
    SUMMARY_SCROLL_CODE code;
    int thumb;
    int visible;
    SUMMARY_SCROLL to;
  } cases[] = {
      {"thumb in the middle of column 1", {0, 0}, SUMMARY_SCROLL_CODE::kThumb, 1700, 2000, {1000, 1}},
      {"thumb on a left edge", {0, 0}, SUMMARY_SCROLL_CODE::kThumb, 2500, 2000, {2500, 2}},
      {"thumb in column 3, held at the end", {0, 0}, SUMMARY_SCROLL_CODE::kThumb, 3450, 2000, {3300, 3}},
      {"thumb in the last column goes to the end", {0, 0}, SUMMARY_SCROLL_CODE::kThumb, 4600, 2000, {3400, 5}},
      {"page right into column 1 shows it whole", {0, 0}, SUMMARY_SCROLL_CODE::kPageForward, 0, 2000, {1000, 1}},
      {"page right by the visible width", {1000, 1}, SUMMARY_SCROLL_CODE::kPageForward, 0, 2000, {2500, 2}},
      {"page left from column 2", {2500, 2}, SUMMARY_SCROLL_CODE::kPageBack, 0, 2000, {0, 0}},
      // A page no wider than a column steps by a column; at the first and
      // the last column by that column's own width.
      {"narrow page left at the first column", {0, 0}, SUMMARY_SCROLL_CODE::kPageBack, 0, 700, {0, 0}},
      {"narrow page right at column 0", {0, 0}, SUMMARY_SCROLL_CODE::kPageForward, 0, 700, {1000, 1}},
      {"narrow page right at the end", {4700, 5}, SUMMARY_SCROLL_CODE::kPageForward, 0, 700, {4700, 5}},
      {"narrow page left from the end", {4700, 5}, SUMMARY_SCROLL_CODE::kPageBack, 0, 700, {3300, 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SUMMARY_SCROLL s = c.from;
    ASSERT_TRUE(ScrollColumns(m, c.visible, c.code, c.thumb, &s));
    EXPECT_EQ(s.position, c.to.position);
    EXPECT_EQ(s.first, c.to.first);
  }
  SUMMARY_SCROLL s;
  // Rows are 250 high, so 620 lies in row 2, which covers 500 to 750.
  ASSERT_TRUE(ScrollRows(m, 1000, SUMMARY_SCROLL_CODE::kThumb, 620, &s));
  EXPECT_EQ(s.position, 500);
  EXPECT_EQ(s.first, 2);
  // Goes on from row 2: only 200 is visible, less than a row, so the page moves by 250 to 750.
  ASSERT_TRUE(ScrollRows(m, 200, SUMMARY_SCROLL_CODE::kPageForward, 0, &s));
  EXPECT_EQ(s.position, 750);
  // Nothing to scroll: no columns.
  s = {};
  // With no columns the limit is -1, so the step takes the end branch, where both the end and the
  // count are 0.
  ASSERT_TRUE(ScrollColumns(Table({}, 10), 2000, SUMMARY_SCROLL_CODE::kLineForward, 0, &s));
  EXPECT_EQ(s.position, 0);
}

TEST(SummaryTableLayout, ScrollBarsComeWhereTheTableDoesNotFit) {
  // Before any bar, 3000 x 1750 is left after the headers. Each bar takes 200: four rows need 1000
  // and still fit under a horizontal bar, ten need 2500 and call for the vertical one.
  const struct {
    const char* what;
    std::vector<int> widths;
    int rows;
    int width, height;
    bool horizontal, vertical;
    int visibleWidth, visibleHeight;
  } cases[] = {
      {"fits", {1000, 1000}, 4, 5000, 2000, false, false, 3000, 1750},
      {"too wide", {3000, 3000}, 4, 5000, 2000, true, false, 3000, 1550},
      {"too tall", {1000}, 10, 5000, 2000, false, true, 2800, 1750},
      {"the vertical bar makes it too wide", {1500, 1450}, 10, 5000, 2000, true, true, 2800, 1550},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const SUMMARY_VIEWPORT v = CalcSummaryViewport(Table(c.widths, c.rows), c.width, c.height, 200, 200);
    EXPECT_EQ(v.horizontalBar, c.horizontal);
    EXPECT_EQ(v.verticalBar, c.vertical);
    EXPECT_EQ(v.visibleWidth, c.visibleWidth);
    EXPECT_EQ(v.visibleHeight, c.visibleHeight);
  }
}

TEST(SummaryTableLayout, TheWindowShrinksToTheTableAndOnePixel) {
  const SUMMARY_SIZE header{120, 17};
  const SUMMARY_SIZE total{200, 170};
  const SUMMARY_SIZE bar{15, 15};
  const SUMMARY_SIZE client{500, 300};
  // Without bars both directions shrink: 120 + 200 + 1 = 321 and 17 + 170 + 1 = 188.
  SUMMARY_SIZE s = CalcSummaryFitSize({}, header, total, bar, client);
  EXPECT_EQ(s.width, 321);
  EXPECT_EQ(s.height, 188);
  SUMMARY_VIEWPORT v;
  v.verticalBar = true;
  s = CalcSummaryFitSize(v, header, total, bar, client);
  // The vertical bar adds its 15 to the width, while the height, which scrolls, keeps the client's
  // 300.
  EXPECT_EQ(s.width, 336);
  EXPECT_EQ(s.height, 300);
  v = {};
  v.horizontalBar = true;
  s = CalcSummaryFitSize(v, header, total, bar, client);
  EXPECT_EQ(s.width, 500);
  EXPECT_EQ(s.height, 203);
  v.verticalBar = true;
  s = CalcSummaryFitSize(v, header, total, bar, client);
  EXPECT_EQ(s.width, 500);
  EXPECT_EQ(s.height, 300);
}

TEST(SummaryTableLayout, PagesHoldWhatFitsAndNumberDownThenAcross) {
  // One inch margins on Letter: 6.5 x 9 inches of page.
  const int pageWidth = 9360, pageHeight = 12960;
  // The header column and three columns need 2000 + 4500 = 6500 of 9360, and eleven rows of 250
  // with the header need 2750 of 12960, so one page holds everything.
  const std::vector<SUMMARY_PAGE> one = PlanSummaryPages(Table({1500, 1500, 1500}, 10), pageWidth, pageHeight);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].number, 1);
  EXPECT_EQ(one[0].firstColumn, 0);
  EXPECT_EQ(one[0].lastColumn, 2);
  EXPECT_EQ(one[0].firstRow, 0);
  EXPECT_EQ(one[0].lastRow, 9);

  // Columns 3000 wide after a 2000 header column: two a page. Rows 1000
  // high after a 1000 header row: 11 a page of 12960.
  const SUMMARY_TABLE_METRICS wide = Table({3000, 3000, 3000, 3000, 3000}, 15, 1000);
  EXPECT_EQ(PagesAcross(wide, pageWidth), 3);
  EXPECT_EQ(PagesDown(wide, pageHeight), 2);
  EXPECT_EQ(LastColumnOnPage(wide, pageWidth, 0), 1);
  EXPECT_EQ(LastColumnOnPage(wide, pageWidth, 4), 4);
  // The header and eleven rows take 12000, and a twelfth would make 13000, so the first page ends
  // at row index 10 and the other four rows go to the second.
  EXPECT_EQ(LastRowOnPage(wide, pageHeight, 0), 10);
  const std::vector<SUMMARY_PAGE> pages = PlanSummaryPages(wide, pageWidth, pageHeight);
  ASSERT_EQ(pages.size(), 6u);
  // Each entry is first and last column, then first and last row. The column pair stays while the
  // rows advance, which fixes the print order.
  const int expected[6][4] = {{0, 1, 0, 10}, {0, 1, 11, 14}, {2, 3, 0, 10},
                              {2, 3, 11, 14}, {4, 4, 0, 10}, {4, 4, 11, 14}};
  for (size_t i = 0; i < pages.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(pages[i].number, int(i) + 1);
    EXPECT_EQ(pages[i].firstColumn, expected[i][0]);
    EXPECT_EQ(pages[i].lastColumn, expected[i][1]);
    EXPECT_EQ(pages[i].firstRow, expected[i][2]);
    EXPECT_EQ(pages[i].lastRow, expected[i][3]);
  }
}

TEST(SummaryTableLayout, AColumnWiderThanThePageGoesAloneOnItsPage) {
  const int pageWidth = 9000, pageHeight = 3000;
  // In the middle case the wide column cannot join the first page, and the third column cannot
  // join the wide one, which gives three pages. Rows of 4000 on a 3000 page each take their own.
  const struct {
    const char* what;
    std::vector<int> widths;
    int rows;
    int rowHeight;
    int across, down;
  } cases[] = {
      {"first column too wide", {20000, 1000}, 2, 250, 2, 1},
      {"middle column too wide", {1000, 20000, 1000}, 2, 250, 3, 1},
      {"every column too wide", {20000, 20000}, 2, 250, 2, 1},
      {"rows higher than a page", {1000}, 3, 4000, 1, 3},
      {"no columns, no rows", {}, 0, 250, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const SUMMARY_TABLE_METRICS m = Table(c.widths, c.rows, c.rowHeight);
    EXPECT_EQ(PagesAcross(m, pageWidth), c.across);
    EXPECT_EQ(PagesDown(m, pageHeight), c.down);
    // Compares the page counts with the ranges actually planned, as the two come from separate
    // loops; the empty table must give one page in both.
    EXPECT_EQ(PlanSummaryPages(m, pageWidth, pageHeight).size(), size_t(c.across * c.down));
  }
}

TEST(SummaryColumn, RowsReadTheKeyFramePlusOneOnTheKickingSide) {
  FAKE_ANALYSIS_MODEL model;
  // The centre of gravity's height tells the frame it was read at.
  model.position = [](int frame, int id) {
    return std::optional<std::array<double, 3>>({double(id), 10.0 * frame, 0.0});
  };
  std::vector<std::string> column = MakeSummaryColumn(&model, 4);
  // Key frame 4 is read at frame 5, hence 50.00, and the maximum of 100.00 comes from frame 10.
  // The expected speeds equal the body point numbers, so they show which point was asked for.
  const std::vector<std::string> right = {"100.00", "50.00", "14.00", "16.00", "18.00",
                                          "n/a", "n/a", "n/a", "n/a", "n/a"};
  EXPECT_EQ(column, right);
  model.laterality = 1;
  column = MakeSummaryColumn(&model, 4);
  EXPECT_EQ(column[2], "15.00");
  EXPECT_EQ(column[3], "17.00");
  EXPECT_EQ(column[4], "19.00");
  // Titles and values are matched by index only, so their counts must agree.
  EXPECT_EQ(GetSummaryRowTitles().size(), size_t(kSummaryRowCount));
  EXPECT_EQ(GetSummaryRowTitles()[5], "Racquet vel.(medium point)");
}

TEST(SummaryColumn, FailuresAndNegativeHeightsShowAsSuch) {
  FAKE_ANALYSIS_MODEL model;
  model.position = [](int, int) { return std::optional<std::array<double, 3>>({0.0, -35.0, 0.0}); };
  // The maximum starts at 0 and never takes a negative height, while the key frame's height is
  // shown as it is.
  EXPECT_EQ(MakeSummaryColumn(&model, 0)[0], "0.00");
  EXPECT_EQ(MakeSummaryColumn(&model, 0)[1], "-35.00");

  // One frame of the series fails: no maximum, but the key frame's height.
  model.position = [](int frame, int) {
    return frame == 3 ? std::nullopt : std::optional<std::array<double, 3>>({0.0, 1.0, 0.0});
  };
  std::vector<std::string> column = MakeSummaryColumn(&model, 0);
  EXPECT_EQ(column[0], "n/a");
  EXPECT_EQ(column[1], "1.00");

  // Speeds the model cannot give, and a key frame past the capture.
  model.speed = [](int, int id) { return id == 16 ? std::nullopt : std::optional<double>(2.5); };
  column = MakeSummaryColumn(&model, 0);
  EXPECT_EQ(column[2], "2.50");
  EXPECT_EQ(column[3], "n/a");
  column = MakeSummaryColumn(&model, model.frames);
  // Starts at row 1 because the maximum in row 0 does not depend on the key frame.
  for (int row = 1; row < kSummaryRowCount; ++row) EXPECT_EQ(column[size_t(row)], "n/a") << row;
  column = MakeSummaryColumn(nullptr, 0);
  EXPECT_EQ(column[0], "n/a");
  EXPECT_EQ(FormatSummaryValue(3.14159), "3.14");
  EXPECT_EQ(FormatSummaryValue(std::nan("")), "n/a");
}

}  // namespace
