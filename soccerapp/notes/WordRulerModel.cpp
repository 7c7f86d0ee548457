// The rich-text ruler's rules: marker positions, drag bounds, snapping, tab stops and default tab marks.
#include "soccerapp/notes/WordRulerModel.h"

#include <algorithm>
#include <cmath>

namespace {

// The % operator keeps the dividend's sign, so a negative remainder is lifted into 0..divisor-1:
// -5 by 90 gives 85. Snap needs this left of zero.
int FloorMod(int value, int divisor) {
  const int r = value % divisor;
  return r < 0 ? r + divisor : r;
}

// The right and bottom edges are excluded, so rectangles that touch share no pixel.
bool Contains(int x, int y, int rx, int ry, int width, int height) {
  return x >= rx && x < rx + width && y >= ry && y < ry + height;
}

}  // namespace

// Returns whether anything changed. The markers stay where they are, and the right one is a
// position from the left edge, so after a change of text width SetFromParagraph has to place it
// again.
bool CTextRulerModel::SetPage(const WORD_PAGE& page) {
  if (page == m_page) return false;
  m_page = page;
  return true;
}

// Ignored during a drag, so that a refresh from the text can't pull the marker from under the
// pointer. The offset counts from the first line: startIndent 720 with offset -360 puts the first
// line at 720 and the left indent at 360.
void CTextRulerModel::SetFromParagraph(const WORD_PARA_FORMAT& format) {
  if (m_dragged != kRulerNone) return;
  m_firstLine = format.startIndent;
  m_leftIndent = format.startIndent + format.offset;
  m_rightIndent = m_page.TextWidth() - format.rightIndent;
  std::vector<int> tabs;
  for (int tab : format.tabs)
    if (tab > 0) tabs.push_back(std::min(tab, kMostTwips));
  std::sort(tabs.begin(), tabs.end());
  // Runs after the clamp, as two stops beyond kMostTwips become equal only there; unique needs the
  // sorted order.
  tabs.erase(std::unique(tabs.begin(), tabs.end()), tabs.end());
  m_tabs.fill(0);
  // Stops that find no free marker are kept here, so that CalcParagraph gives them back instead of
  // dropping them.
  m_tabsAside.clear();
  for (std::size_t i = 0; i < tabs.size(); ++i) {
    if (i < m_tabs.size())
      m_tabs[i] = tabs[i];
    else
      m_tabsAside.push_back(tabs[i]);
  }
}

std::vector<int> CTextRulerModel::CalcAllTabs() const {
  std::vector<int> tabs(m_tabsAside);
  for (int tab : m_tabs)
    if (tab != 0) tabs.push_back(tab);
  std::sort(tabs.begin(), tabs.end());
  // A tab dragged onto another one leaves two slots with the same position, which count as one
  // stop.
  tabs.erase(std::unique(tabs.begin(), tabs.end()), tabs.end());
  return tabs;
}

WORD_PARA_FORMAT CTextRulerModel::CalcParagraph() const {
  WORD_PARA_FORMAT format;
  format.startIndent = m_firstLine;
  format.offset = m_leftIndent - m_firstLine;
  format.rightIndent = m_page.TextWidth() - m_rightIndent;
  format.tabs = CalcAllTabs();
  return format;
}

int CTextRulerModel::GetPosition(int marker) const {
  switch (marker) {
    case kRulerLeftIndent:
      return m_leftIndent;
    case kRulerFirstLine:
      return m_firstLine;
    case kRulerRightIndent:
      return m_rightIndent;
    default:
      if (marker >= kRulerFirstTab && marker < kRulerFirstTab + kTabMarkers) return m_tabs[marker - kRulerFirstTab];
      return 0;
  }
}

int CTextRulerModel::CountTabsInUse() const {
  return int(std::count_if(m_tabs.begin(), m_tabs.end(), [](int tab) { return tab != 0; }));
}

std::vector<int> CTextRulerModel::CalcDefaultTabMarks() const {
  const std::vector<int> tabs = CalcAllTabs();
  const int step = m_unit.mediumDivision;
  const int largest = tabs.empty() ? 0 : tabs.back();
  std::vector<int> marks;
  // Starts at the first multiple of step strictly beyond the last tab: with step 720 and a last
  // tab at 720 or 1000, at 1440. The step must be positive.
  for (int position = (largest / step + 1) * step; position < m_page.TextWidth(); position += step)
    marks.push_back(position);
  return marks;
}

void CTextRulerModel::CalcMarkerRect(int marker, int pixelsPerInch, int* x, int* y, int* width,
                                     int* height) const {
  const int centre = PixelsFromTwips(GetPosition(marker), pixelsPerInch);
  switch (marker) {
    case kRulerLeftIndent:
      *width = kTriangleWidth;
      *height = kTriangleHeight + kBlockHeight;
      *y = kLeftIndentTop;
      break;
    case kRulerFirstLine:
      *width = kTriangleWidth;
      *height = kTriangleHeight;
      *y = kFirstLineTop;
      break;
    case kRulerRightIndent:
      *width = kTriangleWidth;
      *height = kTriangleHeight;
      *y = kRightIndentTop;
      break;
    default:
      *width = kTabWidth;
      *height = kTabHeight;
      *y = kTabTop;
      break;
  }
  *x = centre - *width / 2;
}

int CTextRulerModel::HitTest(int x, int y, int pixelsPerInch, bool* block) const {
  int rx = 0, ry = 0, width = 0, height = 0;
  CalcMarkerRect(kRulerLeftIndent, pixelsPerInch, &rx, &ry, &width, &height);
  const int blockTop = kLeftIndentTop + kTriangleHeight;
  // The block is tested before the triangles, and only a hit here sets block, which makes
  // BeginDrag move both indents together.
  if (Contains(x, y, rx, blockTop, kBlockWidth, kBlockHeight)) {
    if (block != nullptr) *block = true;
    return kRulerLeftIndent;
  }
  if (block != nullptr) *block = false;
  if (Contains(x, y, rx, kLeftIndentTop, kTriangleWidth, kTriangleHeight)) return kRulerLeftIndent;
  for (int marker : {int(kRulerFirstLine), int(kRulerRightIndent)}) {
    CalcMarkerRect(marker, pixelsPerInch, &rx, &ry, &width, &height);
    if (Contains(x, y, rx, ry, width, height)) return marker;
  }
  for (int i = 0; i < kTabMarkers; ++i) {
    // A slot at 0 is free; without this test it would catch clicks at the ruler's start.
    if (m_tabs[i] == 0) continue;
    CalcMarkerRect(kRulerFirstTab + i, pixelsPerInch, &rx, &ry, &width, &height);
    if (Contains(x, y, rx, ry, width, height)) return kRulerFirstTab + i;
  }
  return kRulerNone;
}

// Called once as a drag starts. Each bound rests on markers that this drag leaves in place, so it
// needs no update on the way.
void CTextRulerModel::SetBoundsForDrag() {
  switch (m_dragged) {
    case kRulerLeftIndent:
    case kRulerFirstLine:
      m_min = 0;
      m_max = m_rightIndent;
      break;
    case kRulerRightIndent:
      m_min = std::max(m_leftIndent, m_firstLine);
      m_max = m_page.RulerEnd();
      break;
    default:
      m_min = 0;
      m_max = m_page.RulerEnd();
      break;
  }
}

bool CTextRulerModel::BeginDrag(int x, int y, int pixelsPerInch) {
  bool block = false;
  int marker = HitTest(x, y, pixelsPerInch, &block);
  if (marker == kRulerNone) {
    // A click beside the markers takes the first free slot for a new tab, which DragTo below then
    // places; with no slot free no drag starts.
    const auto unused = std::find(m_tabs.begin(), m_tabs.end(), 0);
    if (unused == m_tabs.end()) return false;
    marker = kRulerFirstTab + int(unused - m_tabs.begin());
  }
  m_dragged = marker;
  m_bBlock = marker == kRulerLeftIndent && block;
  SetBoundsForDrag();
  DragTo(x, y, pixelsPerInch);
  return true;
}

// Rounds to the nearest multiple of 90 twips, halves upwards: 100 gives 90, 135 gives 180, -50
// gives -90.
int CTextRulerModel::Snap(int twips) {
  const int half = 45;
  return twips + half - FloorMod(twips + half, 2 * half);
}

bool CTextRulerModel::DragTo(int x, int y, int pixelsPerInch) {
  if (m_dragged == kRulerNone) return false;
  const bool onRuler =
      x >= 0 && x < PixelsFromTwips(m_page.RulerEnd(), pixelsPerInch) && y >= 0 && y < kRulerHeight;
  return Track(Snap(TwipsFromPixels(x, pixelsPerInch)), onRuler);
}

bool CTextRulerModel::Track(int twips, bool onRuler) {
  if (m_dragged == kRulerNone) return false;
  if (m_dragged >= kRulerFirstTab) {
    int& tab = m_tabs[m_dragged - kRulerFirstTab];
    // Off the ruler the tab becomes 0, which frees its slot, yet the drag goes on and coming back
    // restores it. A tab snapped to 0 at the ruler's start goes the same way. The inner max keeps
    // clamp's upper bound from falling below its lower one, which would be undefined.
    const int position = onRuler ? std::clamp(twips, m_min, std::max(m_min, m_max)) : 0;
    if (position == tab) return false;
    tab = position;
    return true;
  }
  const int position = std::clamp(twips, m_min, std::max(m_min, m_max));
  if (m_dragged == kRulerLeftIndent && m_bBlock) {
    // The block moves the pair and the first-line marker by one distance,
    // no farther than keeps both inside the bounds.
    int delta = twips - m_leftIndent;
    // With the left indent at 720, the first line at 360 and m_min 0, a pull to 0 asks for -720
    // but gets -360, leaving them at 360 and 0.
    delta = std::max(delta, m_min - std::min(m_leftIndent, m_firstLine));
    delta = std::min(delta, m_max - std::max(m_leftIndent, m_firstLine));
    if (delta == 0) return false;
    m_leftIndent += delta;
    m_firstLine += delta;
    return true;
  }
  int& own = m_dragged == kRulerLeftIndent ? m_leftIndent : m_dragged == kRulerFirstLine ? m_firstLine : m_rightIndent;
  if (own == position) return false;
  own = position;
  return true;
}

WORD_PARA_FORMAT CTextRulerModel::EndDrag(int x, int y, int pixelsPerInch) {
  // Must come before m_dragged is cleared, since DragTo does nothing without a marker. A tab
  // released off the ruler is therefore missing from the result.
  DragTo(x, y, pixelsPerInch);
  m_dragged = kRulerNone;
  m_bBlock = false;
  return CalcParagraph();
}

// 1 twip = 25.4 / 1440 mm = 254 / 1440 tenths of a millimetre.
int WordTenthsFromTwips(int twips) { return int(std::lround(double(twips) * 254.0 / 1440.0)); }

int WordTwipsFromTenths(int tenths) {
  const double twips = double(tenths) * 1440.0 / 254.0;
  const int step = 90;
  const int multiple = int(std::lround(twips / step)) * step;
  // Prefers the 90-twip grid when it shows as the same tenths: 32 is about 181.4 twips, and 180
  // also reads as 32, so 180 is returned. For 25 the nearest multiple, 180, reads as 32, so the
  // plain rounding, 142, is used.
  if (WordTenthsFromTwips(multiple) == tenths) return multiple;
  return int(std::lround(twips));
}
