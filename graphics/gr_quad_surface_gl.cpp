// GR_QUAD_SURFACE_GL: the quad surface drawn with OpenGL immediate-mode quads.
#include "graphics/gr_quad_surface_gl.h"

#include <GL/gl.h>

#include "graphics/gr_property.h"
#include "graphics/gr_representation_gl.h"

namespace {

// Draws the quads straight from the interleaved array, in one pattern for every look: save
// attributes, apply the representation, then the materials and texture, send the quads, restore.
// The saved groups cover what a material list may change, including the blending a translucent one
// switches on.
constexpr GLbitfield kQuadAttribs = GL_COLOR_BUFFER_BIT | GL_ENABLE_BIT | GL_LIGHTING_BIT | GL_TEXTURE_BIT;

}  // namespace

GR_QUAD_SURFACE_GL::GR_QUAD_SURFACE_GL(const STRING& name) : GR_QUAD_SURFACE(name) {
  // Mode 8 makes ApplyMode return at once, so the surface keeps the OpenGL state its caller has
  // set.
  m_representation = std::make_unique<GR_REPRESENTATION_GL>(8);
}

void GR_QUAD_SURFACE_GL::DrawQuads(unsigned int primitive, CORNERS corners) const {
  const std::size_t quadCount = m_quads.size() / 4;
  for (std::size_t q = 0; q < quadCount; ++q) {
    // Each quad gets its own primitive, because a line loop over several quads would join them
    // into one outline.
    glBegin(primitive);
    for (std::size_t c = 0; c < 4; ++c) {
      // For quad 2, corner 1 the index is m_quads[9]; if that holds 5, the vertex starts at float
      // 40.
      const float* v = &m_vertices[kFloatsPerVertex * std::size_t(m_quads[4 * q + c])];
      if (corners == CORNERS::kTextured) glTexCoord2f(v[0], v[1]);
      glNormal3fv(v + 2);
      glVertex3fv(v + 5);
    }
    glEnd();
  }
}

void GR_QUAD_SURFACE_GL::Apply() {
  glPushAttrib(kQuadAttribs);
  // Comes first because a mode other than 8 may switch texturing, which the test further down
  // reads.
  if (m_representation) m_representation->Apply();
  if (m_frontMaterial != nullptr) m_frontMaterial->ApplyFront();
  if (m_backMaterial != nullptr) {
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 1);
    m_backMaterial->ApplyBack();
  }
  // Without a texture, texturing goes off so that the quads do not pick up whatever is bound. With
  // one, it is enabled only where the current mode has texturing on.
  if (!m_texture) {
    glDisable(GL_TEXTURE_2D);
  } else if (glIsEnabled(GL_TEXTURE_2D)) {
    m_texture->Enable();
  }
  DrawQuads(GL_QUADS, CORNERS::kTextured);
  glPopAttrib();
}

void GR_QUAD_SURFACE_GL::DrawWireframe() {
  glPushAttrib(kQuadAttribs);
  if (m_representation) m_representation->Apply();
  if (m_frontMaterial != nullptr) m_frontMaterial->ApplyColor();
  if (m_backMaterial != nullptr) {
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 1);
    m_backMaterial->ApplyColor();
  }
  DrawQuads(GL_LINE_LOOP, CORNERS::kPlain);
  glPopAttrib();
}

void GR_QUAD_SURFACE_GL::DrawFlat() { DrawSmooth(); }

void GR_QUAD_SURFACE_GL::DrawSmooth() {
  glPushAttrib(kQuadAttribs);
  if (m_representation) m_representation->Apply();
  if (m_frontMaterial != nullptr) m_frontMaterial->ApplyFront();
  if (m_backMaterial != nullptr) {
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 1);
    m_backMaterial->ApplyBack();
  }
  DrawQuads(GL_QUADS, CORNERS::kPlain);
  glPopAttrib();
}

void GR_QUAD_SURFACE_GL::DrawTextured() {
  glPushAttrib(kQuadAttribs);
  if (m_representation) m_representation->Apply();
  if (m_frontMaterial != nullptr) m_frontMaterial->ApplyFront();
  if (m_backMaterial != nullptr) {
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 1);
    m_backMaterial->ApplyBack();
  }
  // Unlike Apply, this does not ask whether texturing is on.
  if (m_texture) m_texture->Enable();
  DrawQuads(GL_QUADS, CORNERS::kTextured);
  glPopAttrib();
}
