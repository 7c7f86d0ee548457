// GR_SHAPE: a graphic object made of a list of surfaces.
#pragma once

#include "core/ptr_array.h"
#include "graphics/gr_object.h"

// Surfaces in draw order; the shape holds one reference on each (AddSurface)
// and releases them, last to first, when it is destroyed.
class GR_SHAPE : public GR_OBJECT {
 public:
  GR_SHAPE();
  explicit GR_SHAPE(const STRING& name);

  // Appends the surface and takes one reference on it. Null is ignored.
  void AddSurface(GR_SURFACE* surface);

  void SetSurfacesMode(int mode) override;
  GR_SURFACE* FindSurface(const char* name) override;
  GR_SURFACE* GetSurface(int index) override;
  GR_SURFACE* FindSurfaceById(int id) override;
  int GetSurfaceCount() const override { return m_surfaces.GetSize(); }
  void SetSurfacesMaterial(GR_PROPERTY* material, int face) override;
  // Merges each surface's ComputeBoundingBox (which also stores the box in
  // the surface's representation); the empty box without surfaces.
  GR_BOX GetBoundingBox() override;
  int CollectSurfaceNames(PTR_ARRAY<const STRING>& list) override;
  void CollectSurfaces(PTR_ARRAY<GR_SURFACE>& list) override;
  bool HasMaterialNamed(const char* name) override;
  bool HasTextureNamed(const char* name) override;
  void CollectMaterials(PTR_ARRAY<GR_PROPERTY>& list) override;
  void CollectTextures(PTR_ARRAY<TEXTURA>& list) override;

 protected:
  ~GR_SHAPE() override;
  // Releases every surface, last to first, and empties the list.
  void ReleaseSurfaces();

  PTR_ARRAY<GR_SURFACE> m_surfaces;
};
