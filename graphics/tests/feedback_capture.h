// OpenGL feedback capture for the overlay tests: what a draw sends down the pipeline, vertex by vertex.
#pragma once

#include <GL/gl.h>

#include <cmath>
#include <cstddef>
#include <vector>

namespace feedback {

// One vertex as feedback mode GL_3D_COLOR reports it: window x, y (from
// the bottom left), depth 0..1 and the RGBA colour.
struct VERTEX {
  float x, y, z;
  float r, g, b, a;
};

// kind: GL_POINT_TOKEN, GL_LINE_TOKEN (a line reset is reported as a line)
// or GL_POLYGON_TOKEN.
struct PRIMITIVE {
  GLenum kind;
  std::vector<VERTEX> vertices;
};

// Runs draw in feedback mode and parses what it sent. The buffer is large
// enough for every overlay these tests draw; an overflow fails the parse
// (empty result and overflowed set).
template <class DRAW>
std::vector<PRIMITIVE> Capture(DRAW draw, bool* overflowed = nullptr) {
  std::vector<GLfloat> buffer(1 << 18);
  glFeedbackBuffer(GLsizei(buffer.size()), GL_3D_COLOR, buffer.data());
  glRenderMode(GL_FEEDBACK);
  draw();
  const GLint used = glRenderMode(GL_RENDER);
  if (overflowed) *overflowed = used < 0;
  std::vector<PRIMITIVE> out;
  if (used < 0) return out;
  std::size_t at = 0;
  auto vertex = [&] {
    VERTEX v{buffer[at],     buffer[at + 1], buffer[at + 2], buffer[at + 3],
             buffer[at + 4], buffer[at + 5], buffer[at + 6]};
    at += 7;
    return v;
  };
  while (at < std::size_t(used)) {
    const auto token = GLenum(buffer[at++]);
    if (token == GL_POINT_TOKEN) {
      out.push_back({GL_POINT_TOKEN, {vertex()}});
    } else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
      PRIMITIVE line{GL_LINE_TOKEN, {}};
      line.vertices.push_back(vertex());
      line.vertices.push_back(vertex());
      out.push_back(line);
    } else if (token == GL_POLYGON_TOKEN) {
      const int count = int(buffer[at++]);
      PRIMITIVE polygon{GL_POLYGON_TOKEN, {}};
      for (int i = 0; i < count; ++i) polygon.vertices.push_back(vertex());
      out.push_back(polygon);
    } else if (token == GL_PASS_THROUGH_TOKEN) {
      ++at;
    } else {  // bitmap and pixel tokens: one vertex
      vertex();
    }
  }
  return out;
}

// The primitives of one kind.
inline std::vector<PRIMITIVE> OfKind(const std::vector<PRIMITIVE>& all, GLenum kind) {
  std::vector<PRIMITIVE> out;
  for (const PRIMITIVE& p : all) {
    if (p.kind == kind) out.push_back(p);
  }
  return out;
}

inline bool AllFinite(const std::vector<PRIMITIVE>& all) {
  for (const PRIMITIVE& p : all) {
    for (const VERTEX& v : p.vertices) {
      if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z) || !std::isfinite(v.r)) return false;
    }
  }
  return true;
}

// A world that window coordinates give back exactly: viewport size x size
// pixels over the cube [-half, half]^3, orthographic, identity modelview.
struct ORTHO_WORLD {
  int size;
  float half;

  void Load() const {
    glViewport(0, 0, size, size);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-half, half, -half, half, -half, half);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
  }
  // World coordinates of a feedback vertex (depth 0 is z = +half).
  void ToWorld(const VERTEX& v, float out[3]) const {
    const float scale = 2.0f * half / float(size);
    out[0] = v.x * scale - half;
    out[1] = v.y * scale - half;
    out[2] = half - 2.0f * half * v.z;
  }
};

}  // namespace feedback
