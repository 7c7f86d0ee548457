// GR_NODE: a scene-graph item with an optional transform applied around what it draws.
#include "graphics/gr_node.h"

#include "core/fmat44.h"

void GR_NODE::SetTransform(GR_TRANSFORM* transform) {
  if (transform == m_transform.get()) return;
  m_transform.reset(transform);
}

// The node draws its own transform inside the one handed down, so a point
// goes through its own matrix first and then through the handed one:
// combined = own x handed in the row-vector convention.
FMAT44 GR_NODE::CombineMatrix(const FMAT44& handed) const {
  const FMAT44* own = m_transform ? m_transform->GetGlobalMatrix() : nullptr;
  if (own == nullptr) return handed;
  FMAT44 combined(*own);
  combined.Multiply(handed);
  return combined;
}
