// GR_SURFACE_MESH_GL: the surface mesh drawn and picked with OpenGL.
#pragma once

#include "graphics/gr_surface_mesh.h"

// Every drawing saves the colour-buffer, enable, lighting, polygon and
// texture attributes, applies the surface's representation (mode 8 sets
// nothing), sets its materials, draws every polygon and restores the state:
//   Apply: front ApplyFront; back: two-sided lighting and ApplyBack; no
//     texture: GL_TEXTURE_2D off; a texture while GL_TEXTURE_2D is on:
//     TEXTURA::Enable; polygons' Apply.
//   DrawWireframe: the front material's diffuse colour; polygons' wireframe.
//   DrawFlat, DrawSmooth: front CallFront; back: two-sided lighting and CallBack.
//   DrawTextured: as DrawFlat, then TEXTURA::Enable when there is a texture.
// Pick passes: PickPolygons names each polygon by its index under a pushed
// level; PickVertices pushes each polygon's index and draws its corners.
class GR_SURFACE_MESH_GL : public GR_SURFACE_MESH {
 public:
  // GR_REPRESENTATION_GL in mode 8.
  GR_SURFACE_MESH_GL();
  explicit GR_SURFACE_MESH_GL(GR_PROPERTY* frontMaterial);
  explicit GR_SURFACE_MESH_GL(const STRING& name);
  // Copies the polygons and makes its own representation (mode 8) on their box.
  GR_SURFACE_MESH_GL(const GR_SURFACE_MESH_GL& other);

  void PickNodes() override {}
  void PickSurfaces() override {}
  void PickPolygons() override;
  void PickVertices() override;
  void Apply() override;
  void DrawWireframe() override;
  void DrawFlat() override;
  void DrawSmooth() override;
  void DrawTextured() override;
  GR_SURFACE* Clone() const override;

 protected:
  ~GR_SURFACE_MESH_GL() override = default;

 private:
  template <class DRAW>
  void DrawLit(DRAW draw, bool textured);
};
