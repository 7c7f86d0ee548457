// GR_SURFACE: the part of a graphic object drawn with one material pair and one texture.
#pragma once

#include <memory>

#include "graphics/gr_base.h"
#include "graphics/gr_box.h"
#include "graphics/gr_ptr.h"
#include "graphics/gr_representation.h"
#include "graphics/textura.h"

class GR_POLYGON;
class GR_PROPERTY;

// Three kinds: the surface mesh (polygons pointing into the object's vertex
// and normal arrays), the NURBS surface and the quad surface; the library
// makes only their OpenGL classes. Type 3.
//
// Ownership: the materials belong to the scene and must outlive the surface
// (a back material, when set, turns two-sided lighting on); each texture is
// held by one reference of the surface's own; the representation is owned
// (the OpenGL classes create a GR_REPRESENTATION_GL in mode 8, "follow").
// The second texture is searched and collected but never drawn.
//
// Surface ids come from the surface counter: every constructor but the copy
// advances it and takes the new value, so the first surface is named
// "GR_SURFACE 1" and has id 2; a copy keeps its source's name and id.
class GR_SURFACE : public GR_BASE {
 public:
  // Default name, new id, no materials, textures nor representation.
  GR_SURFACE();
  // Default name, new id, that front material.
  explicit GR_SURFACE(GR_PROPERTY* frontMaterial);
  // That name, new id.
  explicit GR_SURFACE(const STRING& name);
  // Name, type and id of the source, the same materials, the same textures
  // (one more reference each), no representation.
  GR_SURFACE(const GR_SURFACE& other);

  // m = the surface's own mode (8 without a representation); 0 draws
  // nothing; 8 takes mode; then 3 wireframe, 4 flat, 5 smooth, 6 textured.
  // Other modes draw nothing.
  void Draw(int mode) override;

  virtual int GetPolygonCount() const = 0;
  // The polygon at index, null outside 0..count - 1 or for kinds without polygons.
  virtual GR_POLYGON* GetPolygon(int index) = 0;
  // The box of the surface's points; copied into the representation's box
  // when there is a representation.
  virtual GR_BOX ComputeBoundingBox() = 0;
  virtual void DrawWireframe() = 0;
  virtual void DrawFlat() = 0;
  virtual void DrawSmooth() = 0;
  virtual void DrawTextured() = 0;
  // Appends copies of the other surface's polygons after its own (surface
  // meshes; a no-op for the other kinds). The other keeps its polygons.
  virtual void AppendPolygons(GR_SURFACE& other);
  // Object-linear texture coordinates: s = sPlane . (x, y, z, 1), t likewise.
  virtual void GenerateTexCoords(const float sPlane[4], const float tPlane[4]) = 0;
  // A new copy with count 0, or null for kinds that cannot be copied.
  virtual GR_SURFACE* Clone() const;
  virtual bool HasNormals() const;

  int GetId() const { return m_id; }
  GR_PROPERTY* GetFrontMaterial() const { return m_frontMaterial; }
  void SetFrontMaterial(GR_PROPERTY* material) { m_frontMaterial = material; }
  GR_PROPERTY* GetBackMaterial() const { return m_backMaterial; }
  void SetBackMaterial(GR_PROPERTY* material) { m_backMaterial = material; }
  // The surface takes a reference of its own on the new texture (callers do
  // not add one for it) and releases the old one; null removes it.
  TEXTURA* GetTexture() const { return m_texture.Get(); }
  void SetTexture(TEXTURA* texture) { m_texture = texture; }
  TEXTURA* GetSecondTexture() const { return m_secondTexture.Get(); }
  void SetSecondTexture(TEXTURA* texture) { m_secondTexture = texture; }
  GR_REPRESENTATION* GetRepresentation() const { return m_representation.get(); }
  // Takes ownership; the old representation is deleted.
  void SetRepresentation(GR_REPRESENTATION* representation) { m_representation.reset(representation); }
  // The representation's draw mode, 8 (follow) without a representation.
  int GetMode() const;
  // Sets the representation's mode; nothing without a representation.
  void SetMode(int mode);

 protected:
  ~GR_SURFACE() override = default;

  int m_id = 0;
  GR_PROPERTY* m_frontMaterial = nullptr;
  GR_PROPERTY* m_backMaterial = nullptr;
  std::unique_ptr<GR_REPRESENTATION> m_representation;
  GR_PTR<TEXTURA> m_texture;
  GR_PTR<TEXTURA> m_secondTexture;
};
