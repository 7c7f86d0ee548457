// GR_FRAME_PATH3: a per-frame drawable over three parallel lists of points.
#include "graphics/gr_frame_path3.h"

#include "core/ptr_array.h"

// Replaces the three lists together or not at all: lengths are compared and all copies made before
// a member changes. The index range is then reset, discarding one set earlier; empty lists give
// last -1.
bool GR_FRAME_PATH3::SetPoints(const PTR_ARRAY<FVECTOR3>& a, const PTR_ARRAY<FVECTOR3>& b,
                               const PTR_ARRAY<FVECTOR3>& c) {
  if (a.GetSize() != b.GetSize() || a.GetSize() != c.GetSize()) return false;
  std::vector<FVECTOR3> copyA, copyB, copyC;
  if (!CopyPoints(a, copyA) || !CopyPoints(b, copyB) || !CopyPoints(c, copyC)) return false;
  m_a = std::move(copyA);
  m_b = std::move(copyB);
  m_c = std::move(copyC);
  m_first = 0;
  m_last = GetPointCount() - 1;
  return true;
}
