// GR_BASE: the root of every named, reference-counted item a scene holds.
#include "graphics/gr_base.h"

#include <cstring>

// Gives a scene item the behaviour of a leaf: searches match only the item itself, and collecting,
// measuring and drawing do nothing unless a subclass overrides them. Lifetime rests on the count
// that AddRef raises and Release lowers.
int g_grSceneCounter = 0;
int g_grGeometryCounter = 1;
int g_grObjectCounter = 1;
int g_grSurfaceCounter = 1;

GR_BASE::GR_BASE() : m_name(" ") {}

GR_BASE::GR_BASE(const STRING& name) : m_name(name) {}

GR_BASE::GR_BASE(const GR_BASE& other) : m_name(other.m_name), m_type(other.m_type), m_refCount(0) {}

int GR_BASE::Release() {
  // Kept in a local because the member is gone after the delete. Releasing an item whose count is
  // 0 gives -1 and deletes nothing.
  const int count = --m_refCount;
  if (count == 0) delete this;
  return count;
}

void GR_BASE::CollectNodes(PTR_ARRAY<GR_GEOMETRY>&) {}

void GR_BASE::CollectObjects(PTR_ARRAY<GR_OBJECT>&) {}

void GR_BASE::GetNamedBoundingBox(GR_BOX&, const FMAT44&, const char*) {}

void GR_BASE::GetBoundingBox(GR_BOX&, const FMAT44&) {}

void GR_BASE::GetNamedCentre(FVECTOR3&, const FMAT44&, const char*) {}

GR_BASE* GR_BASE::FindByPointer(const GR_BASE* item) { return item == this ? this : nullptr; }

GR_BASE* GR_BASE::FindByName(const char* name) {
  if (name == nullptr) return nullptr;
  return std::strcmp(m_name.GetText(), name) == 0 ? this : nullptr;
}

int GR_BASE::Remove(GR_BASE* item) {
  if (item != this) return 0;
  // May delete this item, so no member is touched afterwards.
  Release();
  return 1;
}

void GR_BASE::Draw(int) {}
