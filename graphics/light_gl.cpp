// LIGHT_GL: the light that sets OpenGL light state in the current context.
#include "graphics/light_gl.h"

#include <GL/gl.h>

#include "core/fmat44.h"
#include "graphics/gr_arrow_head_gl.h"
#include "graphics/gr_axes_gl.h"
#include "graphics/gr_chained_transform_gl.h"
#include "graphics/gr_property_gl.h"

namespace {

// The marker: a unit axes triad with a small cone on each axis.
constexpr float kMarkerLength = 1.0f;

}  // namespace

// The base constructors have already claimed m_index, set m_name and copied the parameters. The
// colours must be stored before the glLightfv calls below read them.
LIGHT_GL::LIGHT_GL(const LIGHT_PARAMETERS& parameters) : LIGHT_SOURCE(parameters) {
  m_transform = std::make_unique<GR_CHAINED_TRANSFORM_GL>(nullptr);

  STRING colorsName;
  colorsName.Format("PROPERTY %s", m_name.GetText());
  m_colors = std::make_unique<GR_PROPERTY_GL>(colorsName);
  m_colors->SetDiffuse(1.0f, 1.0f, 1.0f, 1.0f);
  m_colors->SetSpecular(1.0f, 1.0f, 1.0f, 1.0f);
  m_colors->SetAmbient(0.6f, 0.6f, 0.6f, 1.0f);

  m_marker = std::make_unique<GR_AXES_GL>(
      kMarkerLength, std::make_unique<GR_ARROW_HEAD_GL>(kMarkerLength / 6.0f, kMarkerLength / 12.0f));

  const GLenum light = GL_LIGHT0 + GLenum(m_index);
  glLightfv(light, GL_DIFFUSE, m_colors->GetDiffuse());
  glLightfv(light, GL_SPECULAR, m_colors->GetSpecular());
  glLightfv(light, GL_AMBIENT, m_colors->GetAmbient());
  glLightfv(light, GL_POSITION, m_parameters.position);
  if (m_parameters.position[3] != 0.0f) glLightfv(light, GL_SPOT_DIRECTION, m_parameters.spotDirection);
  // With flag 0 the struct's 2, 1, 0.5 and exponent 2 are not sent. With flag 1 those values dim a
  // positional light at distance 2 to 1 / (2 + 1*2 + 0.5*4) = 1/6.
  if (m_parameters.attenuationFlag == 1) {
    glLightf(light, GL_CONSTANT_ATTENUATION, m_parameters.constantAttenuation);
    glLightf(light, GL_LINEAR_ATTENUATION, m_parameters.linearAttenuation);
    glLightf(light, GL_QUADRATIC_ATTENUATION, m_parameters.quadraticAttenuation);
    glLightf(light, GL_SPOT_EXPONENT, m_parameters.spotExponent);
  }
  if (m_parameters.spotCutoff != 180.0f) glLightf(light, GL_SPOT_CUTOFF, m_parameters.spotCutoff);
}

// Runs before ~LIGHT frees the index, so the OpenGL light is off before another LIGHT can claim
// it.
LIGHT_GL::~LIGHT_GL() { glDisable(GL_LIGHT0 + GLenum(m_index)); }

// A new light has m_enabled 1, but the constructor does not call glEnable, so it first lights up
// here or in Enable.
void LIGHT_GL::Apply() {
  if (m_enabled != 1) return;
  const GLenum light = GL_LIGHT0 + GLenum(m_index);
  glEnable(light);
  glLightfv(light, GL_DIFFUSE, m_colors->GetDiffuse());
  glLightfv(light, GL_AMBIENT, m_colors->GetAmbient());
  glLightfv(light, GL_SPECULAR, m_colors->GetSpecular());
  if (m_markerVisible) {
    // The parent multiplies the stack first, so marker vertices go through the light's own
    // transform and then the parent's. The pops run in reverse order and leave the modelview
    // matrix as it was found.
    if (m_parent) m_parent->Begin();
    glPushMatrix();
    glMultMatrixf(GetTransformData());
    m_marker->Draw();
    glPopMatrix();
    if (m_parent) m_parent->End();
  }
}

void LIGHT_GL::Enable() {
  m_enabled = 1;
  glEnable(GL_LIGHT0 + GLenum(m_index));
}

void LIGHT_GL::Disable() {
  // Clearing the flag matters as much as glDisable: without it the next Apply would switch the
  // light on again.
  m_enabled = 0;
  glDisable(GL_LIGHT0 + GLenum(m_index));
}

// The LIGHT setters call these after storing a colour. OpenGL keeps the values of a disabled light
// too, so m_enabled is not checked.
void LIGHT_GL::SendDiffuse() { glLightfv(GL_LIGHT0 + GLenum(m_index), GL_DIFFUSE, m_colors->GetDiffuse()); }
void LIGHT_GL::SendAmbient() { glLightfv(GL_LIGHT0 + GLenum(m_index), GL_AMBIENT, m_colors->GetAmbient()); }
void LIGHT_GL::SendSpecular() { glLightfv(GL_LIGHT0 + GLenum(m_index), GL_SPECULAR, m_colors->GetSpecular()); }
