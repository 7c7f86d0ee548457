// SCENE_GL: the scene that draws, compiles and saves OpenGL state in the current context.
#include "graphics/scene_gl.h"

#include <GL/gl.h>

#include <memory>

#include "graphics/gr_group.h"
#include "graphics/gr_property_gl.h"
#include "graphics/gr_representation_gl.h"
#include "graphics/light_gl.h"

SCENE_GL::SCENE_GL() {
  m_representation = std::make_unique<GR_REPRESENTATION_GL>(GR_REPRESENTATION::kModeTextured);
  auto material = std::make_unique<GR_PROPERTY_GL>("Default Property");
  QueueMaterial(material.get());
  AddMaterial(material.get());
  material.release();  // the material list owns it now
  m_defaultLight = new LIGHT_GL();
  m_defaultLight->AddRef();
}

void SCENE_GL::DrawEnvironment() {
  if (m_drawEnvironment == 1) m_environment->Draw(GetMode());
}

void SCENE_GL::PushAttributes() {
  glPushAttrib(GL_DEPTH_BUFFER_BIT | GL_ENABLE_BIT | GL_LIGHTING_BIT | GL_LINE_BIT | GL_POLYGON_BIT |
               GL_TEXTURE_BIT);
}

void SCENE_GL::PopAttributes() { glPopAttrib(); }
