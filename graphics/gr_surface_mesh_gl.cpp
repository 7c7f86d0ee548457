// GR_SURFACE_MESH_GL: the surface mesh drawn and picked with OpenGL.
#include "graphics/gr_surface_mesh_gl.h"

#include <GL/gl.h>

#include "graphics/gr_property.h"
#include "graphics/gr_representation_gl.h"

namespace {

// Draws the mesh polygon by polygon between an attribute push and pop, so one surface's state does
// not reach the next. DrawFlat, DrawSmooth and DrawTextured share their setup through DrawLit,
// while Apply and DrawWireframe have their own. State newly changed between push and pop needs its
// bit in this mask, or it outlasts the drawing.
constexpr GLbitfield kSurfaceAttribs =
    GL_COLOR_BUFFER_BIT | GL_ENABLE_BIT | GL_LIGHTING_BIT | GL_POLYGON_BIT | GL_TEXTURE_BIT;

}  // namespace

GR_SURFACE_MESH_GL::GR_SURFACE_MESH_GL() { m_representation = std::make_unique<GR_REPRESENTATION_GL>(8); }

GR_SURFACE_MESH_GL::GR_SURFACE_MESH_GL(GR_PROPERTY* frontMaterial) : GR_SURFACE_MESH(frontMaterial) {
  m_representation = std::make_unique<GR_REPRESENTATION_GL>(8);
}

GR_SURFACE_MESH_GL::GR_SURFACE_MESH_GL(const STRING& name) : GR_SURFACE_MESH(name) {
  m_representation = std::make_unique<GR_REPRESENTATION_GL>(8);
}

// The base copy has no representation, so the box is computed first and handed to the new one. The
// copy starts in follow mode whatever mode the source had.
GR_SURFACE_MESH_GL::GR_SURFACE_MESH_GL(const GR_SURFACE_MESH_GL& other) : GR_SURFACE_MESH(other) {
  const GR_BOX box = ComputeBoundingBox();
  m_representation = std::make_unique<GR_REPRESENTATION_GL>(box, 8);
}

GR_SURFACE* GR_SURFACE_MESH_GL::Clone() const { return new GR_SURFACE_MESH_GL(*this); }

void GR_SURFACE_MESH_GL::PickPolygons() {
  // glLoadName needs a name already on the stack; this placeholder provides it and each polygon's
  // index then replaces it.
  glPushName(0);
  for (std::size_t j = 0; j < m_polygons.size(); ++j) {
    glLoadName(GLuint(j));
    m_polygons[j].DrawTextured();
  }
  glPopName();
}

void GR_SURFACE_MESH_GL::PickVertices() {
  for (std::size_t j = 0; j < m_polygons.size(); ++j) {
    // Within the shape's pass, polygon 4 of surface 2 has names ending in 2, 4 before anything
    // DrawCorners may add.
    glPushName(GLuint(j));
    m_polygons[j].DrawCorners();
    glPopName();
  }
}

void GR_SURFACE_MESH_GL::Apply() {
  glPushAttrib(kSurfaceAttribs);
  if (m_representation) m_representation->Apply();
  if (m_frontMaterial != nullptr) m_frontMaterial->ApplyFront();
  if (m_backMaterial != nullptr) {
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 1);
    m_backMaterial->ApplyBack();
  }
  if (!m_texture) {
    glDisable(GL_TEXTURE_2D);
  } else if (glIsEnabled(GL_TEXTURE_2D)) {
    m_texture->Enable();
  }
  for (GR_POLYGON_GL& polygon : m_polygons) polygon.Apply();
  glPopAttrib();
}

void GR_SURFACE_MESH_GL::DrawWireframe() {
  glPushAttrib(kSurfaceAttribs);
  if (m_representation) m_representation->Apply();
  if (m_frontMaterial != nullptr) m_frontMaterial->ApplyColor();
  for (GR_POLYGON_GL& polygon : m_polygons) polygon.DrawWireframe();
  glPopAttrib();
}

// With textured false, or without a texture, this leaves GL_TEXTURE_2D as the representation or
// the caller set it; Apply, by contrast, switches it off when there is no texture.
template <class DRAW>
void GR_SURFACE_MESH_GL::DrawLit(DRAW draw, bool textured) {
  glPushAttrib(kSurfaceAttribs);
  if (m_representation) m_representation->Apply();
  if (m_frontMaterial != nullptr) m_frontMaterial->CallFront();
  if (m_backMaterial != nullptr) {
    // Without two-sided lighting OpenGL lights back faces with the front material; the final pop
    // restores the caller's setting.
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 1);
    m_backMaterial->CallBack();
  }
  if (textured && m_texture) m_texture->Enable();
  for (GR_POLYGON_GL& polygon : m_polygons) draw(polygon);
  glPopAttrib();
}

void GR_SURFACE_MESH_GL::DrawFlat() {
  DrawLit([](GR_POLYGON_GL& polygon) { polygon.DrawFlat(); }, false);
}

void GR_SURFACE_MESH_GL::DrawSmooth() {
  DrawLit([](GR_POLYGON_GL& polygon) { polygon.DrawSmooth(); }, false);
}

void GR_SURFACE_MESH_GL::DrawTextured() {
  DrawLit([](GR_POLYGON_GL& polygon) { polygon.DrawTextured(); }, true);
}
