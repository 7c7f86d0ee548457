// GR_GROUP: a node holding an ordered list of child nodes that it hands every traversal to.
#pragma once

#include "core/ptr_array.h"
#include "graphics/gr_node.h"

// Children in draw order. Whoever adds a child takes a reference on it (the
// scene's add operations do); the group gives one back for each child it
// drops through Remove and for each child left when it is destroyed.
// Traversals run inside the group's transform when it has one; bounding
// boxes hand the children the combined matrix. Type 1, no default name.
class GR_GROUP : public GR_NODE {
 public:
  explicit GR_GROUP(const STRING& name);

  void CollectNodes(PTR_ARRAY<GR_GEOMETRY>& list) override;
  void CollectObjects(PTR_ARRAY<GR_OBJECT>& list) override;
  void GetNamedBoundingBox(GR_BOX& box, const FMAT44& matrix, const char* name) override;
  void GetBoundingBox(GR_BOX& box, const FMAT44& matrix) override;
  void GetNamedCentre(FVECTOR3& point, const FMAT44& matrix, const char* name) override;
  // Itself, else the first hit in the subtree, else null.
  GR_BASE* FindByPointer(const GR_BASE* item) override;
  GR_BASE* FindByName(const char* name) override;
  // The group itself: releases itself and answers 1. Otherwise the first
  // child whose Remove answers non-zero has released itself and is taken
  // out of the list, and the answer is 0: only the removed node's direct
  // parent sees 1, and the node loses exactly one reference.
  int Remove(GR_BASE* item) override;
  void PickNodes() override;
  void PickSurfaces() override;
  void PickPolygons() override;
  void PickVertices() override;
  void Draw(int mode) override;
  void Apply() override;

  // 0 when the child is already in the subtree (or is the group); else
  // appends it and answers 1. Takes no reference.
  virtual int AddChild(GR_BASE* child);
  // The same test; then inserts before index. 1 only when the child was
  // inserted (index within 0..count - 1), else 0.
  virtual int InsertChild(int index, GR_BASE* child);
  // 1 when child is the group itself; a direct child moves to the end of
  // the list (drawn last); 0 otherwise.
  virtual int RaiseChild(GR_BASE* child);
  virtual int GetChildCount() const { return m_children.GetSize(); }
  // The direct child at index; null outside 0..count - 1.
  virtual GR_BASE* GetChild(int index) const;
  // The first direct child with exactly that name, or null.
  virtual GR_BASE* FindChild(const char* name) const;
  // A direct child moves to the end of the list; answers the child count.
  virtual int MoveChildToEnd(GR_BASE* child);

 protected:
  // Releases each child, first to last.
  ~GR_GROUP() override;

 private:
  int IndexOf(const GR_BASE* child) const;

  PTR_ARRAY<GR_BASE> m_children;
};
