// TEXTURA_GL: the texture realised as OpenGL state and an OpenGL texture object.
#include "graphics/textura_gl.h"

#include <GL/gl.h>

#include "graphics/textura_image_gl.h"

namespace {

// Turns the parameter codes of a texture into OpenGL calls and its image into a texture object.
// Build scales the image and stores parameters and pixels in a new object, while Enable sends the
// same parameters and pixels to the texture bound at that moment. Both end in SetParameters, which
// uses m_image unchecked, so both test HasPixels first. m_rebuild decides whether Build replaces
// the object. A current OpenGL context is needed throughout.
constexpr GLint kFilters[] = {GL_NEAREST,
                              GL_LINEAR,
                              GL_NEAREST_MIPMAP_NEAREST,
                              GL_NEAREST_MIPMAP_LINEAR,
                              GL_LINEAR_MIPMAP_NEAREST,
                              GL_LINEAR_MIPMAP_LINEAR};
constexpr GLint kWraps[] = {GL_CLAMP, GL_REPEAT};
constexpr GLint kGenModes[] = {0, GL_OBJECT_LINEAR, GL_EYE_LINEAR, GL_SPHERE_MAP};
constexpr GLint kEnvModes[] = {GL_DECAL, GL_MODULATE, GL_BLEND, GL_REPLACE};

// State 1 sends no plane and so keeps the one OpenGL already has. OpenGL transforms an eye plane
// by the inverse of the modelview matrix current at the call, so the result of state 3 depends on
// when this runs.
void SetGeneration(GLenum coord, int state, int mode, const float* plane) {
  if (state == 0) return;
  if (mode >= 1 && mode <= 3) glTexGeni(coord, GL_TEXTURE_GEN_MODE, kGenModes[mode]);
  if (state == 2) glTexGenfv(coord, GL_OBJECT_PLANE, plane);
  if (state == 3) glTexGenfv(coord, GL_EYE_PLANE, plane);
}

}  // namespace

TEXTURA_GL::TEXTURA_GL(const STRING& path, const STRING& imageName) { Load(path, imageName); }

TEXTURA_GL::~TEXTURA_GL() {
  if (m_textureObject != 0) glDeleteTextures(1, &m_textureObject);
}

bool TEXTURA_GL::Load(const STRING& path, const STRING& imageName) {
  m_name = path;
  m_image.Reset();
  GR_PTR<TEXTURA_IMAGE> image(new TEXTURA_IMAGE_GL());
  const bool read = image->Load(path, imageName);
  m_image = image;
  return read;
}

// Without an image the answer is GL_TEXTURE_2D, which lets Disable run on a texture that has none.
unsigned int TEXTURA_GL::GetTarget() const {
  return m_image && m_image->GetDimension() == TEXTURA_IMAGE::kDimension1D ? GL_TEXTURE_1D : GL_TEXTURE_2D;
}

void TEXTURA_GL::SetParameters(unsigned int target) {
  if (m_wrapS == 0 || m_wrapS == 1) glTexParameteri(target, GL_TEXTURE_WRAP_S, kWraps[m_wrapS]);
  if (m_wrapT == 0 || m_wrapT == 1) glTexParameteri(target, GL_TEXTURE_WRAP_T, kWraps[m_wrapT]);
  if (m_magFilter == 0 || m_magFilter == 1) glTexParameteri(target, GL_TEXTURE_MAG_FILTER, kFilters[m_magFilter]);
  if (m_minFilter >= 0 && m_minFilter <= 5) glTexParameteri(target, GL_TEXTURE_MIN_FILTER, kFilters[m_minFilter]);
  // Environment and coordinate generation belong to the texture unit, not to the texture object,
  // so what Build sends here is not stored in its object and Enable has to send it again.
  if (m_envMode >= 0 && m_envMode <= 3) {
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, kEnvModes[m_envMode]);
    if (m_envMode == 2) glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, m_envColor);
  }
  SetGeneration(GL_S, m_genStateS, m_genModeS, m_genPlaneS);
  SetGeneration(GL_T, m_genStateT, m_genModeT, m_genPlaneT);
  m_image->Upload();
}

void TEXTURA_GL::Enable() {
  if (!HasPixels()) {
    // Nothing to show: draw untextured rather than with whatever image the
    // bound texture holds.
    Disable();
    return;
  }
  auto generation = [](GLenum coordinate, int state) {
    if (state != 0) {
      glEnable(coordinate);
    } else {
      glDisable(coordinate);
    }
  };
  generation(GL_TEXTURE_GEN_S, m_genStateS);
  generation(GL_TEXTURE_GEN_T, m_genStateT);
  const GLenum target = GetTarget();
  glEnable(target);
  glAlphaFunc(GL_GREATER, 0.5f);
  SetParameters(target);
}

void TEXTURA_GL::Build() {
  if (!HasPixels()) return;
  if (m_image->NeedsScaling()) m_image->ScaleToPowerOfTwo();
  if (!m_rebuild) return;
  if (m_textureObject != 0) glDeleteTextures(1, &m_textureObject);
  m_textureObject = 0;
  glGenTextures(1, &m_textureObject);
  const GLenum target = GetTarget();
  glBindTexture(target, m_textureObject);
  SetParameters(target);
  glBindTexture(target, 0);
  m_rebuild = 0;
}

void TEXTURA_GL::Disable() {
  glDisable(GetTarget());
  // Goes by the states as they are now: a state set to 0 between Enable and Disable would leave
  // its generation on.
  if (m_genStateS != 0) glDisable(GL_TEXTURE_GEN_S);
  if (m_genStateT != 0) glDisable(GL_TEXTURE_GEN_T);
}
