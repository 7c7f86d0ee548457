// AreaLayout: how the document area shares its panes among the document windows, and where a tab row starts.
#pragma once

#include <cstddef>
#include <vector>

// One document window as the area lays it out. Pixels throughout.
struct AREA_WINDOW {
  // Windows of one kind (one document template) share panes as tabs; a
  // negative kind is a kind of its own.
  int kind = -1;
  // The least size of the window below its tab (its bars, a 3D view's least
  // side): AreaWindowLeast.
  int leastWidth = 0;
  int leastHeight = 0;
  // Its tab: the whole tab with its close box, and how far after its start
  // the next tab starts (tabs may overlap).
  int tabWidth = 0;
  int tabExtent = 0;
  // A window that keeps beside another (a lesson beside its kick): the
  // index of that one, an earlier window that keeps beside none; it is a tab
  // of that window's pane and takes no pane of its own. Negative: none.
  int beside = -1;
};

// What the area and its tab rows take beside the windows.
struct AREA_METRICS {
  int paneBorder = 0;     // on each side of a pane
  int sash = 0;           // between two panes
  int tabRowHeight = 0;   // above each pane's windows
  int tabIndent = 0;      // before a row's first tab while the row shows no arrows
  int tabRowEnd = 0;      // kept after a row's last whole tab
  // A row's two scroll arrows (one at each end), shown while its tabs
  // overflow or it is scrolled; the tabs then start after the left one.
  int scrollButtons = 0;
};

// The panes: each the indices of its windows in their order, the panes in
// the order of their first windows.
using AREA_PANES = std::vector<std::vector<size_t>>;

// The least width and height, in pixels, of a view that draws a scene (a
// kick's or a swing's 3D view): smaller, the figure is cut.
constexpr int kLeastSceneSide = 250;

// The least size of a window whose bars need barsWidth x barsHeight, with a
// view that draws a scene (drawsScene) needing kLeastSceneSide each way.
void AreaWindowLeast(int barsWidth, int barsHeight, bool drawsScene, int* leastWidth, int* leastHeight);

// The one rule of the area, whatever order the windows came in: each window
// a pane of its own where all fit at their least sizes; else windows of one
// kind share panes as tabs, the kind whose windows need the most room along
// the tiling giving up a pane first, each kind's windows spread evenly over
// its panes in their order (the first panes one more); one pane for each
// kind before all share one (so a kick beside a note wherever the area holds
// one of each). Side by side (sideBySide) along the width, else one above
// the other along the height. A pane fits when the window and its tab row
// are whole at its least size: every tab, or, scrolled, the widest with the
// scroll arrows. A window that keeps beside another is a tab of its pane.
AREA_PANES CalcAreaPanes(const std::vector<AREA_WINDOW>& windows, int areaWidth, int areaHeight, bool sideBySide,
                         const AREA_METRICS& metrics);

// The least length along the tiling of a pane holding these windows (its
// borders aside), and the least across it.
int CalcAreaPaneLeast(const std::vector<AREA_WINDOW>& windows, const std::vector<size_t>& pane, bool sideBySide,
                      const AREA_METRICS& metrics);
int CalcAreaPaneLeastAcross(const std::vector<AREA_WINDOW>& windows, const std::vector<size_t>& pane, bool sideBySide,
                            const AREA_METRICS& metrics);

// The length of each pane along the tiling from the room the panes share
// (borders and sashes taken off): equal shares, a pane whose least is more
// than a share its least, the others sharing what is left; a pixel left over
// goes to the panes after the first, one each. No pane under 10.
std::vector<int> CalcAreaPaneLengths(const std::vector<int>& leasts, int room);

// The first tab a row of rowWidth pixels shows, so that its active tab is
// whole with its close box: from the first tab when all fit, else the
// present offset when it shows the active tab whole, else the least scroll
// from it that does (the active tab first when it lies before it).
size_t CalcTabRowOffset(const std::vector<AREA_WINDOW>& tabs, size_t active, size_t offset, int rowWidth,
                        const AREA_METRICS& metrics);
