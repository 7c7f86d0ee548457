// GR_FRAME_PATH: a per-frame drawable over one list of points.
#pragma once

#include <vector>

#include "graphics/gr_frame_entity.h"

// Owns copies of the points. Setting them makes the index range the whole
// list (first 0, last count - 1).
class GR_FRAME_PATH : public GR_FRAME_ENTITY {
 public:
  // Replaces the points by copies of the given ones; false (nothing
  // changed) when an entry is null.
  bool SetPoints(const PTR_ARRAY<FVECTOR3>& points);
  int GetPointCount() const { return int(m_points.size()); }
  const FVECTOR3& GetPoint(int index) const { return m_points[std::size_t(index)]; }

 protected:
  explicit GR_FRAME_PATH(const STRING& name) : GR_FRAME_ENTITY(name) {}

  std::vector<FVECTOR3> m_points;
};
