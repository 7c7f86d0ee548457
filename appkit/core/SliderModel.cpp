// CSliderModel: the values of a slider: range, selected sub-range, position and drag position.
#include "appkit/core/SliderModel.h"

#include <algorithm>

// Keeps a slider's position within limits: SetRange clamps it to the range alone and leaves the
// selection untouched, while SetSelection and SetPos clamp it to the selection.
bool CSliderModel::SetRange(int lo, int hi) {
  if (hi <= lo) return false;
  m_min = lo;
  m_max = hi;
  m_pos = std::clamp(m_pos, lo, hi);
  return true;
}

bool CSliderModel::SetSelection(int start, int end) {
  if (end <= start) return false;
  start = std::max(start, m_min);
  end = std::min(end, m_max);
  if (start > end) return false;
  m_selStart = start;
  m_selEnd = end;
  m_pos = ClampToSelection(m_pos);
  return true;
}

void CSliderModel::SetPos(int pos) { m_pos = ClampToSelection(pos); }

int CSliderModel::ClampToSelection(int value) const {
  return std::max(m_selStart, std::min(value, m_selEnd));
}

int CSliderModel::Scale(int a, int b, int c) {
  if (c == 0) c = 1;
  // The product is formed in 64 bits: 100000 x 50000 would overflow an int before the division.
  return static_cast<int>(static_cast<long long>(a) * b / c);
}
