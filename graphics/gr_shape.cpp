// GR_SHAPE: a graphic object made of a list of surfaces.
#include "graphics/gr_shape.h"

#include <cstring>

#include "graphics/gr_property.h"
#include "graphics/gr_surface.h"
#include "graphics/textura.h"

namespace {

// Material names compare without the case of the letters A to Z (and only those).
bool SameMaterialName(const char* a, const char* b) {
  for (;; ++a, ++b) {
    char ca = *a;
    char cb = *b;
    if (ca >= 'A' && ca <= 'Z') ca = char(ca - 'A' + 'a');
    if (cb >= 'A' && cb <= 'Z') cb = char(cb - 'A' + 'a');
    if (ca != cb) return false;
    // Both characters are equal here, so a zero means the names ended together. "red" against
    // "redo" has already failed above, where the zero met the 'o'.
    if (ca == '\0') return true;
  }
}

// Compares addresses, not names, so two different items with the same name are both added. Entries
// the caller had in the list beforehand count as present too.
template <class T>
void AddOnce(PTR_ARRAY<T>& list, T* item) {
  if (item == nullptr) return;
  for (int i = 0; i < list.GetSize(); ++i) {
    if (list[i] == item) return;
  }
  list.Add(item);
}

}  // namespace

GR_SHAPE::GR_SHAPE() : m_surfaces(0, 10) { m_type = kGrTypeObject; }

GR_SHAPE::GR_SHAPE(const STRING& name) : GR_OBJECT(name), m_surfaces(0, 10) { m_type = kGrTypeObject; }

GR_SHAPE::~GR_SHAPE() { ReleaseSurfaces(); }

// Each Release pairs with one AddRef from AddSurface, so a surface that someone else still
// references survives. Removing from the end keeps the remaining indices valid.
void GR_SHAPE::ReleaseSurfaces() {
  for (int i = m_surfaces.GetSize() - 1; i >= 0; --i) {
    GR_SURFACE* surface = m_surfaces.RemoveAt(i);
    if (surface != nullptr) surface->Release();
  }
}

// A surface added twice is listed twice with two references, and both are given back on release.
// The caller's own reference is left as it was.
void GR_SHAPE::AddSurface(GR_SURFACE* surface) {
  if (surface == nullptr) return;
  m_surfaces.Add(surface);
  surface->AddRef();
}

void GR_SHAPE::SetSurfacesMode(int mode) {
  for (int i = 0; i < m_surfaces.GetSize(); ++i) m_surfaces[i]->SetMode(mode);
}

GR_SURFACE* GR_SHAPE::FindSurface(const char* name) {
  if (name == nullptr) return nullptr;
  for (int i = 0; i < m_surfaces.GetSize(); ++i) {
    // Exact match, case included, unlike material names; when names repeat, the first in draw
    // order wins.
    if (std::strcmp(m_surfaces[i]->GetNameRef()->GetText(), name) == 0) return m_surfaces[i];
  }
  return nullptr;
}

GR_SURFACE* GR_SHAPE::GetSurface(int index) {
  if (index < 0 || index >= m_surfaces.GetSize()) return nullptr;
  return m_surfaces[index];
}

// A copied surface keeps its source's id, so ids can repeat within a shape; the first match is
// returned.
GR_SURFACE* GR_SHAPE::FindSurfaceById(int id) {
  for (int i = 0; i < m_surfaces.GetSize(); ++i) {
    if (m_surfaces[i]->GetId() == id) return m_surfaces[i];
  }
  return nullptr;
}

// Face 1 sets the front material and 2 the back; other values change nothing. Null clears that
// side, and the surfaces store the bare pointer without taking a reference.
void GR_SHAPE::SetSurfacesMaterial(GR_PROPERTY* material, int face) {
  for (int i = 0; i < m_surfaces.GetSize(); ++i) {
    if (face == 1) m_surfaces[i]->SetFrontMaterial(material);
    if (face == 2) m_surfaces[i]->SetBackMaterial(material);
  }
}

GR_BOX GR_SHAPE::GetBoundingBox() {
  GR_BOX box;
  for (int i = 0; i < m_surfaces.GetSize(); ++i) box.Merge(m_surfaces[i]->ComputeBoundingBox());
  return box;
}

// The list gets addresses of the surfaces' names, not copies, and is not emptied first. The result
// is 1 even for a shape without surfaces.
int GR_SHAPE::CollectSurfaceNames(PTR_ARRAY<const STRING>& list) {
  for (int i = 0; i < m_surfaces.GetSize(); ++i) list.Add(m_surfaces[i]->GetNameRef());
  return 1;
}

// No references are taken for the list, so the pointers are good only while something else holds
// the surfaces.
void GR_SHAPE::CollectSurfaces(PTR_ARRAY<GR_SURFACE>& list) {
  for (int i = 0; i < m_surfaces.GetSize(); ++i) list.Add(m_surfaces[i]);
}

bool GR_SHAPE::HasMaterialNamed(const char* name) {
  if (name == nullptr) return false;
  for (int i = 0; i < m_surfaces.GetSize(); ++i) {
    const GR_SURFACE* surface = m_surfaces[i];
    for (const GR_PROPERTY* material : {surface->GetFrontMaterial(), surface->GetBackMaterial()}) {
      if (material != nullptr && SameMaterialName(material->GetName().GetText(), name)) return true;
    }
  }
  return false;
}

bool GR_SHAPE::HasTextureNamed(const char* name) {
  if (name == nullptr) return false;
  for (int i = 0; i < m_surfaces.GetSize(); ++i) {
    const GR_SURFACE* surface = m_surfaces[i];
    // The second texture counts as a match even though it is not drawn.
    for (const TEXTURA* texture : {surface->GetTexture(), surface->GetSecondTexture()}) {
      if (texture != nullptr && std::strcmp(texture->GetName().GetText(), name) == 0) return true;
    }
  }
  return false;
}

// A material shared by several surfaces, or by both sides of one, ends up in the list once.
void GR_SHAPE::CollectMaterials(PTR_ARRAY<GR_PROPERTY>& list) {
  for (int i = 0; i < m_surfaces.GetSize(); ++i) {
    AddOnce(list, m_surfaces[i]->GetFrontMaterial());
    AddOnce(list, m_surfaces[i]->GetBackMaterial());
  }
}

void GR_SHAPE::CollectTextures(PTR_ARRAY<TEXTURA>& list) {
  for (int i = 0; i < m_surfaces.GetSize(); ++i) {
    AddOnce(list, m_surfaces[i]->GetTexture());
    AddOnce(list, m_surfaces[i]->GetSecondTexture());
  }
}
