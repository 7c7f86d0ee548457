// GR_FRAME_PATH: a per-frame drawable over one list of points.
#include "graphics/gr_frame_path.h"

bool GR_FRAME_PATH::SetPoints(const PTR_ARRAY<FVECTOR3>& points) {
  if (!CopyPoints(points, m_points)) return false;
  m_first = 0;
  m_last = GetPointCount() - 1;
  return true;
}
