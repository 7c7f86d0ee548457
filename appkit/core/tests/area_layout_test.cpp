// The document area's rule: which windows share a pane, how long each pane is, and where a tab row starts.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "appkit/core/AreaLayout.h"

namespace {

// Metrics of the area as GTK draws it.
AREA_METRICS Metrics() {
  AREA_METRICS m;
  m.paneBorder = 1;
  m.sash = 5;
  m.tabRowHeight = 30;
  m.tabIndent = 3;
  m.tabRowEnd = 8;
  m.scrollButtons = 32;
  return m;
}

// The document areas of the two programs maximised on the screens users
// have (the play bar below, the zoom bar at the right edge).
struct AREA {
  const char* name;
  int width;
  int height;
};
constexpr AREA k1600 = {"1600 x 1000", 1580, 760};
constexpr AREA k1024 = {"1024 x 768", 1000, 528};

// A kick's (or a swing's) 3D view; notes, whose format bar is 676 pixels
// wide.
constexpr int kKick = 0;
constexpr int kNotes = 1;
AREA_WINDOW Window(char what) {
  AREA_WINDOW w;
  w.kind = what == 'N' ? kNotes : kKick;
  AreaWindowLeast(what == 'N' ? 676 : 0, what == 'N' ? 120 : 0, what != 'N', &w.leastWidth, &w.leastHeight);
  w.tabWidth = 150;
  w.tabExtent = 148;
  return w;
}
// L: a lesson, which keeps beside the first kick.
std::vector<AREA_WINDOW> Windows(const std::string& order) {
  std::vector<AREA_WINDOW> windows;
  for (char c : order) {
    windows.push_back(Window(c));
    if (c == 'L') windows.back().beside = int(order.find('K'));
  }
  return windows;
}
std::string PaneText(const std::string& order, const AREA_PANES& panes) {
  std::string text;
  for (const auto& pane : panes) {
    if (!text.empty()) text += " ";
    for (size_t i : pane) text += order[i];
  }
  return text;
}

// What the area shows: each pane's windows (K a kick, N notes) and its
// length along the tiling, "KK:300 N:676".
struct SHOWN {
  AREA_PANES panes;
  std::vector<int> lengths;
  std::string text;
};
SHOWN Lay(const std::string& order, const AREA& area, bool sideBySide = true) {
  const std::vector<AREA_WINDOW> windows = Windows(order);
  const AREA_METRICS m = Metrics();
  SHOWN shown;
  shown.panes = CalcAreaPanes(windows, area.width, area.height, sideBySide, m);
  std::vector<int> leasts;
  for (const auto& pane : shown.panes) leasts.push_back(CalcAreaPaneLeast(windows, pane, sideBySide, m));
  const int count = int(shown.panes.size());
  const int room = (sideBySide ? area.width : area.height) - count * 2 * m.paneBorder - (count - 1) * m.sash;
  shown.lengths = CalcAreaPaneLengths(leasts, room);
  for (size_t p = 0; p < shown.panes.size(); ++p) {
    if (p > 0) shown.text += " ";
    for (size_t i : shown.panes[p]) shown.text += order[i];
    shown.text += ":" + std::to_string(shown.lengths[p]);
  }
  return shown;
}
// The least length of a kick's pane along the tiling, and whether a pane
// with a kick lies beside a pane with notes.
int LeastKickPane(const std::string& order, const SHOWN& shown, bool sideBySide = true) {
  int least = 1 << 30;
  for (size_t p = 0; p < shown.panes.size(); ++p) {
    for (size_t i : shown.panes[p]) {
      if (order[i] == 'K') least = std::min(least, shown.lengths[p] - (sideBySide ? 0 : Metrics().tabRowHeight));
    }
  }
  return least;
}
bool KickBesideNotes(const std::string& order, const SHOWN& shown) {
  bool kick = false;
  bool notes = false;
  for (const auto& pane : shown.panes) {
    kick = kick || order[pane.front()] == 'K';
    notes = notes || order[pane.front()] == 'N';
  }
  return kick && notes && shown.panes.size() >= 2;
}

// Kicks and notes in the orders users open them, side by side: a kick's
// view never under 250 pixels, a kick beside the notes wherever both fit,
// windows of one kind sharing a pane before either is cut.
TEST(AreaLayout, KicksBesideNotesWithEveryViewAtItsLeastWhateverTheOrder) {
  const struct {
    AREA area;
    const char* order;
    const char* panes;  // the windows of each pane, in pane order
  } cases[] = {
      // Two notes then a kick: the notes share a pane beside the kick, not
      // three panes with a kick of 213 pixels.
      {k1600, "NNK", "NN K"},
      {k1600, "KKKNN", "K K K NN"},
      {k1600, "NNKKK", "NN K K K"},
      {k1600, "KNKNK", "K NN K K"},
      // Three kicks and two notes, two kicks closed.
      {k1600, "KNN", "K NN"},
      // Three kicks then notes on the small screen: the kicks' tabs beside
      // the notes, not everything in one row of tabs.
      {k1024, "KKKN", "KKK N"},
      {k1024, "KKN", "KK N"},
      {k1024, "NK", "N K"},
      {k1024, "KKKNN", "KKK NN"},
      {k1600, "KN", "K N"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.order << " at " << c.area.name);
    const SHOWN shown = Lay(c.order, c.area);
    SCOPED_TRACE(shown.text);
    EXPECT_EQ(PaneText(c.order, shown.panes), c.panes);
    EXPECT_GE(LeastKickPane(c.order, shown), 250) << "a kick's figure cut";
    EXPECT_TRUE(KickBesideNotes(c.order, shown)) << "no kick on show beside the notes";
    for (size_t p = 0; p < shown.panes.size(); ++p) {
      if (c.order[shown.panes[p].front()] == 'N') {
        EXPECT_GE(shown.lengths[p], 676) << "the format bar cut";
      }
    }
  }
}

// However the windows came in, the area gives each kind as many panes:
// every order of three kicks and two notes, on both screens.
TEST(AreaLayout, TheOrderTheWindowsCameInChangesNothingButThePanesOrder) {
  for (const AREA& area : {k1600, k1024}) {
    std::string order = "KKKNN";
    std::sort(order.begin(), order.end());
    std::string first;
    do {
      const SHOWN shown = Lay(order, area);
      std::vector<std::string> kinds;
      for (const auto& pane : shown.panes) kinds.push_back(std::string(pane.size(), order[pane.front()]));
      std::sort(kinds.begin(), kinds.end());
      std::string seen;
      for (const std::string& k : kinds) seen += k + " ";
      if (first.empty()) first = seen;
      EXPECT_EQ(seen, first) << order << " at " << area.name << ": " << shown.text;
      EXPECT_GE(LeastKickPane(order, shown), 250) << order << " at " << area.name << ": " << shown.text;
    } while (std::next_permutation(order.begin(), order.end()));
  }
}

// The windows of one swing (New Window until six) in as many panes as fit
// at the least size, side by side or one above the other; all in one pane
// only where not even two fit; windows of no kind each a kind of its own.
TEST(AreaLayout, WindowsOfOneKindTakeAsManyPanesAsFit) {
  const struct {
    AREA area;
    const char* order;
    bool sideBySide;
    size_t panes;
  } cases[] = {
      {k1024, "KK", true, 2},         {k1024, "KKK", true, 3},      {k1024, "KKKKKK", true, 3},
      {k1600, "KKKKKK", true, 6},     {{"narrow", 400, 500}, "KKKK", true, 1},
      {k1024, "KKKKKK", false, 1},    {k1600, "KKKKKK", false, 2},  {{"tall", 900, 1200}, "KK", false, 2},
      // Notes too wide for the area: one row of tabs, the kick on show in it.
      {{"narrow", 700, 500}, "KN", true, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.order << " at " << c.area.name << (c.sideBySide ? " side by side" : " stacked"));
    const SHOWN shown = Lay(c.order, c.area, c.sideBySide);
    SCOPED_TRACE(shown.text);
    EXPECT_EQ(shown.panes.size(), c.panes);
    if (c.panes > 1) {
      EXPECT_GE(LeastKickPane(c.order, shown, c.sideBySide), 250);
    }
    size_t most = 0;
    size_t fewest = 99;
    for (const auto& pane : shown.panes) {
      most = std::max(most, pane.size());
      fewest = std::min(fewest, pane.size());
    }
    EXPECT_LE(most - fewest, 1u) << "tabs not spread evenly";
  }
  std::vector<AREA_WINDOW> none(3);
  EXPECT_EQ(CalcAreaPanes(none, 900, 600, true, Metrics()).size(), 3u) << "windows of no kind";
  EXPECT_TRUE(CalcAreaPanes({}, 900, 600, true, Metrics()).empty());
}

// A lesson is a tab beside its kick, never a pane of its own, whatever room
// there is; its tab counts in the row of its kick's pane.
TEST(AreaLayout, ALessonIsATabBesideItsKick) {
  const struct {
    AREA area;
    const char* order;
    const char* panes;
  } cases[] = {
      {k1600, "KL", "KL"},         {k1600, "KNL", "KL N"},      {k1600, "KKL", "KL K"},
      {k1024, "KNNL", "KL NN"},    {{"narrow", 700, 500}, "KNL", "KNL"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PaneText(c.order, Lay(c.order, c.area).panes), c.panes) << c.order << " at " << c.area.name;
  }
}

// A pane along the tiling needs its window's least size and a tab row
// whose tabs can each be whole: all from the first, or the widest scrolled
// beside the arrows, whichever is less; one above the other, the tab row's
// height on top.
TEST(AreaLayout, APaneNeedsItsWindowAndAWholeActiveTab) {
  const AREA_METRICS m = Metrics();
  std::vector<AREA_WINDOW> tabs(4);
  for (auto& t : tabs) {
    t.kind = 0;
    t.tabWidth = 120;
    t.tabExtent = 118;
  }
  tabs[2].tabWidth = 200;
  tabs[2].tabExtent = 198;
  tabs[3].leastWidth = 180;
  tabs[3].leastHeight = 90;
  const struct {
    std::vector<size_t> pane;
    bool sideBySide;
    int least;
  } cases[] = {
      {{0}, true, 3 + 120 + 8},
      {{0, 1}, true, 120 + 8 + 32},     // scrolled: less than both whole (3 + 118 + 120 + 8)
      {{0, 1, 2}, true, 200 + 8 + 32},  // the widest between the arrows
      {{0, 3}, true, 180},                  // the window wider than the row
      {{3}, true, 180},
      {{0, 3}, false, 90 + 30},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CalcAreaPaneLeast(tabs, c.pane, c.sideBySide, m), c.least) << c.pane.size() << " tabs";
  }
  EXPECT_EQ(CalcAreaPaneLeastAcross(tabs, {0, 3}, false, m), 180);
  EXPECT_EQ(CalcAreaPaneLeastAcross(tabs, {0, 1}, false, m), 120 + 8 + 32);
  int width = 0;
  int height = 0;
  AreaWindowLeast(100, 300, true, &width, &height);
  EXPECT_EQ(width, 250);
  EXPECT_EQ(height, 300);
  AreaWindowLeast(676, 40, false, &width, &height);
  EXPECT_EQ(width, 676);
  EXPECT_EQ(height, 40);
}

// Equal shares, a pane that needs more than a share (notes) its least, the
// pixels left over to the panes after the first.
TEST(AreaLayout, PanesShareTheRoomEquallyAfterThoseThatNeedMore) {
  const struct {
    std::vector<int> leasts;
    int room;
    std::vector<int> lengths;
  } cases[] = {
      {{250, 250, 250}, 900, {300, 300, 300}},
      {{250, 250, 250}, 902, {300, 301, 301}},
      {{676, 250, 250}, 1200, {676, 262, 262}},
      {{250, 676, 250}, 1300, {312, 676, 312}},
      {{250, 676, 676, 250}, 1500, {250, 676, 676, 250}},  // too little room: each its least
      {{0, 0}, 10, {10, 10}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CalcAreaPaneLengths(c.leasts, c.room), c.lengths) << c.room;
  }
  EXPECT_TRUE(CalcAreaPaneLengths({}, 500).empty());
}

// The first tab a row shows keeps its active tab whole with its close box:
// a row wide enough starts at its first tab; a narrower one keeps the
// user's scroll while it shows the active tab, else scrolls as little as
// it takes.
TEST(AreaLayout, ATabRowScrollsToKeepItsActiveTabWhole) {
  const AREA_METRICS m = Metrics();
  std::vector<AREA_WINDOW> tabs(6);
  for (auto& t : tabs) {
    t.tabWidth = 130;
    t.tabExtent = 128;
  }
  // Six tabs of 128: 770 pixels in all.
  const struct {
    int rowWidth;
    size_t active;
    size_t offset;
    size_t first;
  } cases[] = {
      {800, 5, 0, 0},  // all fit
      {800, 5, 3, 0},  // all fit: a stale scroll goes
      {310, 0, 0, 0},
      {310, 1, 0, 0},  // 128 + 130 + 8 = 266 <= 310 - 32
      {290, 1, 0, 1},  // 266 > 290 - 32
      {310, 2, 0, 1},  // the least scroll that shows it
      {310, 5, 0, 4},
      {310, 5, 4, 4},  // the user's scroll kept
      {310, 4, 3, 3},
      {310, 1, 4, 1},  // before the shown tabs: it comes first
      {150, 3, 0, 3},  // narrower than a tab: it comes first, as much as fits
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CalcTabRowOffset(tabs, c.active, c.offset, c.rowWidth, m), c.first)
        << "row " << c.rowWidth << ", tab " << c.active << " active, scrolled to " << c.offset;
  }
  EXPECT_EQ(CalcTabRowOffset({}, 0, 2, 300, m), 0u);
}

}  // namespace
