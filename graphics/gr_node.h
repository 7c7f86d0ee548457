// GR_NODE: a scene-graph item with an optional transform applied around what it draws.
#pragma once

#include <memory>

#include "graphics/gr_base.h"
#include "graphics/gr_transform.h"

// The node owns its transform (null until one is set). Every node operation
// that draws, picks or compiles does Begin, its own work, End on the
// transform when there is one; bounding boxes use CombineMatrix.
class GR_NODE : public GR_BASE {
 public:
  explicit GR_NODE(const STRING& name) : GR_BASE(name) {}

  // Takes ownership of transform (may be null) and deletes the transform it
  // replaces; setting the node's own transform again changes nothing.
  virtual void SetTransform(GR_TRANSFORM* transform);
  virtual GR_TRANSFORM* GetTransform() const { return m_transform.get(); }

  // The world matrix of what the node draws when its parents hand it
  // handed: its own matrix applied first, then handed (own x handed, the
  // product the modelview stack forms when Begin runs inside handed); the
  // handed matrix alone without a transform or a matrix behind it.
  FMAT44 CombineMatrix(const FMAT44& handed) const;
  void BeginTransform() const {
    if (m_transform) m_transform->Begin();
  }
  void EndTransform() const {
    if (m_transform) m_transform->End();
  }

 protected:
  ~GR_NODE() override = default;

 private:
  std::unique_ptr<GR_TRANSFORM> m_transform;
};
