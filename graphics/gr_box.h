// GR_BOX: an axis-aligned bounding box, min and max corners.
#pragma once

#include "core/fvector3.h"

// Empty: min (1e10, 1e10, 1e10), max (-1e10, -1e10, -1e10), so that the first
// merged point becomes both corners. Merging lowers min and raises max per axis.
class GR_BOX {
 public:
  static constexpr float kEmpty = 1e10f;

  GR_BOX() : m_min(kEmpty, kEmpty, kEmpty), m_max(-kEmpty, -kEmpty, -kEmpty) {}
  GR_BOX(const FVECTOR3& min, const FVECTOR3& max) : m_min(min), m_max(max) {}

  const FVECTOR3& GetMin() const { return m_min; }
  const FVECTOR3& GetMax() const { return m_max; }
  void SetMin(const FVECTOR3& min) { m_min = min; }
  void SetMax(const FVECTOR3& max) { m_max = max; }

  // (max.x - min.x, 0, 0), (0, max.y - min.y, 0), (0, 0, max.z - min.z).
  void GetEdges(FVECTOR3& ex, FVECTOR3& ey, FVECTOR3& ez) const;
  // (min + max) / 2.
  void GetCentre(FVECTOR3& point) const;
  // The largest of the three edge lengths (negative for an empty box).
  float GetLargestEdge() const;

  void Merge(const FVECTOR3& point);
  void Merge(const GR_BOX& box);

 private:
  FVECTOR3 m_min;
  FVECTOR3 m_max;
};
