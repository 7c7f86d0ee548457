// GR_NURBS_SURFACE_GL: the NURBS surface drawn by the OpenGL utility library's tessellator.
#pragma once

#include "graphics/gr_nurbs_surface.h"

struct GLUnurbs;

// Renderer properties: domain-distance sampling with 10 steps along u and v,
// filled display. Culling against the view is on for immediate drawing and
// off while the surface is compiled into a display list, so a list compiled
// with the patch outside the current view still holds it.
//
// Apply (nothing when HasValidKnots is false): saves the colour-buffer,
// enable, lighting, polygon and texture attributes; the representation's
// Apply; front ApplyFront; back: two-sided lighting and ApplyBack; the
// texture's Enable when there is one and GL_TEXTURE_2D is on; without
// normals GL_AUTO_NORMAL and GL_NORMALIZE on; then the texture coordinates
// (when GL_TEXTURE_2D is on), the normals and the points (GL_MAP2_VERTEX_3
// or GL_MAP2_VERTEX_4 by the stride) go to the tessellator; the attributes
// are restored.
class GR_NURBS_SURFACE_GL : public GR_NURBS_SURFACE {
 public:
  // Representation GR_REPRESENTATION_GL (mode 8), rebuild flag 1, a new
  // NURBS renderer with the properties above.
  explicit GR_NURBS_SURFACE_GL(GR_PROPERTY* frontMaterial = nullptr);
  GR_NURBS_SURFACE_GL(const GR_NURBS_SURFACE_GL&) = delete;

  void PickNodes() override {}
  void PickSurfaces() override {}
  void PickPolygons() override {}
  void PickVertices() override {}
  void Apply() override;

  int GetRebuild() const { return m_rebuild; }
  void SetRebuild(int rebuild) { m_rebuild = rebuild; }

 protected:
  // Deletes the renderer and the display list when OpenGL still knows it.
  ~GR_NURBS_SURFACE_GL() override;

 private:
  int m_rebuild = 1;
  unsigned int m_displayList = 0;
  GLUnurbs* m_renderer = nullptr;
};
