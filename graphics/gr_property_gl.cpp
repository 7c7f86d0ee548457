// GR_PROPERTY_GL: a material compiled into OpenGL display lists for front and back faces.
#include "graphics/gr_property_gl.h"

#include <GL/gl.h>

#include <algorithm>

GR_PROPERTY_GL::~GR_PROPERTY_GL() {
  // A list id other than 0 was made in a context; no call reaches OpenGL for
  // a material that was never compiled.
  if (m_frontList != 0 && glIsList(m_frontList)) glDeleteLists(m_frontList, 1);
  if (m_backList != 0 && glIsList(m_backList)) glDeleteLists(m_backList, 1);
}

void GR_PROPERTY_GL::ApplyFront() {
  if (m_frontList == 0) Compile();
  glCallList(m_frontList);
}

void GR_PROPERTY_GL::ApplyBack() {
  if (m_backList == 0) Compile();
  glCallList(m_backList);
}

void GR_PROPERTY_GL::Compile() {
  CompileFace(m_frontList, GL_FRONT);
  CompileFace(m_backList, GL_BACK);
}

// A compiled object's list calls the material's lists by name, so a
// recompile records the new values under the same names: a fresh name would
// leave every object compiled before calling a deleted list, or whatever list
// OpenGL hands that name to next.
void GR_PROPERTY_GL::CompileFace(unsigned int& list, unsigned int face) {
  glPushAttrib(GL_COLOR_BUFFER_BIT);
  if (list == 0 || !glIsList(list)) list = glGenLists(1);
  if (list != 0) {
    glNewList(list, GL_COMPILE);
    if (m_diffuse[3] != 1.0f) {
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    glMaterialfv(face, GL_DIFFUSE, m_diffuse);
    glMaterialfv(face, GL_AMBIENT, m_ambient);
    glMaterialfv(face, GL_SPECULAR, m_specular);
    // Files may carry exponents beyond OpenGL's range (Wavefront's Ns goes to
    // 1000); outside 0..128 the call would be refused and leave an error.
    glMaterialf(face, GL_SHININESS, std::clamp(m_shininess, 0.0f, 128.0f));
    glEndList();
  }
  glPopAttrib();
}

void GR_PROPERTY_GL::ApplyColor() { glColor4fv(m_diffuse); }

void GR_PROPERTY_GL::CallFront() { glCallList(m_frontList); }

void GR_PROPERTY_GL::CallBack() { glCallList(m_backList); }
