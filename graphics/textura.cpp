// TEXTURA: the OpenGL texturing parameters of a surface together with its image.
#include "graphics/textura.h"

namespace {
// Names default-constructed textures from a running counter, so the first is TEXTURA_1, deletes
// them on their last release, and sets their texturing parameters.
int g_texturaCounter = 1;
}

TEXTURA::TEXTURA() {
  m_name.Format("TEXTURA_%d", g_texturaCounter);
  ++g_texturaCounter;
}

TEXTURA::~TEXTURA() = default;

int TEXTURA::Release() {
  // Kept in a local because m_refCount no longer exists after the delete; a caller that gets 0
  // must drop its pointer.
  const int count = --m_refCount;
  if (count == 0) delete this;
  return count;
}

void TEXTURA::SetGenPlaneS(const float plane[4]) {
  for (int i = 0; i < 4; ++i) m_genPlaneS[i] = plane[i];
}

void TEXTURA::SetGenPlaneT(const float plane[4]) {
  for (int i = 0; i < 4; ++i) m_genPlaneT[i] = plane[i];
}

void TEXTURA::SetEnvColor(float r, float g, float b) {
  m_envColor[0] = r;
  m_envColor[1] = g;
  m_envColor[2] = b;
}

// Overwrites filters, wrapping and environment mode too, so different values must be set
// afterwards.
void TEXTURA::SetSphereMapping() {
  m_magFilter = 1;
  m_minFilter = 1;
  m_wrapS = 1;
  m_wrapT = 1;
  m_genStateS = 1;
  m_genStateT = 1;
  m_genModeS = 3;
  m_genModeT = 3;
  m_envMode = 1;
}
