// Helpers of the graphics tests: fixture paths, the fixture pictures, OpenGL state snapshots, a flat lit view.
#pragma once

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/testing/offscreen_gl.h"

namespace graphics_test {

inline std::string DataPath(const char* name) { return std::string(ORVEX_SOURCE_DIR) + "/graphics/tests/data/" + name; }

// A scratch file in the build tree, unique to the running test (CTest runs
// the tests of one binary side by side).
inline std::string ScratchPath(const char* name) {
  const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
  std::string path = std::string(ORVEX_SCRATCH_DIR) + "/graphics_test_";
  if (test != nullptr) path = path + test->test_suite_name() + "." + test->name() + "_";
  return path + name;
}

using RGBA = std::array<std::uint8_t, 4>;

// The pictures tools/make_graphics_fixtures.sh turns into the fixture files;
// y counts from the top row as the picture is written there.
inline RGBA Picture7x5(int x, int y) {
  return {std::uint8_t(36 * x + 10), std::uint8_t(50 * y + 5), std::uint8_t(255 - 25 * x - 12 * y), 255};
}
inline RGBA Picture5x3(int x, int y) {
  return {std::uint8_t(60 * x), std::uint8_t(120 * y), std::uint8_t(200 - 40 * x + 10 * y), 255};
}
inline RGBA Picture9x2(int x, int y) {
  return (x + y) % 3 == 0 ? RGBA{250, 200, 0, 255} : RGBA{0, 40, 90, 255};
}
inline RGBA Grey5x3(int x, int y) {
  const auto g = std::uint8_t(17 * (x + 5 * y));
  return {g, g, g, 255};
}

// width x height RGBA bytes, bottom row first (OpenGL's and the readers' order).
template <class PICTURE>
std::vector<std::uint8_t> BottomUpRgba(int width, int height, PICTURE picture) {
  std::vector<std::uint8_t> out;
  for (int row = 0; row < height; ++row) {
    for (int x = 0; x < width; ++x) {
      const RGBA c = picture(x, height - 1 - row);
      out.insert(out.end(), c.begin(), c.end());
    }
  }
  return out;
}

// The stack depths every draw must leave as it found them.
struct GL_DEPTHS {
  GLint attrib = 0;
  GLint clientAttrib = 0;
  GLint modelview = 0;
  GLint projection = 0;
  GLint texture = 0;
  GLint name = 0;

  static GL_DEPTHS Read() {
    GL_DEPTHS d;
    glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &d.attrib);
    glGetIntegerv(GL_CLIENT_ATTRIB_STACK_DEPTH, &d.clientAttrib);
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &d.modelview);
    glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &d.projection);
    glGetIntegerv(GL_TEXTURE_STACK_DEPTH, &d.texture);
    glGetIntegerv(GL_NAME_STACK_DEPTH, &d.name);
    return d;
  }
  bool operator==(const GL_DEPTHS&) const = default;
};

// Clears the whole buffer to black and looks at [-1, 1]^3 straight on
// (orthographic, identity model view) with lighting on: light 0 is white and
// shines from the eye.
inline void FlatView(const OffscreenGlContext& gl) {
  glViewport(0, 0, gl.Width(), gl.Height());
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(-1, 1, -1, 1, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
}

}  // namespace graphics_test
