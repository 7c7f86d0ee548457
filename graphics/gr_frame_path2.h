// GR_FRAME_PATH2: a per-frame drawable over two parallel lists of points.
#pragma once

#include <vector>

#include "graphics/gr_frame_entity.h"

// Owns copies of both lists; point i of each belongs to frame i. Setting
// them makes the index range the whole lists.
class GR_FRAME_PATH2 : public GR_FRAME_ENTITY {
 public:
  // Replaces both lists by copies; false (nothing changed) when their
  // lengths differ or an entry is null.
  bool SetPoints(const PTR_ARRAY<FVECTOR3>& a, const PTR_ARRAY<FVECTOR3>& b);
  int GetPointCount() const { return int(m_a.size()); }
  const FVECTOR3& GetPointA(int index) const { return m_a[std::size_t(index)]; }
  const FVECTOR3& GetPointB(int index) const { return m_b[std::size_t(index)]; }

 protected:
  explicit GR_FRAME_PATH2(const STRING& name) : GR_FRAME_ENTITY(name) {}

  std::vector<FVECTOR3> m_a;
  std::vector<FVECTOR3> m_b;
};
