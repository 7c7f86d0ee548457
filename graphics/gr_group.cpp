// GR_GROUP: a node holding an ordered list of child nodes that it hands every traversal to.
#include "graphics/gr_group.h"

#include <cstring>

#include "core/fmat44.h"

// Keeps an ordered list of child nodes and passes each traversal on to them in that order, so the
// tree is walked depth first. Drawing and picking nest the children inside the group's transform,
// while the box and centre queries pass down a combined matrix instead. Searches go through the
// whole subtree, and the add and insert methods use them to refuse a node already there. The list
// stores plain pointers: adding takes no reference, yet removal and destruction release one.
GR_GROUP::GR_GROUP(const STRING& name) : GR_NODE(name), m_children(0, 10) { m_type = kGrTypeGroup; }

GR_GROUP::~GR_GROUP() {
  for (int i = 0; i < m_children.GetSize(); ++i) m_children[i]->Release();
}

void GR_GROUP::CollectNodes(PTR_ARRAY<GR_GEOMETRY>& list) {
  for (int i = 0; i < m_children.GetSize(); ++i) m_children[i]->CollectNodes(list);
}

void GR_GROUP::CollectObjects(PTR_ARRAY<GR_OBJECT>& list) {
  for (int i = 0; i < m_children.GetSize(); ++i) m_children[i]->CollectObjects(list);
}

void GR_GROUP::GetNamedBoundingBox(GR_BOX& box, const FMAT44& matrix, const char* name) {
  const FMAT44 combined = CombineMatrix(matrix);
  for (int i = 0; i < m_children.GetSize(); ++i) m_children[i]->GetNamedBoundingBox(box, combined, name);
}

void GR_GROUP::GetBoundingBox(GR_BOX& box, const FMAT44& matrix) {
  const FMAT44 combined = CombineMatrix(matrix);
  for (int i = 0; i < m_children.GetSize(); ++i) m_children[i]->GetBoundingBox(box, combined);
}

void GR_GROUP::GetNamedCentre(FVECTOR3& point, const FMAT44& matrix, const char* name) {
  const FMAT44 combined = CombineMatrix(matrix);
  for (int i = 0; i < m_children.GetSize(); ++i) m_children[i]->GetNamedCentre(point, combined, name);
}

GR_BASE* GR_GROUP::FindByPointer(const GR_BASE* item) {
  if (item == this) return this;
  for (int i = 0; i < m_children.GetSize(); ++i) {
    if (GR_BASE* found = m_children[i]->FindByPointer(item)) return found;
  }
  return nullptr;
}

GR_BASE* GR_GROUP::FindByName(const char* name) {
  // The base class version serves as the test of the group's own name; children are asked only
  // when it fails.
  if (GR_BASE::FindByName(name)) return this;
  for (int i = 0; i < m_children.GetSize(); ++i) {
    if (GR_BASE* found = m_children[i]->FindByName(name)) return found;
  }
  return nullptr;
}

int GR_GROUP::Remove(GR_BASE* item) {
  if (item == this) {
    // The release may destroy the group, so nothing of it is touched afterwards.
    Release();
    return 1;
  }
  for (int i = 0; i < m_children.GetSize(); ++i) {
    // If this group holds H and H holds item, item answers 1 to H, which drops its slot and
    // answers 0 here, so H stays in this list.
    if (m_children[i]->Remove(item) != 0) {
      // Only the slot goes; the child has already released itself. The loop ends here, so the
      // shifted indices do no harm.
      m_children.RemoveAt(i);
      return 0;
    }
  }
  return 0;
}

void GR_GROUP::PickNodes() {
  BeginTransform();
  for (int i = 0; i < m_children.GetSize(); ++i) m_children[i]->PickNodes();
  // Closes the transform after the last child, so the group's siblings are not moved by it.
  EndTransform();
}

void GR_GROUP::PickSurfaces() {
  BeginTransform();
  for (int i = 0; i < m_children.GetSize(); ++i) m_children[i]->PickSurfaces();
  EndTransform();
}

void GR_GROUP::PickPolygons() {
  BeginTransform();
  for (int i = 0; i < m_children.GetSize(); ++i) m_children[i]->PickPolygons();
  EndTransform();
}

void GR_GROUP::PickVertices() {
  BeginTransform();
  for (int i = 0; i < m_children.GetSize(); ++i) m_children[i]->PickVertices();
  EndTransform();
}

void GR_GROUP::Draw(int mode) {
  BeginTransform();
  for (int i = 0; i < m_children.GetSize(); ++i) m_children[i]->Draw(mode);
  EndTransform();
}

void GR_GROUP::Apply() {
  BeginTransform();
  for (int i = 0; i < m_children.GetSize(); ++i) m_children[i]->Apply();
  EndTransform();
}

int GR_GROUP::AddChild(GR_BASE* child) {
  // FindByPointer also answers for the group itself, so a group cannot become its own child, which
  // would make the traversals recurse without end.
  if (child == nullptr || FindByPointer(child) != nullptr) return 0;
  m_children.Add(child);
  return 1;
}

int GR_GROUP::InsertChild(int index, GR_BASE* child) {
  if (child == nullptr || FindByPointer(child) != nullptr) return 0;
  // An index equal to the count is refused, so this cannot append: with three children 0 to 2 are
  // accepted, and an empty group accepts none.
  if (index < 0 || index >= m_children.GetSize()) return 0;
  m_children.InsertAt(index, child);
  return 1;
}

int GR_GROUP::RaiseChild(GR_BASE* child) {
  if (child == this) return 1;
  MoveChildToEnd(child);
  return 0;
}

GR_BASE* GR_GROUP::GetChild(int index) const {
  if (index < 0 || index >= m_children.GetSize()) return nullptr;
  return m_children[index];
}

GR_BASE* GR_GROUP::FindChild(const char* name) const {
  if (name == nullptr) return nullptr;
  for (int i = 0; i < m_children.GetSize(); ++i) {
    // Compares direct children only, unlike FindByName, which descends into subgroups.
    if (std::strcmp(m_children[i]->GetNameRef()->GetText(), name) == 0) return m_children[i];
  }
  return nullptr;
}

int GR_GROUP::MoveChildToEnd(GR_BASE* child) {
  const int index = IndexOf(child);
  // The pointer just moves, with no change of references: raising the first of a, b, c gives b, c,
  // a. An unknown child leaves the order as it was.
  if (index >= 0) m_children.Add(m_children.RemoveAt(index));
  return m_children.GetSize();
}

int GR_GROUP::IndexOf(const GR_BASE* child) const {
  for (int i = 0; i < m_children.GetSize(); ++i) {
    if (m_children[i] == child) return i;
  }
  return -1;
}
