// TEXTURA_GL: the texture realised as OpenGL state and an OpenGL texture object.
#pragma once

#include "graphics/textura.h"

class TEXTURA_GL : public TEXTURA {
 public:
  TEXTURA_GL() = default;
  // Named by the path; reads the file into a new TEXTURA_IMAGE_GL of that
  // name (see Load).
  TEXTURA_GL(const STRING& path, const STRING& imageName);

  // Renames the texture after the path, drops its old image and reads the
  // file into a new image named imageName, which the texture keeps even when
  // the read fails (it then has no pixels). True when the file was read.
  bool Load(const STRING& path, const STRING& imageName);

  // 1. Coordinate generation for s and t on or off by their states.
  // 2. The image's target (GL_TEXTURE_2D or GL_TEXTURE_1D) on.
  // 3. glAlphaFunc (GL_GREATER, 0.5); the alpha test is left as it is.
  // 4. The parameters, ending by uploading the image to the texture bound now
  //    (the object made by Build is not bound here).
  // Without pixels the target and the generation are switched off instead.
  void Enable() override;
  // Scales the image once; then, when the rebuild flag is set, replaces the
  // texture object by a new one holding the parameters and the image, leaves
  // the target unbound and clears the flag. Nothing without pixels.
  void Build() override;
  void Disable() override;

  unsigned int GetTextureObject() const { return m_textureObject; }
  // Makes the next Build create the texture object anew.
  void SetRebuild() { m_rebuild = 1; }
  bool NeedsRebuild() const { return m_rebuild != 0; }

 protected:
  // Deletes the texture object when there is one (needs its context current).
  ~TEXTURA_GL() override;

 private:
  unsigned int GetTarget() const;
  void SetParameters(unsigned int target);

  unsigned int m_textureObject = 0;
  int m_rebuild = 1;
};
