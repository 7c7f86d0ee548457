// Pixel read-back shared by every offscreen backend.
#include "platform/testing/offscreen_gl.h"

#include <GL/gl.h>

#include <cstdio>

// Reads pixels from whichever context is current, so the caller must have made this one current.
// Both readers wait for drawing to finish and ask for unpadded rows.
std::vector<std::uint8_t> OffscreenGlContext::ReadPixels() const {
  std::vector<std::uint8_t> pixels(std::size_t(m_width) * m_height * 4);
  glFinish();
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, m_width, m_height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  return pixels;
}

std::array<std::uint8_t, 4> OffscreenGlContext::Pixel(int x, int y) const {
  std::array<std::uint8_t, 4> rgba{};
  glFinish();
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  return rgba;
}

bool OffscreenGlContext::WritePpm(const char* path) const {
  const std::vector<std::uint8_t> pixels = ReadPixels();
  std::FILE* f = std::fopen(path, "wb");
  if (!f) return false;
  std::fprintf(f, "P6\n%d %d\n255\n", m_width, m_height);
  // Rows go out last to first, since the buffer starts at the bottom and PPM at the top; alpha,
  // the fourth byte, is left out.
  for (int y = m_height - 1; y >= 0; --y)
    for (int x = 0; x < m_width; ++x) std::fwrite(&pixels[(std::size_t(y) * m_width + x) * 4], 1, 3, f);
  return std::fclose(f) == 0;
}
