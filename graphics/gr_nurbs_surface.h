// GR_NURBS_SURFACE: a surface holding one tensor-product NURBS patch.
#pragma once

#include <vector>

#include "graphics/gr_surface.h"

// Control points: u count x v count points, v fastest, stride floats each:
// 3 (x, y, z) when the non-rational flag is non-zero, 4 (x, y, z, w,
// homogeneous as OpenGL evaluates them) when it is 0. Optional normals (3
// floats per control point) and texture coordinates (2 per control point)
// follow the same layout. Knot vectors must hold count + order values in
// their direction, non-decreasing; a patch that breaks this is refused at
// drawing (HasValidKnots) instead of reaching the tessellator.
//
// A NURBS surface has no polygons and its draw-mode operations draw nothing:
// it shows only through Apply (the object's display list, or an object
// applied with its compiled flag at 0).
class GR_NURBS_SURFACE : public GR_SURFACE {
 public:
  explicit GR_NURBS_SURFACE(GR_PROPERTY* frontMaterial) : GR_SURFACE(frontMaterial) {}

  // Copy count knots (a count below 1 leaves none).
  void SetUKnots(int count, const float* knots);
  void SetVKnots(int count, const float* knots);
  void SetOrders(int uOrder, int vOrder) {
    m_uOrder = uOrder;
    m_vOrder = vOrder;
  }
  // Frees the old points; when both counts are at least 1, stores the counts
  // and the flag and copies uCount x vCount x stride floats; then the box.
  // The normals and texture coordinates of an earlier grid are dropped when
  // the grid size changes.
  void SetControlPoints(int uCount, int vCount, int nonRational, const float* points);
  // One (s, t) pair per control point; nothing without pairs or points.
  void SetTexCoords(const float* pairs);
  // One normal (3 floats) per control point; null removes them.
  void SetNormals(const float* normals);

  // True when both orders are at least 1 and at most the control-point
  // count in their direction (and within what the tessellator accepts), each
  // knot count equals the control-point count plus the order, and each knot
  // vector is finite, non-decreasing and repeats no value more than order
  // times.
  bool HasValidKnots() const;

  int GetPolygonCount() const override { return 0; }
  GR_POLYGON* GetPolygon(int) override { return nullptr; }
  // Min and max over the control points' first three floats, from 1e15 and -1e15.
  GR_BOX ComputeBoundingBox() override;
  void DrawWireframe() override {}
  void DrawFlat() override {}
  void DrawSmooth() override {}
  void DrawTextured() override {}
  // Replaces the texture coordinates: per control point (x, y, z) its first
  // three floats, s = sPlane . (x, y, z, 1), t = tPlane . (x, y, z, 1).
  void GenerateTexCoords(const float sPlane[4], const float tPlane[4]) override;

  int GetUKnotCount() const { return int(m_uKnots.size()); }
  int GetVKnotCount() const { return int(m_vKnots.size()); }
  const float* GetUKnots() const { return m_uKnots.data(); }
  const float* GetVKnots() const { return m_vKnots.data(); }
  int GetUOrder() const { return m_uOrder; }
  int GetVOrder() const { return m_vOrder; }
  int GetUCount() const { return m_uCount; }
  int GetVCount() const { return m_vCount; }
  int GetStride() const { return m_stride; }
  int GetNonRational() const { return m_nonRational; }
  const float* GetControlPoints() const { return m_points.data(); }
  // Null when there are none.
  const float* GetTexCoords() const { return m_texCoords.empty() ? nullptr : m_texCoords.data(); }
  const float* GetNormals() const { return m_normals.empty() ? nullptr : m_normals.data(); }

 protected:
  ~GR_NURBS_SURFACE() override = default;

  int m_uOrder = 0;
  int m_vOrder = 0;
  int m_uCount = 0;
  int m_vCount = 0;
  std::vector<float> m_uKnots;
  std::vector<float> m_vKnots;
  std::vector<float> m_points;
  std::vector<float> m_normals;
  std::vector<float> m_texCoords;
  int m_nonRational = 0;
  int m_stride = 4;
};
