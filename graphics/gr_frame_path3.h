// GR_FRAME_PATH3: a per-frame drawable over three parallel lists of points.
#pragma once

#include <vector>

#include "graphics/gr_frame_entity.h"

// Owns copies of the three lists; point i of each belongs to frame i.
// Setting them makes the index range the whole lists.
class GR_FRAME_PATH3 : public GR_FRAME_ENTITY {
 public:
  // Replaces the lists by copies; false (nothing changed) when their
  // lengths differ or an entry is null.
  bool SetPoints(const PTR_ARRAY<FVECTOR3>& a, const PTR_ARRAY<FVECTOR3>& b, const PTR_ARRAY<FVECTOR3>& c);
  int GetPointCount() const { return int(m_a.size()); }

 protected:
  explicit GR_FRAME_PATH3(const STRING& name) : GR_FRAME_ENTITY(name) {}

  std::vector<FVECTOR3> m_a;
  std::vector<FVECTOR3> m_b;
  std::vector<FVECTOR3> m_c;
};
