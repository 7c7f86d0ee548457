// TEXTURA_IMAGE_GL: the texture image scaled and uploaded with OpenGL.
#include "graphics/textura_image_gl.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>

// Fits the levels of an image to OpenGL's sizes and sends them. ScaleToPowerOfTwo takes the
// level-0 size from CalcScaledSize and resamples through GLU; Upload then passes the pixels to the
// texture bound at that moment. Both need a current context and take the channel count from
// m_format. With a driver limit of 4096, a width of 300 becomes min(512, 1024) = 512 and 3000
// becomes min(4096, 1024) = 1024.
int TEXTURA_IMAGE_GL::CalcScaledSize(int size, int maxTextureSize) {
  // A quarter of the driver's limit, not the limit itself.
  return std::min(NextPowerOfTwo(size), maxTextureSize / 4);
}

void TEXTURA_IMAGE_GL::ScaleToPowerOfTwo() {
  GLint maxSize = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
  // Rows are stored without padding: an RGB row 5 pixels wide has 15 bytes, and alignment 4 would
  // step 16.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (m_levels.empty()) {
    m_needsScaling = 0;
    return;
  }
  // gluScaleImage writes rows with the pack alignment: keep them tight.
  GLint packAlignment = 4;
  glGetIntegerv(GL_PACK_ALIGNMENT, &packAlignment);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);

  const GLenum format = m_format == kFormatRgba ? GL_RGBA : GL_RGB;
  const std::size_t components = m_format == kFormatRgba ? 4 : 3;
  // Keeps the size at 1 or more even when maxSize is still 0.
  int width = std::max(1, CalcScaledSize(m_levels[0].width, maxSize));
  int height = std::max(1, CalcScaledSize(m_levels[0].height, maxSize));
  for (TEXTURA_LEVEL& level : m_levels) {
    if (level.width != width || level.height != height) {
      std::vector<std::uint8_t> scaled(std::size_t(width + level.borderWidth) *
                                       std::size_t(height + level.borderHeight) * components);
      const GLint result = gluScaleImage(format, level.width, level.height, GL_UNSIGNED_BYTE,
                                         level.pixels.data(), width, height, GL_UNSIGNED_BYTE, scaled.data());
      // Pixels and sizes change together, so a level GLU could not scale keeps a matching pair.
      if (result == 0) {
        level.pixels.swap(scaled);
        level.width = width;
        level.height = height;
      }
    }
    // The target halves whatever happened to this level: 8 x 2, 4 x 1, 2 x 1, 1 x 1.
    width = std::max(1, width / 2);
    height = std::max(1, height / 2);
  }
  glPixelStorei(GL_PACK_ALIGNMENT, packAlignment);
  m_needsScaling = 0;
}

void TEXTURA_IMAGE_GL::Upload() {
  if (m_levels.empty()) return;
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const GLint components = m_format == kFormatRgba ? 4 : 3;
  const GLenum format = m_format == kFormatRgba ? GL_RGBA : GL_RGB;
  const bool oneLevel = m_levels.size() == 1;
  if (m_dimension == kDimension2D) {
    if (oneLevel && m_mipmap) {
      const TEXTURA_LEVEL& level = m_levels[0];
      gluBuild2DMipmaps(GL_TEXTURE_2D, components, level.width, level.height, format, GL_UNSIGNED_BYTE,
                        level.pixels.data());
      return;
    }
    // Without the mipmap flag a single level is all OpenGL gets; the minification filters 2 to 5
    // need the full chain down to 1 x 1 for the texture to be complete.
    for (std::size_t i = 0; i < m_levels.size(); ++i) {
      const TEXTURA_LEVEL& level = m_levels[i];
      glTexImage2D(GL_TEXTURE_2D, GLint(i), components, level.width, level.height, level.borderWidth, format,
                   GL_UNSIGNED_BYTE, level.pixels.data());
    }
  } else if (m_dimension == kDimension1D) {
    if (oneLevel && m_mipmap) {
      const TEXTURA_LEVEL& level = m_levels[0];
      gluBuild1DMipmaps(GL_TEXTURE_1D, components, level.width, format, GL_UNSIGNED_BYTE, level.pixels.data());
      return;
    }
    // The height plays no part in 1D: OpenGL reads width pixels, the bottom row of the level.
    for (std::size_t i = 0; i < m_levels.size(); ++i) {
      const TEXTURA_LEVEL& level = m_levels[i];
      glTexImage1D(GL_TEXTURE_1D, GLint(i), components, level.width, level.borderWidth, format,
                   GL_UNSIGNED_BYTE, level.pixels.data());
    }
  }
}
