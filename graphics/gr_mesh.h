// GR_MESH: a shape of polygon meshes sharing one vertex array and one normal array.
#pragma once

#include <memory>

#include "core/fvector3.h"
#include "graphics/gr_shape.h"

// The mesh owns its vertices and normals; the polygons of its surfaces
// (GR_SURFACE_MESH) hold pointers into both arrays, so an array must not be
// replaced while polygons still point into the old one (ComputeNormals
// re-points every reference itself).
//
// A creator fills a mesh in this order: SetVertices and SetNormals; for each
// surface a GR_SURFACE_MESH_GL whose polygons point into GetVertices() and
// GetNormals(), then AddSurface; ComputeNormals where the file asks for it.
class GR_MESH : public GR_SHAPE {
 public:
  GR_MESH() = default;
  explicit GR_MESH(const STRING& name) : GR_SHAPE(name) {}

  // Replaces the array by a copy of count vectors from source; a count below
  // 1 (or a null source) leaves the array empty.
  void SetVertices(int count, const FVECTOR3* source);
  void SetNormals(int count, const FVECTOR3* source);
  int GetNormalCount() const { return m_normalCount; }
  FVECTOR3* GetNormals() { return m_normals.get(); }
  const FVECTOR3* GetNormals() const { return m_normals.get(); }
  const FVECTOR3* GetVertices() const { return m_vertices.get(); }

  int GetVertexCount() const override { return m_vertexCount; }
  FVECTOR3* GetVertices() override { return m_vertices.get(); }

  // Smooth vertex normals with a crease angle of 60 degrees: at each vertex
  // every corner starts from its polygon's unit face normal and adds the
  // face normals of the other polygons at that vertex that lie less than 60
  // degrees from it, then is normalised; equal normals (cosine above
  // 0.999999) end up in one shared entry. The normal array is replaced and
  // every polygon's normal references re-pointed. Polygons with fewer than 3
  // corners or no area get no normals and bend no neighbour's.
  void ComputeNormals() override;
  // Vertices scaled per axis; normals turned as the surface turns (by the
  // inverse transpose of the scaling) and normalised.
  void Scale(float sx, float sy, float sz) override;
  void Translate(float dx, float dy, float dz) override;
  // M = RotateX (ax), then RotateY (ay), then RotateZ (az) (FMAT44, row
  // vectors): vertices and normals are multiplied by M; normals stay unit.
  void Rotate(float ax, float ay, float az) override;
  // Surfaces that draw alike (same front and back material, same textures,
  // same surface mode) become one surface mesh holding their polygons in
  // order; surfaces that cannot be copied (NURBS, quads) stay as they are.
  void MergeSurfacesByMaterial() override;
  // PRAVO graphic object text: title "### name.obj ###", counts, material
  // names, vertices, normals, surfaces, polygons (1-based indices). Written
  // through a temporary file that replaces path only when complete; false
  // when the file cannot be written or a polygon's normal count is neither
  // its corner count nor 1 (the old file then stays as it was).
  bool SaveGeometry(const STRING& path) override;

 protected:
  ~GR_MESH() override = default;

  // Appends the vectors to the vertex and normal arrays and re-points the
  // polygons of every surface to the new arrays; returns the index of the
  // first appended vertex and normal.
  void AppendToArrays(const FVECTOR3* vertices, int vertexCount, const FVECTOR3* normals, int normalCount,
                      int& firstVertex, int& firstNormal);

  int m_vertexCount = 0;
  std::unique_ptr<FVECTOR3[]> m_vertices;
  int m_normalCount = 0;
  std::unique_ptr<FVECTOR3[]> m_normals;
};
