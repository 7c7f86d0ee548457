// GR_FRAME_ENTITY: the abstract per-frame drawable of a 3D analysis overlay container.
#include "graphics/gr_frame_entity.h"

#include "core/ptr_array.h"

// Holds what the drawables share: default naming, colour, all-or-nothing copying of points, and
// the index limits that decide what a frame shows.
int g_grFrameEntityCounter = 1;

GR_FRAME_ENTITY::GR_FRAME_ENTITY(const STRING& name) {
  m_name.Format("GR_FRAME_ENTITY_%d", g_grFrameEntityCounter);
  ++g_grFrameEntityCounter;
  // Replaces the default only after the counter has moved on, so named drawables use up a number
  // too.
  if (name.GetLength() > 0) m_name = name;
}

void GR_FRAME_ENTITY::SetColor(const float* rgba) {
  if (rgba == nullptr) return;
  for (int i = 0; i < 4; ++i) m_color[i] = rgba[i];
}

bool GR_FRAME_ENTITY::CopyPoints(const PTR_ARRAY<FVECTOR3>& points, std::vector<FVECTOR3>& out) {
  // Filled apart from the output, so a null entry halfway leaves the old points whole.
  std::vector<FVECTOR3> copy;
  copy.reserve(std::size_t(points.GetSize()));
  for (int i = 0; i < points.GetSize(); ++i) {
    if (points[i] == nullptr) return false;
    copy.push_back(*points[i]);
  }
  out = std::move(copy);
  return true;
}

int GR_FRAME_ENTITY::EndIndex(int frame, int limit) const {
  // With frame 7, last 5 and limit 9 the result is 5.
  int end = frame < m_last ? frame : m_last;
  if (end > limit) end = limit;
  return end;
}

bool GR_FRAME_ENTITY::FrameInRange(int frame, int count) const {
  return frame >= 0 && frame >= m_first && frame <= m_last && frame < count;
}
