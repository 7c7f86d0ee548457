// GR_OBJECT: the graphic object a geometry node shows, a named collection of surfaces.
#include "graphics/gr_object.h"

#include <cstring>

#include "core/ptr_array.h"

namespace {

STRING DefaultObjectName() {
  STRING name;
  // A counter at 7 yields GR_OBJECT_7 and is left at 8.
  name.Format("GR_OBJECT_%d", g_grObjectCounter++);
  return name;
}

}  // namespace

GR_OBJECT::GR_OBJECT() : GR_BASE(DefaultObjectName()) {}

// Only the chosen branch of the conditional runs, so a given name does not advance the counter.
GR_OBJECT::GR_OBJECT(const STRING& name) : GR_BASE(name.GetLength() > 0 ? name : DefaultObjectName()) {}

// Names decide, not addresses: of two different objects with the same name, only the first to
// arrive is listed. The comparison is case-sensitive, and the list must hold no null entries.
void GR_OBJECT::CollectObjects(PTR_ARRAY<GR_OBJECT>& list) {
  for (int i = 0; i < list.GetSize(); ++i) {
    if (std::strcmp(list[i]->GetNameRef()->GetText(), m_name.GetText()) == 0) return;
  }
  list.Add(this);
}

GR_SURFACE* GR_OBJECT::FindSurface(const char*) { return nullptr; }

GR_SURFACE* GR_OBJECT::GetSurface(int) { return nullptr; }

GR_SURFACE* GR_OBJECT::FindSurfaceById(int) { return nullptr; }

int GR_OBJECT::GetSurfaceCount() const { return 0; }

int GR_OBJECT::CollectSurfaceNames(PTR_ARRAY<const STRING>&) { return 0; }

void GR_OBJECT::CollectSurfaces(PTR_ARRAY<GR_SURFACE>&) {}

void GR_OBJECT::ComputeNormals() {}

void GR_OBJECT::Scale(float, float, float) {}

void GR_OBJECT::Translate(float, float, float) {}

void GR_OBJECT::Rotate(float, float, float) {}

bool GR_OBJECT::SaveGeometry(const STRING&) { return false; }

void GR_OBJECT::MergeSurfacesByMaterial() {}

void GR_OBJECT::CollectMaterials(PTR_ARRAY<GR_PROPERTY>&) {}

void GR_OBJECT::CollectTextures(PTR_ARRAY<TEXTURA>&) {}

// The count is 1 although GetVertices answers null, so a caller must test the pointer before
// looping over the count.
int GR_OBJECT::GetVertexCount() const { return 1; }

FVECTOR3* GR_OBJECT::GetVertices() { return nullptr; }
