// Where a tool window opens beside the 3D view, and which remembered places can still be reached.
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

TEST(ToolWindowPlace, OpensBesideTheViewLeavingItsCentreFree) {
  const struct {
    const char* name;
    wxRect view;
    wxSize size, minSize;
    wxRect expected;
  } cases[] = {
      {"room right of a small main window", wxRect(100, 100, 800, 600), wxSize(300, 400), wxSize(300, 400),
       wxRect(900, 100, 300, 400)},
      {"room only on the left", wxRect(400, 100, 880, 600), wxSize(300, 400), wxSize(300, 400),
       wxRect(100, 100, 300, 400)},
      {"a full-screen view: against its right edge", wxRect(0, 130, 1250, 840), wxSize(500, 360),
       wxSize(500, 360), wxRect(750, 130, 500, 360)},
      {"too wide for half the view: narrowed", wxRect(0, 130, 1250, 840), wxSize(900, 600), wxSize(580, 420),
       wxRect(626, 130, 624, 600)},
      {"a narrow main window: right of it at full size", wxRect(0, 130, 600, 840), wxSize(560, 600),
       wxSize(200, 300), wxRect(600, 130, 560, 600)},
      {"too wide to narrow: lowered", wxRect(0, 130, 1250, 840), wxSize(900, 600), wxSize(900, 300),
       wxRect(350, 130, 900, 419)},
      {"larger than half every way: the top right corner", wxRect(0, 130, 1000, 700), wxSize(900, 600),
       wxSize(900, 600), wxRect(100, 130, 900, 600)},
      {"a view partly off the screen: the window stays on it", wxRect(700, 130, 900, 600), wxSize(300, 200),
       wxSize(300, 200), wxRect(400, 130, 300, 200)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Describe(CalcPlaceBesideView(c.view, c.size, c.minSize, kWorkArea)), Describe(c.expected)) << c.name;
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
      {"only a corner left on the screen", wxRect(-280, 500, 300, 400), false},
      {"far away (a monitor removed)", wxRect(5000, -3000, 300, 400), false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsPlaceReachable(c.window, two), c.reachable) << c.name;
}

}  // namespace
