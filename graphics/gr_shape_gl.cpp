// GR_SHAPE_GL: the shape drawn, picked and compiled with OpenGL.
#include "graphics/gr_shape_gl.h"

#include <GL/gl.h>

#include "graphics/gr_surface.h"

// Draws the shape either by replaying one display list or by walking its surfaces, and gives each
// surface a name in the picking passes. Compile and CompileInMode record into the same list
// through BuildList, so the latest recording is what Draw and Apply replay, and the mode passed to
// Draw then has no effect. Later changes to the surfaces show only after another build. The
// context that knows the list must be current, in the destructor as well.
GR_SHAPE_GL::~GR_SHAPE_GL() {
  if (m_displayList != 0 && glIsList(m_displayList)) glDeleteLists(m_displayList, 1);
}

void GR_SHAPE_GL::PickSurfaces() {
  for (int i = 0; i < m_surfaces.GetSize(); ++i) {
    GR_SURFACE* surface = m_surfaces[i];
    if (surface->GetMode() == 0) continue;
    // glLoadName replaces the top name, so the caller must have pushed one before this pass.
    glLoadName(GLuint(surface->GetId()));
    surface->Apply();
  }
}

void GR_SHAPE_GL::PickPolygons() {
  for (int i = 0; i < m_surfaces.GetSize(); ++i) {
    if (m_surfaces[i]->GetMode() == 0) continue;
    // Hidden surfaces still use up an index: with surface 0 hidden, the next is named 1, which is
    // the index GetSurface takes.
    glPushName(GLuint(i));
    m_surfaces[i]->PickPolygons();
    glPopName();
  }
}

void GR_SHAPE_GL::PickVertices() {
  for (int i = 0; i < m_surfaces.GetSize(); ++i) {
    if (m_surfaces[i]->GetMode() == 0) continue;
    glPushName(GLuint(i));
    m_surfaces[i]->PickVertices();
    glPopName();
  }
}

void GR_SHAPE_GL::Draw(int mode) {
  if (m_compiled == 1) {
    glCallList(m_displayList);
    return;
  }
  for (int i = 0; i < m_surfaces.GetSize(); ++i) m_surfaces[i]->Draw(mode);
}

void GR_SHAPE_GL::Apply() {
  if (m_compiled == 1) {
    glCallList(m_displayList);
    return;
  }
  for (int i = 0; i < m_surfaces.GetSize(); ++i) m_surfaces[i]->Apply();
}

// Deletes the old list, then records emit (surface) for every surface into a
// new one; when OpenGL gives no list name the name stays 0.
template <class EMIT>
void GR_SHAPE_GL::BuildList(EMIT emit) {
  if (m_displayList != 0) {
    if (glIsList(m_displayList)) glDeleteLists(m_displayList, 1);
    m_displayList = 0;
  }
  m_displayList = glGenLists(1);
  if (m_displayList == 0) return;
  glNewList(m_displayList, GL_COMPILE);
  for (int i = 0; i < m_surfaces.GetSize(); ++i) emit(*m_surfaces[i]);
  glEndList();
}

void GR_SHAPE_GL::Compile() {
  BuildList([](GR_SURFACE& surface) { surface.Apply(); });
}

void GR_SHAPE_GL::CompileInMode(int mode) {
  if (m_compiled != 1) return;
  BuildList([mode](GR_SURFACE& surface) { surface.Draw(mode); });
}
