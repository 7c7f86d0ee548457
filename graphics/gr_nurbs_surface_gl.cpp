// GR_NURBS_SURFACE_GL: the NURBS surface drawn by the OpenGL utility library's tessellator.
#include "graphics/gr_nurbs_surface_gl.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "graphics/gr_property.h"
#include "graphics/gr_representation_gl.h"

GR_NURBS_SURFACE_GL::GR_NURBS_SURFACE_GL(GR_PROPERTY* frontMaterial) : GR_NURBS_SURFACE(frontMaterial) {
  m_type = kGrTypeSurface;
  m_representation = std::make_unique<GR_REPRESENTATION_GL>(8);
  m_renderer = gluNewNurbsRenderer();
  if (m_renderer != nullptr) {
    gluNurbsProperty(m_renderer, GLU_SAMPLING_METHOD, GLU_DOMAIN_DISTANCE);
    gluNurbsProperty(m_renderer, GLU_U_STEP, 10);
    gluNurbsProperty(m_renderer, GLU_V_STEP, 10);
    gluNurbsProperty(m_renderer, GLU_DISPLAY_MODE, GLU_FILL);
    gluNurbsProperty(m_renderer, GLU_CULLING, GL_TRUE);
  }
}

GR_NURBS_SURFACE_GL::~GR_NURBS_SURFACE_GL() {
  if (m_renderer != nullptr) gluDeleteNurbsRenderer(m_renderer);
  if (m_displayList != 0 && glIsList(m_displayList)) glDeleteLists(m_displayList, 1);
}

void GR_NURBS_SURFACE_GL::Apply() {
  m_rebuild = 0;
  // Knots that do not fit the points would make the tessellator read past
  // the arrays or fail half-way through its primitives.
  if (m_renderer == nullptr || !HasValidKnots()) return;

  glPushAttrib(GL_COLOR_BUFFER_BIT | GL_ENABLE_BIT | GL_LIGHTING_BIT | GL_POLYGON_BIT | GL_TEXTURE_BIT);
  if (m_representation) m_representation->Apply();
  if (m_frontMaterial != nullptr) m_frontMaterial->ApplyFront();
  if (m_backMaterial != nullptr) {
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 1);
    m_backMaterial->ApplyBack();
  }
  const bool textured = glIsEnabled(GL_TEXTURE_2D) == GL_TRUE;
  if (m_texture && textured) m_texture->Enable();
  if (m_normals.empty()) {
    glEnable(GL_AUTO_NORMAL);
    glEnable(GL_NORMALIZE);
  }

  // Culling tests the patch against the matrices current now; inside a
  // display list those are not the ones the list will be replayed with.
  GLint compilingList = 0;
  glGetIntegerv(GL_LIST_INDEX, &compilingList);
  gluNurbsProperty(m_renderer, GLU_CULLING, compilingList != 0 ? GL_FALSE : GL_TRUE);
  gluNurbsProperty(m_renderer, GLU_SAMPLING_TOLERANCE, 25.0f);

  // GLU takes non-const arrays it only reads.
  float* uKnots = m_uKnots.data();
  float* vKnots = m_vKnots.data();
  const GLint uKnotCount = GLint(m_uKnots.size());
  const GLint vKnotCount = GLint(m_vKnots.size());
  gluBeginSurface(m_renderer);
  if (!m_texCoords.empty() && textured) {
    gluNurbsSurface(m_renderer, uKnotCount, uKnots, vKnotCount, vKnots, m_vCount * 2, 2, m_texCoords.data(), m_uOrder,
                    m_vOrder, GL_MAP2_TEXTURE_COORD_2);
  }
  if (!m_normals.empty()) {
    gluNurbsSurface(m_renderer, uKnotCount, uKnots, vKnotCount, vKnots, m_vCount * 3, 3, m_normals.data(), m_uOrder,
                    m_vOrder, GL_MAP2_NORMAL);
  }
  gluNurbsSurface(m_renderer, uKnotCount, uKnots, vKnotCount, vKnots, m_vCount * m_stride, m_stride, m_points.data(),
                  m_uOrder, m_vOrder, m_stride == 4 ? GL_MAP2_VERTEX_4 : GL_MAP2_VERTEX_3);
  gluEndSurface(m_renderer);
  glPopAttrib();
}
