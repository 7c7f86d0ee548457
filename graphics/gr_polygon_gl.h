// GR_POLYGON_GL: the polygon drawn with OpenGL immediate-mode calls.
#pragma once

#include "graphics/gr_polygon.h"

// Drawing, with the vertices and normals read through the references:
//   DrawWireframe: GL_LINE_LOOP of the corners.
//   DrawSmooth (and DrawFlat, which differs only by the shading model set
//     around it): with one normal per corner, GL_TRIANGLES for a triangle and
//     GL_POLYGON otherwise, a normal before each vertex; with any other normal
//     count GL_POLYGON of the vertices only.
//   DrawTextured (and Apply): without texture coordinates as DrawSmooth;
//     else GL_POLYGON with each corner's texture coordinates, its normal when
//     there is one per corner, and its vertex.
//   DrawCorners: the face as GL_POLYGON under a pushed name 0 (OpenGL keeps
//     no name change inside a primitive, so corners are not told apart).
// Polygons with fewer than 3 corners draw nothing filled; a line loop of two.
class GR_POLYGON_GL : public GR_POLYGON {
 public:
  void Prepare(int, int) override {}
  void Apply() override { DrawTextured(); }
  void DrawWireframe() override;
  void DrawFlat() override { DrawSmooth(); }
  void DrawSmooth() override;
  void DrawTextured() override;
  void DrawCorners() override;
};
