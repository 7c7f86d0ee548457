// GR_MATRIX_REF_TRANSFORM: a transform that follows the matrix a caller's slot points at.
#pragma once

#include "graphics/gr_transform.h"

// The slot is the address of a caller's variable holding an FMAT44 pointer
// (a pose slot of the playback buffer): the pointer is read afresh at every
// use, so re-pointing the slot moves the node with no call into the scene.
// Never deletes the slot nor the matrix.
class GR_MATRIX_REF_TRANSFORM : public GR_TRANSFORM {
 public:
  explicit GR_MATRIX_REF_TRANSFORM(FMAT44** slot) : m_slot(slot) {}

  // The pointer currently in the slot (null without a slot).
  FMAT44* GetMatrix() const override { return m_slot ? *m_slot : nullptr; }
  // Writes the pointer into the slot.
  void SetMatrix(FMAT44* matrix) override {
    if (m_slot) *m_slot = matrix;
  }
  FMAT44** GetSlot() const { return m_slot; }

 protected:
  FMAT44** m_slot;
};
