// GR_CHAINED_TRANSFORM: an own-matrix transform applied inside an optional parent transform.
#pragma once

#include <memory>

#include "graphics/gr_own_transform.h"

// Owns the parent (may be null). Cameras use it as their view transform and
// lights as their position transform, both without a parent.
class GR_CHAINED_TRANSFORM : public GR_OWN_TRANSFORM {
 public:
  explicit GR_CHAINED_TRANSFORM(GR_TRANSFORM* parent) : m_parent(parent) {}

  GR_TRANSFORM* GetParent() const { return m_parent.get(); }

 protected:
  std::unique_ptr<GR_TRANSFORM> m_parent;
};
