// GR_BOX: an axis-aligned bounding box, min and max corners.
#include "graphics/gr_box.h"

#include <algorithm>

// Measures a box from its two corners and grows it by points or other boxes, axis by axis.
void GR_BOX::GetEdges(FVECTOR3& ex, FVECTOR3& ey, FVECTOR3& ez) const {
  ex = FVECTOR3(m_max.x - m_min.x, 0.0f, 0.0f);
  ey = FVECTOR3(0.0f, m_max.y - m_min.y, 0.0f);
  ez = FVECTOR3(0.0f, 0.0f, m_max.z - m_min.z);
}

void GR_BOX::GetCentre(FVECTOR3& point) const {
  // An empty box gives the origin, since its corners cancel out.
  point = FVECTOR3((m_min.x + m_max.x) / 2.0f, (m_min.y + m_max.y) / 2.0f, (m_min.z + m_max.z) / 2.0f);
}

float GR_BOX::GetLargestEdge() const {
  // For an empty box this is about -2e10.
  return std::max({m_max.x - m_min.x, m_max.y - m_min.y, m_max.z - m_min.z});
}

void GR_BOX::Merge(const FVECTOR3& point) {
  // With an empty box and x = 2, min(1e10, 2) and max(-1e10, 2) both give 2.
  m_min = FVECTOR3(std::min(m_min.x, point.x), std::min(m_min.y, point.y), std::min(m_min.z, point.z));
  m_max = FVECTOR3(std::max(m_max.x, point.x), std::max(m_max.y, point.y), std::max(m_max.z, point.z));
}

// Merging an empty box changes nothing while coordinates stay within -1e10 to 1e10.
void GR_BOX::Merge(const GR_BOX& box) {
  const FVECTOR3& a = box.m_min;
  const FVECTOR3& b = box.m_max;
  m_min = FVECTOR3(std::min(m_min.x, a.x), std::min(m_min.y, a.y), std::min(m_min.z, a.z));
  m_max = FVECTOR3(std::max(m_max.x, b.x), std::max(m_max.y, b.y), std::max(m_max.z, b.z));
}
