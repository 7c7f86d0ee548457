// TEXTURA_IMAGE_GL: the texture image scaled and uploaded with OpenGL.
#pragma once

#include "graphics/textura_image.h"

class TEXTURA_IMAGE_GL : public TEXTURA_IMAGE {
 public:
  TEXTURA_IMAGE_GL() = default;
  TEXTURA_IMAGE_GL(const STRING& path, const STRING& name) : TEXTURA_IMAGE(path, name) {}

  // Unpack alignment 1, bytes unsigned, 4 components (GL_RGBA) or 3 (GL_RGB).
  // One level: gluBuild2DMipmaps with the mipmap flag, else glTexImage2D at
  // level 0; several levels: glTexImage2D for level i each (1D alike).
  // Nothing without levels.
  void Upload() override;
  // Level 0 goes to the next power of two of its sizes, each capped at a
  // quarter of GL_MAX_TEXTURE_SIZE; the sizes halve (not below 1) from level
  // to level. Levels already at their size stay; the others are resampled
  // with gluScaleImage.
  void ScaleToPowerOfTwo() override;

  // The power-of-two size a level-0 size scales to for a driver limit.
  static int CalcScaledSize(int size, int maxTextureSize);

 protected:
  ~TEXTURA_IMAGE_GL() override = default;
};
