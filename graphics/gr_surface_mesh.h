// GR_SURFACE_MESH: a surface made of polygons over its object's shared vertex and normal arrays.
#pragma once

#include <vector>

#include "core/ptr_array.h"
#include "graphics/gr_polygon_gl.h"
#include "graphics/gr_surface.h"

// What the file readers and builders produce. The polygons are OpenGL
// polygons stored by value; they point into the arrays of the mesh that owns
// the surface and are valid while that mesh keeps its arrays.
class GR_SURFACE_MESH : public GR_SURFACE {
 public:
  GR_SURFACE_MESH() = default;
  explicit GR_SURFACE_MESH(GR_PROPERTY* frontMaterial) : GR_SURFACE(frontMaterial) {}
  explicit GR_SURFACE_MESH(const STRING& name) : GR_SURFACE(name) {}
  // Copies the polygons; no representation (the OpenGL copy makes one).
  GR_SURFACE_MESH(const GR_SURFACE_MESH& other) : GR_SURFACE(other), m_polygons(other.m_polygons) {}

  // The surface takes copies of count polygons (the given ones stay the
  // caller's; a count below 1 leaves none), then ComputeBoundingBox.
  void SetPolygons(int count, const GR_POLYGON_GL* polygons);
  // The same, taking the polygons over without copying them.
  void SetPolygons(std::vector<GR_POLYGON_GL> polygons);
  // The same from a list of polygon pointers (nulls skipped).
  void SetPolygonList(const PTR_ARRAY<GR_POLYGON_GL>& list);

  // The front material's ApplyFront, the representation's Apply, then
  // Prepare (a, b) on every polygon.
  virtual void ApplyPolygons(int a, int b);

  int GetPolygonCount() const override { return int(m_polygons.size()); }
  GR_POLYGON* GetPolygon(int index) override;
  // Min and max over the polygons' corners from the empty box (1e10, -1e10).
  GR_BOX ComputeBoundingBox() override;
  // Own polygons first, then copies of the other's; the box is recomputed.
  void AppendPolygons(GR_SURFACE& other) override;
  void GenerateTexCoords(const float sPlane[4], const float tPlane[4]) override;
  // True when some polygon has normals.
  bool HasNormals() const override;

 protected:
  ~GR_SURFACE_MESH() override = default;

  std::vector<GR_POLYGON_GL> m_polygons;
};
