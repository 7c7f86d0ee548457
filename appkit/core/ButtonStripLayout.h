// CButtonStripLayout: where the buttons of a button strip lie and which one a point hits.
#pragma once

#include <cstdint>

// One button of a strip: bit 0 of state = shown pressed; id = its command.
struct STRIP_BUTTON {
  std::int32_t state = 0;
  std::int32_t id = 0;
};

// Buttons of buttonWidth x buttonHeight pixels side by side from the client's
// left edge, vertically centred (a row), or stacked from the client's top-left
// corner (a column). Client coordinates; right and bottom are exclusive.
//
// Hit tests are strict on the edges between buttons: a point on a shared edge
// (or on the outer left or right edge of a row) hits no button; the band
// across the strip includes both its edges.
class CButtonStripLayout {
 public:
  CButtonStripLayout(int clientLeft, int clientTop, int clientWidth, int clientHeight,
                     int buttonWidth, int buttonHeight, int count, bool vertical);

  int GetLeft(int index) const;
  int GetTop(int index) const;
  // The index of the button under (x, y), or -1.
  int HitTest(int x, int y) const;
  bool IsOverButton(int index, int x, int y) const;

 private:
  int m_left;
  int m_top;
  int m_width;
  int m_height;
  int m_count;
  bool m_vertical;
};
