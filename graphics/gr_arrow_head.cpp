// GR_ARROW_HEAD: an eight-sided cone standing on z = 0 with its apex on +z.
#include "graphics/gr_arrow_head.h"

namespace {
// Keeps the cone's nine vertices in step with its stored height and radius: Build scales a unit
// octagon, and Rescale multiplies the existing vertices by new-to-old ratios.
constexpr float kCos45 = 0.7071f;
// Base point k at (cos(-45 k), sin(-45 k)) of the unit circle.
constexpr float kBase[8][2] = {{1, 0},       {kCos45, -kCos45}, {0, -1},     {-kCos45, -kCos45},
                               {-1, 0},      {-kCos45, kCos45}, {0, 1},      {kCos45, kCos45}};
}  // namespace

GR_ARROW_HEAD::GR_ARROW_HEAD(float height, float radius) {
  // Otherwise the members keep their zero initializers, which Rescale recognises as a head without
  // size.
  if (height > 0.0f && radius > 0.0f) Build(height, radius);
}

void GR_ARROW_HEAD::Build(float height, float radius) {
  for (int k = 0; k < 8; ++k) {
    m_vertices[k][0] = radius * kBase[k][0];
    m_vertices[k][1] = radius * kBase[k][1];
    m_vertices[k][2] = 0.0f;
  }
  m_vertices[8][0] = 0.0f;
  m_vertices[8][1] = 0.0f;
  m_vertices[8][2] = height;
  m_height = height;
  m_radius = radius;
}

void GR_ARROW_HEAD::Rescale(float height, float radius) {
  if (height <= 0.0f || radius <= 0.0f) return;
  // A stored zero would be a divisor in the ratios below.
  if (m_height <= 0.0f || m_radius <= 0.0f) {
    Build(height, radius);
    return;
  }
  // Going from height 2, radius 1 to height 3, radius 0.5 gives across 0.5 and along 1.5, moving
  // the apex from z = 2 to z = 3.
  const float across = radius / m_radius;
  const float along = height / m_height;
  for (auto& vertex : m_vertices) {
    vertex[0] *= across;
    vertex[1] *= across;
    vertex[2] *= along;
  }
  m_height = height;
  m_radius = radius;
}

void GR_ARROW_HEAD::SetColor(const float* rgb) {
  if (rgb == nullptr) return;
  m_color[0] = rgb[0];
  m_color[1] = rgb[1];
  m_color[2] = rgb[2];
}
