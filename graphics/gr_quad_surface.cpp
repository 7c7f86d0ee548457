// GR_QUAD_SURFACE: a surface made of a grid of quads over its own vertex array.
#include "graphics/gr_quad_surface.h"

#include <algorithm>

// Packs separate vertex arrays into one interleaved array with quad indices beside it, and
// measures the box of the result. Set empties the surface before it checks anything, so a refused
// call also loses the old contents. It leaves the box alone, so ComputeBoundingBox has to follow.
bool GR_QUAD_SURFACE::Set(int vertexCount, const float* positions, const float* normals, const float* texCoords,
                          int quadCount, const int* indices) {
  m_vertices.clear();
  m_quads.clear();
  if (vertexCount < 1 || quadCount < 1 || positions == nullptr || indices == nullptr) return false;
  // Widened before multiplying, since 600 million quads need 2.4 billion indices, more than a
  // 32-bit int holds.
  const std::size_t indexCount = 4 * std::size_t(quadCount);
  // Drawing indexes the vertices without a check and relies on this test.
  if (std::any_of(indices, indices + indexCount, [vertexCount](int i) { return i < 0 || i >= vertexCount; })) {
    return false;
  }
  m_vertices.resize(kFloatsPerVertex * std::size_t(vertexCount), 0.0f);
  for (std::size_t i = 0; i < std::size_t(vertexCount); ++i) {
    // Vertex 2 starts at float 16, its normal at 18 and its position at 21.
    float* v = &m_vertices[kFloatsPerVertex * i];
    if (texCoords != nullptr) std::copy(texCoords + 2 * i, texCoords + 2 * i + 2, v);
    if (normals != nullptr) std::copy(normals + 3 * i, normals + 3 * i + 3, v + 2);
    std::copy(positions + 3 * i, positions + 3 * i + 3, v + 5);
  }
  m_quads.assign(indices, indices + indexCount);
  return true;
}

GR_BOX GR_QUAD_SURFACE::ComputeBoundingBox() {
  FVECTOR3 min(1e30f, 1e30f, 1e30f);
  FVECTOR3 max(-1e30f, -1e30f, -1e30f);
  for (std::size_t i = 0; i < m_vertices.size(); i += kFloatsPerVertex) {
    const float* p = &m_vertices[i + 5];
    min = FVECTOR3(std::min(min.x, p[0]), std::min(min.y, p[1]), std::min(min.z, p[2]));
    max = FVECTOR3(std::max(max.x, p[0]), std::max(max.y, p[1]), std::max(max.z, p[2]));
  }
  // An empty surface stores an inverted box, min 1e30 and max -1e30.
  const GR_BOX box(min, max);
  if (m_representation) m_representation->SetBox(box);
  return box;
}
