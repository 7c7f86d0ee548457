// CTextRulerModel: the rich-text ruler's markers, bounds, drags and tab stops in twips, without a window.
#pragma once

#include <array>
#include <vector>

// A paragraph's layout as the ruler reads and writes it, in twips (1440 per
// inch) from the left page margin. startIndent is the first line's indent,
// offset the indent of the following lines relative to it (so they start at
// startIndent + offset), rightIndent is measured from the right margin.
struct WORD_PARA_FORMAT {
  int startIndent = 0;
  int offset = 0;
  int rightIndent = 0;
  // Ascending, each once, none at 0.
  std::vector<int> tabs;

  bool operator==(const WORD_PARA_FORMAT&) const = default;
};

// The page as the ruler keeps it, in twips.
struct WORD_PAGE {
  int width = 12240;
  int height = 15840;
  int left = 1440;
  int top = 1440;
  int right = 720;
  int bottom = 1440;

  int TextWidth() const { return width - left - right; }
  // The farthest a marker may go: the page's right edge seen from the text's left edge.
  int RulerEnd() const { return width - left; }
  bool operator==(const WORD_PAGE&) const = default;
};

// The ruler's measuring unit: the inch.
struct WORD_RULER_UNIT {
  int twipsPerUnit = 1440;
  int smallDivision = 180;
  int mediumDivision = 720;
  int largeDivision = 1440;
  int minimumMove = 90;
};

// A marker on the ruler: where it is drawn (pixels, centred on its position)
// and what it is.
enum WORD_RULER_MARKER {
  kRulerNone = -1,
  kRulerLeftIndent = 0,  // the left-indent pair: block and triangle
  kRulerFirstLine = 1,
  kRulerRightIndent = 2,
  kRulerFirstTab = 3,  // kRulerFirstTab + i: tab marker i
};

// The ruler's state and rules, all positions in twips from the text's left
// edge. The markers are the left-indent pair (its triangle at vertical pixel
// 9, its block right under it), the first-line marker (pixel -1), the
// right-indent marker (pixel 9) and kTabMarkers tab markers (pixel 8); a tab
// marker at 0 is not in use. A paragraph with more tab stops than markers
// keeps the rest: they are shown by no marker and come back in the format
// built after a drag.
class CTextRulerModel {
 public:
  static constexpr int kTabMarkers = 32;
  // The widest the ruler accepts for page sizes and positions (22 inches).
  static constexpr int kMostTwips = 31680;
  // Marker bitmaps, in pixels.
  static constexpr int kTriangleWidth = 9, kTriangleHeight = 8;
  static constexpr int kBlockWidth = 9, kBlockHeight = 6;
  static constexpr int kTabWidth = 6, kTabHeight = 6;
  static constexpr int kLeftIndentTop = 9, kFirstLineTop = -1, kRightIndentTop = 9, kTabTop = 8;
  // The drawing area's height in pixels (a point is on the ruler inside it).
  static constexpr int kRulerHeight = 17;

  const WORD_RULER_UNIT& GetUnit() const { return m_unit; }
  const WORD_PAGE& GetPage() const { return m_page; }
  // Keeps the page; true when it changed (the ruler repaints).
  bool SetPage(const WORD_PAGE& page);

  // Puts the markers where the paragraph says (only outside a drag): the
  // pair at startIndent + offset, the first-line marker at startIndent, the
  // right-indent marker at text width - rightIndent, the first kTabMarkers
  // tab stops on the tab markers, the others kept aside.
  void SetFromParagraph(const WORD_PARA_FORMAT& format);
  // The paragraph format the markers say: start indent = first-line
  // position, offset = pair - first line, right indent = text width - right
  // marker, the tab stops every distinct position in use (and those kept
  // aside), ascending.
  WORD_PARA_FORMAT CalcParagraph() const;

  int GetPosition(int marker) const;
  bool IsTabInUse(int tab) const { return m_tabs[tab] != 0; }
  int CountTabsInUse() const;
  // Every tab stop, those on markers and those kept aside, ascending.
  std::vector<int> CalcAllTabs() const;
  // Default tab marks: every 720 twips from the first multiple of 720 above
  // the largest tab stop (720 without tabs) up to the text width, exclusive.
  std::vector<int> CalcDefaultTabMarks() const;

  // The marker hit at point (ruler pixels, x from the text's left edge) for
  // the screen's pixels per inch, in the order pair block, pair triangle,
  // first line, right indent, tabs in use; kRulerNone when none.
  // *block tells a hit on the pair's block.
  int HitTest(int x, int y, int pixelsPerInch, bool* block = nullptr) const;
  // A marker's rectangle in ruler pixels (for the pair: triangle and block
  // together).
  void CalcMarkerRect(int marker, int pixelsPerInch, int* x, int* y, int* width, int* height) const;

  // Starts a drag at a point: the marker hit, else a new tab on the first
  // marker not in use; false (nothing starts) when all tab markers are in
  // use. Sets the bounds and handles the point as a move.
  bool BeginDrag(int x, int y, int pixelsPerInch);
  // The dragged marker follows the point (ruler pixels); true when a marker moved.
  bool DragTo(int x, int y, int pixelsPerInch);
  // The last move, then the format the markers say (the caller applies it).
  WORD_PARA_FORMAT EndDrag(int x, int y, int pixelsPerInch);
  int GetDragged() const { return m_dragged; }
  // The tracking line's x in twips during a drag.
  int GetTrackPosition() const { return GetPosition(m_dragged); }

  // Lets the dragged marker follow a position in twips (already snapped):
  // clamped to its bounds; a tab marker off the ruler goes to 0; the pair
  // moved by its block takes the first-line marker along by the same
  // distance, neither leaving its bounds. True when something moved.
  bool Track(int twips, bool onRuler);

  // Snaps to the nearest multiple of the minimum move (90 twips):
  // x + 45 - ((x + 45) mod 90), the modulo taken downwards.
  static int Snap(int twips);
  static int PixelsFromTwips(int twips, int pixelsPerInch) { return int(long(twips) * pixelsPerInch / 1440); }
  static int TwipsFromPixels(int pixels, int pixelsPerInch) {
    return pixelsPerInch <= 0 ? 0 : int(long(pixels) * 1440 / pixelsPerInch);
  }

 private:
  void SetBoundsForDrag();

  WORD_RULER_UNIT m_unit;
  WORD_PAGE m_page;
  int m_leftIndent = 0;
  int m_firstLine = 0;
  int m_rightIndent = 0;
  std::array<int, kTabMarkers> m_tabs{};
  std::vector<int> m_tabsAside;
  int m_dragged = kRulerNone;
  bool m_bBlock = false;
  int m_min = 0;
  int m_max = 0;
};

// Conversions between the ruler's twips and the editor's tenths of a
// millimetre (wx measures indents and tabs so). A position that is a
// multiple of the ruler's minimum move comes back the same: of the twips that
// give one tenth, that multiple is taken when there is one, else the nearest.
int WordTenthsFromTwips(int twips);
int WordTwipsFromTenths(int tenths);
