// OffscreenGlContext: a headless OpenGL compatibility context for tests.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

// An RGBA colour buffer with a 24-bit depth buffer (and 8-bit stencil) that
// OpenGL 1.1 code can draw into without a window. Contexts can share display
// lists and textures with an earlier one. The backend (OSMesa today) hides
// behind this class; pixels come back bottom row first, as glReadPixels gives.
class OffscreenGlContext {
 public:
  virtual ~OffscreenGlContext() = default;

  // nullptr when no context can be made (the reason goes to stderr).
  static std::unique_ptr<OffscreenGlContext> Create(int width, int height,
                                                    const OffscreenGlContext* shareLists = nullptr);

  virtual bool MakeCurrent() = 0;
  int Width() const { return m_width; }
  int Height() const { return m_height; }

  // Finishes drawing and returns width x height RGBA pixels, bottom row first.
  std::vector<std::uint8_t> ReadPixels() const;
  // One pixel, x from the left, y from the bottom.
  std::array<std::uint8_t, 4> Pixel(int x, int y) const;
  // Writes the colour buffer as a binary PPM (top row first), for looking at.
  bool WritePpm(const char* path) const;

 protected:
  OffscreenGlContext(int width, int height) : m_width(width), m_height(height) {}

  int m_width;
  int m_height;
};
