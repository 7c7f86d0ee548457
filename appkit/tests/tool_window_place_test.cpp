// Where a tool window first opens, clear of the figure and the bars, and which remembered places can still be reached.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "appkit/ToolWindowPlace.h"

namespace {

std::string Describe(const wxRect& r) {
  return std::to_string(r.width) + "x" + std::to_string(r.height) + " at " + std::to_string(r.x) + "," +
         std::to_string(r.y);
}

// A 1280 x 1024 screen with a 24-pixel panel at the top.
const wxRect kWorkArea(0, 24, 1280, 1000);

// A main window with its bars (above the view, a zoom slider at its right
// and a play bar under it) and the figure in its view.
struct SCREEN_CASE {
  const char* name;
  wxRect workArea;
  TOOL_WINDOW_SURROUNDINGS around;
  wxSize size, minSize;
  wxRect expected;
};

TEST(ToolWindowPlace, AFirstPlaceKeepsClearOfTheFigureAndTheBars) {
  const wxRect screen1024(0, 0, 1024, 768);
  // Maximised at 1024 x 768: bars over the top 150 rows, the zoom slider in
  // the right 34 columns, the play bar under the view.
  const wxRect maxFrame(0, 0, 1024, 768), maxView(0, 150, 990, 560);
  const wxRect player(430, 200, 130, 460);
  const SCREEN_CASE cases[] = {
      // Where the screen has room: outside the main window, never on its
      // zoom slider (right of the view but inside the frame).
      {"a restored main window: right of it, clear of its zoom slider", kWorkArea,
       {wxRect(100, 80, 800, 640), wxRect(110, 200, 760, 420), wxRect(420, 240, 140, 340)}, wxSize(300, 400),
       wxSize(300, 400), wxRect(900, 200, 300, 400)},
      {"no room on the right: left of the main window", kWorkArea,
       {wxRect(400, 80, 880, 640), wxRect(410, 200, 840, 420), wxRect(700, 240, 140, 340)}, wxSize(300, 400),
       wxSize(300, 400), wxRect(100, 200, 300, 400)},
      // Maximised: inside the view, beside the figure.
      {"maximised: at the view's right edge, clear of figure and slider", screen1024,
       {maxFrame, maxView, player}, wxSize(300, 400), wxSize(300, 400), wxRect(690, 150, 300, 400)},
      {"maximised, the figure on the right: the view's left edge", screen1024,
       {maxFrame, maxView, wxRect(700, 200, 130, 460)}, wxSize(300, 400), wxSize(300, 400),
       wxRect(0, 150, 300, 400)},
      {"maximised, too wide to pass the figure: narrowed to the room beside it", screen1024,
       {maxFrame, maxView, player}, wxSize(700, 500), wxSize(380, 300), wxRect(560, 150, 430, 500)},
      {"too large to miss the figure and cannot shrink: in the view, over as little of it as can be", screen1024,
       {maxFrame, maxView, wxRect(430, 200, 130, 300)}, wxSize(700, 500), wxSize(700, 500),
       wxRect(290, 210, 700, 500)},
      {"never over the bars to cover a sliver less of the figure", screen1024,
       {maxFrame, maxView, wxRect(430, 340, 130, 165)}, wxSize(580, 506), wxSize(580, 506),
       wxRect(410, 150, 580, 506)},
      {"a restored main window without room around it: in the view, clear of the zoom slider", kWorkArea,
       {wxRect(140, 100, 1000, 860), wxRect(150, 260, 950, 620), wxRect(560, 330, 140, 500)}, wxSize(300, 400),
       wxSize(300, 400), wxRect(800, 260, 300, 400)},
      // The figure not known: the view's centre stands for it; a main window
      // of the view alone.
      {"room right of a small main window", kWorkArea, {wxRect(), wxRect(100, 100, 800, 600), wxRect()},
       wxSize(300, 400), wxSize(300, 400), wxRect(900, 100, 300, 400)},
      {"room only on the left", kWorkArea, {wxRect(), wxRect(400, 100, 880, 600), wxRect()}, wxSize(300, 400),
       wxSize(300, 400), wxRect(100, 100, 300, 400)},
      {"a full-screen view: against its right edge", kWorkArea, {wxRect(), wxRect(0, 130, 1250, 840), wxRect()},
       wxSize(500, 360), wxSize(500, 360), wxRect(750, 130, 500, 360)},
      {"too large to pass the centre: lowered rather than narrowed", kWorkArea,
       {wxRect(), wxRect(0, 130, 1250, 840), wxRect()}, wxSize(900, 600), wxSize(580, 420),
       wxRect(350, 130, 900, 420)},
      {"a narrow main window: right of it at full size", kWorkArea, {wxRect(), wxRect(0, 130, 600, 840), wxRect()},
       wxSize(560, 600), wxSize(200, 300), wxRect(600, 130, 560, 600)},
      {"too wide to narrow: lowered", kWorkArea, {wxRect(), wxRect(0, 130, 1250, 840), wxRect()}, wxSize(900, 600),
       wxSize(900, 300), wxRect(350, 130, 900, 420)},
      {"larger than half every way: the top right corner", kWorkArea,
       {wxRect(), wxRect(0, 130, 1000, 700), wxRect()}, wxSize(900, 600), wxSize(900, 600),
       wxRect(100, 130, 900, 600)},
      {"a view partly off the screen: the window stays on it", kWorkArea,
       {wxRect(), wxRect(700, 130, 900, 600), wxRect()}, wxSize(300, 200), wxSize(300, 200),
       wxRect(400, 130, 300, 200)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Describe(CalcFirstPlace(c.around, c.size, c.minSize, c.workArea)), Describe(c.expected)) << c.name;
  }
}

// Before the manager frames a window wx knows only its inside: the first
// place must still hold the window once framed, whichever manager frames it,
// inside the view and clear of the player (a maximised soccer main window
// on a 1024 x 768 screen, and a window that fills the view's right part).
TEST(ToolWindowPlace, AFirstPlaceHoldsTheWindowWithEachManagersFrame) {
  const wxRect screen(0, 0, 1024, 768);
  const TOOL_WINDOW_SURROUNDINGS around{screen, wxRect(1, 140, 996, 579), wxRect(487, 359, 18, 136)};
  const struct {
    const char* manager;
    wxSize frame;
  } managers[] = {{"openbox, a dialog", wxSize(2, 21)},
                  {"openbox, a resizable window", wxSize(2, 28)},
                  {"IceWM, a dialog", wxSize(4, 23)},
                  {"xfwm4", wxSize(10, 34)}};
  const struct {
    const char* window;
    wxSize size;
  } windows[] = {{"beside the player", wxSize(480, 300)}, {"as tall as the room under the bars", wxSize(300, 536)}};
  for (const auto& m : managers) {
    for (const auto& w : windows) {
      const wxRect place = CalcFirstPlaceBeforeFraming(around, w.size, w.size, screen);
      const wxRect framed(place.GetPosition(), place.GetSize() + m.frame);
      EXPECT_EQ(place.GetSize(), w.size) << m.manager << ", " << w.window;
      EXPECT_TRUE(around.view.Contains(framed)) << m.manager << ", " << w.window << ": " << Describe(framed);
      EXPECT_FALSE(framed.Intersects(around.figure)) << m.manager << ", " << w.window << ": " << Describe(framed);
    }
  }
}

// Two views laid side by side, the right one active, too narrow for the
// window beside its figure: the window goes over the other view, clear of
// the active view's figure, and over no bar.
TEST(ToolWindowPlace, AWindowTooWideForTheActiveViewGoesOverTheViewBesideIt) {
  const wxRect screen(0, 0, 1024, 768);
  const wxRect left(1, 135, 494, 584), right(502, 135, 495, 584);
  const TOOL_WINDOW_SURROUNDINGS around{screen, right, wxRect(740, 355, 20, 140), wxRect(left).Union(right)};
  for (const wxSize& size : {wxSize(502, 330), wxSize(561, 212)}) {
    const wxRect place = CalcFirstPlaceBeforeFraming(around, size, size, screen);
    const wxRect framed(place.GetPosition(), place.GetSize() + wxSize(2, 21));
    EXPECT_TRUE(around.views.Contains(framed)) << Describe(framed);
    EXPECT_FALSE(framed.Intersects(around.figure)) << Describe(framed);
  }
}

// The longest stretch of a strip's columns that no rectangle of over touches.
int LongestUncoveredRun(const wxRect& strip, const std::vector<wxRect>& over) {
  int longest = 0, run = 0;
  for (int x = strip.x; x < strip.x + strip.width; ++x) {
    const wxRect column(x, strip.y, 1, strip.height);
    const bool covered = std::any_of(over.begin(), over.end(), [&](const wxRect& r) { return r.Intersects(column); });
    run = covered ? 0 : run + 1;
    longest = std::max(longest, run);
  }
  return longest;
}

// Three tool windows opened in turn (Analysis, Advanced Graphs, the Motion
// Manager over a maximised soccer main window, framed by xfwm4): each first
// place keeps clear of the windows already open where the screen has room
// (1600 x 1000), and else leaves their title bars and buttons in view
// (1024 x 768).
TEST(ToolWindowPlace, ToolWindowsOpenedInTurnLeaveEachOthersTitleBarsAndButtonsInView) {
  const wxSize xfwm4(10, 34);
  const struct {
    const char* name;
    wxRect screen;
    TOOL_WINDOW_SURROUNDINGS around;
    bool room;  // for all three, clear of each other
  } cases[] = {
      {"1600 x 1000", wxRect(0, 0, 1600, 1000),
       {wxRect(0, 0, 1600, 1000), wxRect(0, 169, 1566, 766), wxRect(742, 380, 74, 330)}, true},
      {"1024 x 768", wxRect(0, 0, 1024, 768),
       {wxRect(0, 0, 1024, 768), wxRect(1, 140, 990, 560), wxRect(480, 330, 40, 150)}, false},
  };
  const struct {
    const char* name;
    wxSize size, minSize;
  } windows[] = {{"Analysis", wxSize(492, 300), wxSize(492, 300)},
                 {"Advanced Graphs", wxSize(738, 566), wxSize(560, 400)},
                 {"Motion Manager", wxSize(390, 290), wxSize(390, 290)}};
  for (const auto& c : cases) {
    TOOL_WINDOW_SURROUNDINGS around = c.around;
    std::vector<wxRect> placed;
    std::string where;
    for (const auto& w : windows) {
      const wxRect place = CalcFirstPlaceBeforeFraming(around, w.size, w.minSize, c.screen);
      const wxRect framed(place.GetPosition(), place.GetSize() + xfwm4);
      where += std::string(w.name) + " " + Describe(framed) + "; ";
      EXPECT_TRUE(c.screen.Contains(framed)) << c.name << ": " << where;
      if (c.room) {
        EXPECT_FALSE(framed.Intersects(c.around.figure)) << c.name << ": " << where;
      }
      placed.push_back(framed);
      around.others.push_back(framed);
    }
    // Each window under those opened after it: all of it in view where the
    // screen has room, else a grip of its title bar and its buttons.
    for (size_t i = 0; i < placed.size(); ++i) {
      const wxRect& earlier = placed[i];
      const std::vector<wxRect> over(placed.begin() + long(i) + 1, placed.end());
      const wxRect title(earlier.x, earlier.y, earlier.width, xfwm4.y);
      const wxRect buttons(earlier.x, earlier.GetBottom() + 1 - kOtherButtons, earlier.width, kOtherButtons);
      EXPECT_GE(LongestUncoveredRun(title, over), c.room ? title.width : CToolWindowPlace::kGripWidth)
          << c.name << ": " << where;
      for (const wxRect& later : over) {
        EXPECT_FALSE(later.Intersects(buttons)) << c.name << ": " << where;
        if (c.room) {
          EXPECT_FALSE(later.Intersects(earlier)) << c.name << ": " << where;
        }
      }
    }
  }
}

// A window with a remembered place opens there when it is the first of its
// kind open (Numerical Values of three swings over a maximised golf main
// window, framed by xfwm4); a window of its own kind already there sends it
// to a first place: clear of the open ones where the screen has room, else
// with their title bars and buttons in view. A window of another kind, or
// one of its own moved away, leaves the remembered place to it.
TEST(ToolWindowPlace, TheRememberedPlaceIsForTheFirstOfAKindOpen) {
  const wxSize xfwm4(10, 34);
  const wxRect big(0, 0, 1600, 1000), small(0, 0, 1024, 768);
  const TOOL_WINDOW_SURROUNDINGS bigMain{big, wxRect(0, 169, 1566, 766), wxRect(742, 380, 74, 330)};
  const TOOL_WINDOW_SURROUNDINGS smallMain{small, wxRect(1, 140, 990, 560), wxRect(480, 330, 40, 150)};
  const wxSize size(266 + 10, 229 + 34);
  const wxRect remembered(wxPoint(1290, 169), size);
  const wxRect rememberedSmall(wxPoint(700, 140), size);
  enum EXPECTED { kRemembered, kClear, kTitlesInView };
  const struct {
    const char* name;
    wxRect screen;
    TOOL_WINDOW_SURROUNDINGS around;
    wxRect remembered;
    std::vector<wxRect> ownKind, otherKinds;
    EXPECTED expected;
  } cases[] = {
      {"none open", big, bigMain, remembered, {}, {}, kRemembered},
      {"one of its kind moved away", big, bigMain, remembered, {wxRect(20, 200, 276, 263)}, {}, kRemembered},
      {"a window of another kind there", big, bigMain, remembered, {}, {remembered}, kRemembered},
      {"one of its kind there", big, bigMain, remembered, {remembered}, {}, kClear},
      {"one of its kind a little off it", big, bigMain, remembered, {wxRect(remembered.GetPosition() + wxPoint(-40, 30), size)},
       {}, kClear},
      {"two of its kind, one there", big, bigMain, remembered,
       {remembered, wxRect(wxPoint(remembered.x, remembered.GetBottom() + 1), size)}, {}, kClear},
      {"one of its kind there, a small screen", small, smallMain, rememberedSmall, {rememberedSmall}, {},
       kTitlesInView},
      {"two of its kind and another window, a small screen", small, smallMain, rememberedSmall,
       {rememberedSmall, wxRect(wxPoint(1, 140), size)}, {wxRect(wxPoint(1, 460), size)}, kTitlesInView},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TOOL_WINDOW_SURROUNDINGS around = c.around;
    around.others = c.ownKind;
    around.others.insert(around.others.end(), c.otherKinds.begin(), c.otherKinds.end());
    // Remembered with its frame: the place holds the framed window.
    const wxRect place = CalcOpeningPlace(c.remembered, c.ownKind, around, c.remembered.GetSize(), c.screen);
    std::string where = "placed " + Describe(place) + "; open:";
    for (const wxRect& open : around.others) where += " " + Describe(open);
    if (c.expected == kRemembered) {
      EXPECT_EQ(Describe(place), Describe(c.remembered));
      continue;
    }
    const wxRect& framed = place;
    EXPECT_TRUE(c.screen.Contains(framed)) << where;
    for (const wxRect& open : around.others) {
      const wxRect title(open.x, open.y, open.width, xfwm4.y);
      const wxRect buttons(open.x, open.GetBottom() + 1 - kOtherButtons, open.width, kOtherButtons);
      if (c.expected == kClear) {
        EXPECT_FALSE(framed.Intersects(open)) << where;
      } else {
        EXPECT_GE(LongestUncoveredRun(title, {framed}), CToolWindowPlace::kGripWidth) << where;
        EXPECT_FALSE(framed.Intersects(buttons)) << where;
      }
    }
  }
}

TEST(ToolWindowPlace, APlaceIsReachableWhileEnoughOfItsTitleBarIsOnAScreen) {
  const std::vector<wxRect> two = {wxRect(0, 0, 1280, 1024), wxRect(1280, 0, 1024, 768)};
  const struct {
    const char* name;
    wxRect window;
    bool reachable;
  } cases[] = {
      {"on the first screen", wxRect(40, 60, 300, 400), true},
      {"on the second screen", wxRect(1400, 100, 300, 400), true},
      {"across both", wxRect(1200, 100, 300, 400), true},
      {"below the second screen, beside the first's lower part", wxRect(1400, 900, 300, 400), false},
      {"title bar above the screen", wxRect(100, -40, 300, 400), false},
      {"title bar half above the screen's top", wxRect(100, -8, 300, 400), false},
      {"title bar just on the screen", wxRect(100, 0, 300, 400), true},
      {"only a corner left on the screen", wxRect(-280, 500, 300, 400), false},
      {"far away (a monitor removed)", wxRect(5000, -3000, 300, 400), false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsPlaceReachable(c.window, two), c.reachable) << c.name;
}

}  // namespace
