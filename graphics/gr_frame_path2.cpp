// GR_FRAME_PATH2: a per-frame drawable over two parallel lists of points.
#include "graphics/gr_frame_path2.h"

#include "core/ptr_array.h"

bool GR_FRAME_PATH2::SetPoints(const PTR_ARRAY<FVECTOR3>& a, const PTR_ARRAY<FVECTOR3>& b) {
  if (a.GetSize() != b.GetSize()) return false;
  std::vector<FVECTOR3> copyA, copyB;
  if (!CopyPoints(a, copyA) || !CopyPoints(b, copyB)) return false;
  m_a = std::move(copyA);
  m_b = std::move(copyB);
  m_first = 0;
  m_last = GetPointCount() - 1;
  return true;
}
