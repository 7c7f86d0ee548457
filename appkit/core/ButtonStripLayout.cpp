// CButtonStripLayout: where the buttons of a button strip lie and which one a point hits.
#include "appkit/core/ButtonStripLayout.h"

// Places equal buttons along one axis from a fixed origin and tests points against them. The
// constructor settles the origin: a row of 24-pixel buttons in a client 40 high starts (40 - 24) /
// 2 = 8 below its top. GetLeft and GetTop step from there by whole buttons, and HitTest asks
// IsOverButton about each index in turn.
CButtonStripLayout::CButtonStripLayout(int clientLeft, int clientTop, int clientWidth,
                                       int clientHeight, int buttonWidth, int buttonHeight,
                                       int count, bool vertical)
    : m_left(clientLeft),
      m_top(vertical ? clientTop : clientTop + (clientHeight - buttonHeight) / 2),
      m_width(buttonWidth),
      m_height(buttonHeight),
      m_count(count),
      m_vertical(vertical) {
  (void)clientWidth;
}

int CButtonStripLayout::GetLeft(int index) const {
  return m_vertical ? m_left : m_left + index * m_width;
}

int CButtonStripLayout::GetTop(int index) const {
  return m_vertical ? m_top + index * m_height : m_top;
}

int CButtonStripLayout::HitTest(int x, int y) const {
  for (int i = 0; i < m_count; ++i) {
    if (IsOverButton(i, x, y)) return i;
  }
  return -1;
}

bool CButtonStripLayout::IsOverButton(int index, int x, int y) const {
  if (index < 0 || index >= m_count) return false;
  if (m_vertical) {
    if (x < m_left || x > m_left + m_width) return false;
    return m_top + index * m_height < y && y < m_top + (index + 1) * m_height;
  }
  if (y < m_top || y > m_top + m_height) return false;
  // With m_left 0 and m_width 20, x = 19 hits button 0, 20 hits none and 21 hits button 1.
  return m_left + index * m_width < x && x < m_left + (index + 1) * m_width;
}
