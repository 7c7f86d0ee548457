// GR_QUAD_SURFACE_GL: the quad surface drawn with OpenGL immediate-mode quads.
#pragma once

#include "graphics/gr_quad_surface.h"

// Every drawing saves the colour-buffer, enable, lighting and texture
// attributes, applies the representation, draws quad by quad and restores:
//   Apply: materials and texture as the surface mesh's Apply; GL_QUADS with
//     texture coordinates, normal and vertex per corner.
//   DrawWireframe: front diffuse colour (back too, two-sided, when set);
//     GL_LINE_LOOP per quad with normal and vertex.
//   DrawFlat, DrawSmooth: front ApplyFront; back: two-sided lighting and
//     ApplyBack; GL_QUADS with normal and vertex.
//   DrawTextured: as DrawSmooth, then the texture's Enable; GL_QUADS with
//     texture coordinates, normal and vertex.
class GR_QUAD_SURFACE_GL : public GR_QUAD_SURFACE {
 public:
  // Representation GR_REPRESENTATION_GL (mode 8).
  explicit GR_QUAD_SURFACE_GL(const STRING& name);

  void PickNodes() override {}
  void PickSurfaces() override {}
  void PickPolygons() override {}
  void PickVertices() override {}
  void Apply() override;
  void DrawWireframe() override;
  void DrawFlat() override;
  void DrawSmooth() override;
  void DrawTextured() override;

 protected:
  ~GR_QUAD_SURFACE_GL() override = default;

 private:
  enum class CORNERS { kPlain, kTextured };
  void DrawQuads(unsigned int primitive, CORNERS corners) const;
};
