// CSliderModel: the values of a slider: range, selected sub-range, position and drag position.
#pragma once

// A rectangle in client pixels, right and bottom exclusive.
struct KIT_RECT {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool Contains(int x, int y) const { return left <= x && x < right && top <= y && y < bottom; }
};

// Shared by the frame slider and the zoom slider. Initially range 0..100,
// selection 0..100, position 0, not dragging. The position always lies in the
// selection after SetSelection and SetPos.
class CSliderModel {
 public:
  int GetMin() const { return m_min; }
  int GetMax() const { return m_max; }
  int GetSelStart() const { return m_selStart; }
  int GetSelEnd() const { return m_selEnd; }
  int GetPos() const { return m_pos; }
  int GetDragPos() const { return m_dragPos; }
  bool IsDragging() const { return m_dragging; }

  // Applied only when hi > lo; the position is clamped into [lo, hi].
  bool SetRange(int lo, int hi);
  // Applied only when end > start: start raised to the minimum, end lowered
  // to the maximum, the position clamped into the selection. A selection
  // that lies wholly outside the range is refused as well.
  bool SetSelection(int start, int end);
  // The position clamped into the selection.
  void SetPos(int pos);
  int ClampToSelection(int value) const;
  // a x b / c in integers, truncating toward zero; c = 0 counts as 1 (an
  // empty range or track).
  static int Scale(int a, int b, int c);

  void SetDragPos(int pos) { m_dragPos = pos; }
  void SetDragging(bool dragging) { m_dragging = dragging; }

 private:
  int m_min = 0;
  int m_max = 100;
  int m_selStart = 0;
  int m_selEnd = 100;
  int m_pos = 0;
  int m_dragPos = 0;
  bool m_dragging = false;
};
