// The ruler's rules: clicks, drags, bounds, tab stops, default marks and unit conversions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "soccerapp/notes/WordRulerModel.h"

namespace {

// Checks the ruler model without a window: pixel positions go in through BeginDrag, DragTo and
// EndDrag, and the paragraph format that comes out is compared in twips. A fresh model is built
// for each test or loop pass, so no state crosses cases. The x of 67 in the first case, for
// example, is 67 * 15 = 1005 twips and must come out snapped to 990. The other tests call the
// model directly for the tab limit, snapping, default marks, page width and metric conversion.
constexpr int kPpi = 96;  // 15 twips a pixel

struct POINT_STEP {
  int x, y;
};

// Starts at one step, not at 0, and ascends: Multiples(90, 3) gives 90, 180, 270.
std::vector<int> Multiples(int step, int count) {
  std::vector<int> values;
  for (int i = 1; i <= count; ++i) values.push_back(step * i);
  return values;
}

// The first line sits at startIndent and the left indent at startIndent + offset, so {720, 360, 0,
// {}} puts them at 720 and 1080 twips, pixels 48 and 72.
struct DRAG_CASE {
  const char* what;
  WORD_PARA_FORMAT before;
  // Button down, moves, button up (ruler pixels).
  std::vector<POINT_STEP> points;
  // False when BeginDrag must refuse the click; "after" is then what the untouched model still
  // gives.
  bool starts;
  WORD_PARA_FORMAT after;
};

}  // namespace

TEST(WordRulerModel, DragsGiveTheParagraphFormat) {
  std::vector<int> fortyTabs = Multiples(90, 40);
  // The tab at 90 is the one dragged (pixel 6), so it drops out. Its new place, pixel 300 or 4500
  // twips, lies past the last tab at 3600, so appending it keeps the list ascending.
  std::vector<int> fortyMoved(fortyTabs.begin() + 1, fortyTabs.end());
  fortyMoved.push_back(4500);
  // The text is 10080 twips wide, which is pixel 672. Pixel 900 asks for 13500, but the right
  // indent stops at 10800, giving -720. With a right indent of 1440 the first line stops at 8640,
  // and the offset becomes -8640 so that the left indent stays at 0.
  const DRAG_CASE cases[] = {
      {"a click on empty ruler sets a snapped tab", {}, {{67, 12}}, true, {0, 0, 0, {990}}},
      {"a click that lands on a sixteenth keeps it", {}, {{96, 12}}, true, {0, 0, 0, {1440}}},
      {"a 33rd tab is refused", {0, 0, 0, Multiples(90, 32)}, {{400, 12}}, false, {0, 0, 0, Multiples(90, 32)}},
      {"a tab dragged below the ruler goes", {0, 0, 0, {1440}}, {{96, 10}, {96, 30}}, true, {}},
      {"a tab dragged above the ruler goes", {0, 0, 0, {1440, 2880}}, {{96, 10}, {96, -3}}, true, {0, 0, 0, {2880}}},
      {"two tabs on one place merge", {0, 0, 0, {1440, 2880}}, {{192, 10}, {150, 10}, {96, 10}}, true,
       {0, 0, 0, {1440}}},
      {"the block keeps the indent distance", {720, 360, 0, {}}, {{72, 19}, {144, 19}}, true, {1800, 360, 0, {}}},
      {"the block stops where the first line meets 0", {720, 360, 0, {}}, {{72, 19}, {-50, 19}}, true,
       {0, 360, 0, {}}},
      {"the triangle changes only the offset", {720, 360, 0, {}}, {{72, 12}, {144, 12}}, true, {720, 1440, 0, {}}},
      {"the first-line marker moves alone", {720, 0, 0, {}}, {{48, 2}, {96, 2}}, true, {1440, -720, 0, {}}},
      {"the right indent stops at the first line", {2880, 0, 0, {}}, {{672, 12}, {0, 12}}, true,
       {2880, 0, 7200, {}}},
      {"the right indent stops at the left indent", {0, 3600, 0, {}}, {{672, 12}, {10, 12}}, true,
       {0, 3600, 10080 - 3600, {}}},
      {"the right indent stops at the page's edge", {0, 0, 0, {}}, {{672, 12}, {900, 12}}, true, {0, 0, -720, {}}},
      {"indents stop at the right indent", {0, 0, 1440, {}}, {{0, 2}, {700, 2}}, true, {8640, -8640, 1440, {}}},
      {"more than 32 tabs: a drag keeps the rest", {0, 0, 0, fortyTabs}, {{6, 10}, {300, 10}}, true,
       {0, 0, 0, fortyMoved}},
  };
  for (const DRAG_CASE& c : cases) {
    SCOPED_TRACE(c.what);
    CTextRulerModel ruler;
    ruler.SetFromParagraph(c.before);
    ASSERT_EQ(ruler.BeginDrag(c.points.front().x, c.points.front().y, kPpi), c.starts);
    if (!c.starts) {
      EXPECT_EQ(ruler.GetDragged(), kRulerNone);
      EXPECT_EQ(ruler.CalcParagraph(), c.after);
      continue;
    }
    // Only the points between the first and last are moves. A click has one point, so the loop is
    // skipped and EndDrag gets the place of BeginDrag. Writing i + 1 < size avoids subtracting
    // from an unsigned size.
    for (std::size_t i = 1; i + 1 < c.points.size(); ++i) ruler.DragTo(c.points[i].x, c.points[i].y, kPpi);
    const WORD_PARA_FORMAT after = ruler.EndDrag(c.points.back().x, c.points.back().y, kPpi);
    // Compared field by field, so a failure names the part of the format that differs.
    EXPECT_EQ(after.startIndent, c.after.startIndent);
    EXPECT_EQ(after.offset, c.after.offset);
    EXPECT_EQ(after.rightIndent, c.after.rightIndent);
    EXPECT_EQ(after.tabs, c.after.tabs);
    EXPECT_EQ(ruler.GetDragged(), kRulerNone);
  }
}

TEST(WordRulerModel, ShowsTheFirst32TabsAndIgnoresAParagraphDuringADrag) {
  CTextRulerModel ruler;
  ruler.SetFromParagraph({0, 0, 0, Multiples(90, 40)});
  EXPECT_EQ(ruler.CountTabsInUse(), 32);
  EXPECT_EQ(ruler.GetPosition(kRulerFirstTab + 31), 2880);
  EXPECT_EQ(ruler.CalcAllTabs().size(), 40u);
  ASSERT_TRUE(ruler.BeginDrag(6, 10, kPpi));
  // An empty paragraph would leave no tabs, so a count still at 32 shows that the call had no
  // effect while the button was down.
  ruler.SetFromParagraph({});
  EXPECT_EQ(ruler.CountTabsInUse(), 32);
}

TEST(WordRulerModel, SnapsToTheNearestSixteenth) {
  // Halfway goes up for positive values: 44 gives 0, but 45 gives 90.
  const int cases[][2] = {{0, 0}, {44, 0}, {45, 90}, {134, 90}, {135, 180}, {1005, 990}, {-44, 0}, {-46, -90}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c[0]);
    EXPECT_EQ(CTextRulerModel::Snap(c[0]), c[1]);
  }
}

TEST(WordRulerModel, DefaultTabMarksStartAboveTheLargestTab) {
  struct CASE {
    std::vector<int> tabs;
    int first;
  };
  // The marks lie 720 apart and start strictly above the largest tab: a tab on 720 itself moves
  // the first mark to 1440.
  const CASE cases[] = {{{}, 720}, {{1000}, 1440}, {{720}, 1440}, {{300, 2000}, 2160}};
  for (const CASE& c : cases) {
    CTextRulerModel ruler;
    ruler.SetFromParagraph({0, 0, 0, c.tabs});
    const std::vector<int> marks = ruler.CalcDefaultTabMarks();
    ASSERT_FALSE(marks.empty());
    EXPECT_EQ(marks.front(), c.first);
    EXPECT_EQ(marks.back(), 9360);  // text width 10080 is left out
    for (std::size_t i = 1; i < marks.size(); ++i) EXPECT_EQ(marks[i] - marks[i - 1], 720);
  }
}

TEST(WordRulerModel, PageChangesAreReported) {
  CTextRulerModel ruler;
  // A default page equals the one a new model holds, so nothing has changed.
  EXPECT_FALSE(ruler.SetPage(WORD_PAGE{}));
  WORD_PAGE narrow;
  narrow.right = 1440;
  EXPECT_TRUE(ruler.SetPage(narrow));
  ruler.SetFromParagraph({});
  EXPECT_EQ(ruler.GetPosition(kRulerRightIndent), 12240 - 2880);
}

TEST(WordRulerModel, PositionsSurviveTenthsOfAMillimetre) {
  // 90 twips are 15.875 tenths, and plain rounding back from 16 tenths would give 91. The way back
  // must therefore land on the sixteenth of an inch again, or positions would creep with each
  // conversion.
  for (int twips = 0; twips <= CTextRulerModel::kMostTwips; twips += 90) {
    ASSERT_EQ(WordTwipsFromTenths(WordTenthsFromTwips(twips)), twips) << twips;
    ASSERT_EQ(WordTwipsFromTenths(WordTenthsFromTwips(-twips)), -twips) << -twips;
  }
  for (int tenths = 0; tenths <= 5600; ++tenths)
    ASSERT_EQ(WordTenthsFromTwips(WordTwipsFromTenths(tenths)), tenths) << tenths;
  EXPECT_EQ(WordTenthsFromTwips(1440), 254);
  EXPECT_EQ(WordTwipsFromTenths(100), 567);
}
