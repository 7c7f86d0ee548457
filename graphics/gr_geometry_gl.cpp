// GR_GEOMETRY_GL: the geometry node that draws, picks and compiles its object with OpenGL.
#include "graphics/gr_geometry_gl.h"

#include <GL/gl.h>

#include "graphics/gr_object.h"
#include "graphics/gr_representation_gl.h"

namespace {

// Runs a geometry node's drawing, selection and display list work in OpenGL. Drawing and compiling
// save these attribute groups first and restore them afterwards, while the pick passes keep the
// name stack balanced instead. GetMode decides first whether a pass touches the object, and a
// following node takes the scene's mode where one is passed in.
constexpr GLbitfield kNodeAttributeBits =
    GL_COLOR_BUFFER_BIT | GL_ENABLE_BIT | GL_LIGHTING_BIT | GL_LINE_BIT | GL_POLYGON_BIT | GL_TEXTURE_BIT;

}  // namespace

GR_GEOMETRY_GL::GR_GEOMETRY_GL(GR_OBJECT* object, const STRING& name) : GR_GEOMETRY(object, name) {
  m_representation = std::make_unique<GR_REPRESENTATION_GL>(GR_REPRESENTATION::kModeFollow);
  if (m_object) m_representation->SetBox(m_object->GetBoundingBox());
}

void GR_GEOMETRY_GL::PickNodes() {
  // glLoadName replaces the top name and is an error on an empty stack, so a placeholder is pushed
  // first. A hidden node still pops it.
  glPushName(0);
  if (GetMode() != GR_REPRESENTATION::kModeHidden && m_object) {
    glLoadName(GLuint(m_pickId));
    BeginTransform();
    m_object->Apply();
    EndTransform();
  }
  glPopName();
}

void GR_GEOMETRY_GL::PickSurfaces() {
  if (GetMode() == GR_REPRESENTATION::kModeHidden || !m_object) return;
  glPushName(GLuint(m_pickId));
  BeginTransform();
  m_object->PickSurfaces();
  EndTransform();
  glPopName();
}

void GR_GEOMETRY_GL::PickPolygons() {
  if (GetMode() == GR_REPRESENTATION::kModeHidden || !m_object) return;
  glPushName(GLuint(m_pickId));
  BeginTransform();
  m_object->PickPolygons();
  EndTransform();
  glPopName();
}

void GR_GEOMETRY_GL::PickVertices() {
  if (GetMode() == GR_REPRESENTATION::kModeHidden || !m_object) return;
  glPushName(GLuint(m_pickId));
  BeginTransform();
  m_object->PickVertices();
  EndTransform();
  glPopName();
}

void GR_GEOMETRY_GL::Draw(int mode) {
  const int own = GetMode();
  if (own == GR_REPRESENTATION::kModeHidden) return;
  BeginTransform();
  glPushAttrib(kNodeAttributeBits);
  m_representation->Apply();
  // With scene mode 2, a following node draws in 2, while a node set to 5 draws in 5.
  if (m_object) m_object->Draw(own == GR_REPRESENTATION::kModeFollow ? mode : own);
  // Comes after the object so that the object cannot paint over the axes.
  if (m_representation->AxesOnTop()) m_representation->DrawAxes();
  glPopAttrib();
  EndTransform();
}

void GR_GEOMETRY_GL::Apply() {
  const int own = GetMode();
  if (own == GR_REPRESENTATION::kModeHidden) return;
  BeginTransform();
  glPushAttrib(kNodeAttributeBits);
  // No scene mode is passed to this method, so a following node hands the follow code itself to
  // the object.
  if (m_object) m_object->Draw(own);
  m_representation->Apply();
  glPopAttrib();
  EndTransform();
}

void GR_GEOMETRY_GL::CompileObject() {
  if (!m_object) return;
  glPushAttrib(kNodeAttributeBits);
  m_object->Compile();
  glPopAttrib();
}

void GR_GEOMETRY_GL::RecompileObject(int sceneMode) {
  const int own = GetMode();
  if (own == GR_REPRESENTATION::kModeHidden || !m_object) return;
  glPushAttrib(kNodeAttributeBits);
  // The follow code is resolved before compiling, so the list is built for the scene's mode at the
  // time of the call.
  m_object->CompileInMode(own == GR_REPRESENTATION::kModeFollow ? sceneMode : own);
  glPopAttrib();
}
