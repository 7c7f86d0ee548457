// GR_QUAD_SURFACE: a surface made of a grid of quads over its own vertex array.
#pragma once

#include <vector>

#include "graphics/gr_surface.h"

// Vertices interleaved, 8 floats each: s, t, nx, ny, nz, x, y, z. Quads: 4
// vertex indices each. The textured-plane builder makes these.
class GR_QUAD_SURFACE : public GR_SURFACE {
 public:
  static constexpr int kFloatsPerVertex = 8;

  explicit GR_QUAD_SURFACE(const STRING& name) : GR_SURFACE(name) {}

  // Replaces the arrays: per vertex positions (3 floats), normals (3) and
  // texture coordinates (2), null taken as zeros; 4 indices per quad. With a
  // count below 1, a null position array or index arrays, or an index
  // outside 0..vertexCount - 1, the surface is left empty and false returned.
  bool Set(int vertexCount, const float* positions, const float* normals, const float* texCoords, int quadCount,
           const int* indices);

  int GetPolygonCount() const override { return 0; }
  GR_POLYGON* GetPolygon(int) override { return nullptr; }
  // Min and max over the positions, from 1e30 and -1e30.
  GR_BOX ComputeBoundingBox() override;
  void GenerateTexCoords(const float[4], const float[4]) override {}

  int GetVertexCount() const { return int(m_vertices.size()) / kFloatsPerVertex; }
  int GetQuadCount() const { return int(m_quads.size()) / 4; }
  // Vertex i at GetVertexData() + 8 i.
  const float* GetVertexData() const { return m_vertices.data(); }
  const int* GetQuads() const { return m_quads.data(); }

 protected:
  ~GR_QUAD_SURFACE() override = default;

  std::vector<float> m_vertices;
  std::vector<int> m_quads;
};
