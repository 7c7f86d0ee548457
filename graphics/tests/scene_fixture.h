// Small scenes for the node, scene and camera tests: cubes, an offscreen view, pixel extents.
#pragma once

#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/fmat44.h"
#include "core/fvector3.h"
#include "graphics/camera_gl.h"
#include "graphics/gr_geometry_gl.h"
#include "graphics/gr_matrix_transform_gl.h"
#include "graphics/gr_mesh_gl.h"
#include "graphics/gr_polygon_gl.h"
#include "graphics/gr_representation.h"
#include "graphics/gr_surface_mesh_gl.h"
#include "graphics/scene_gl.h"
#include "platform/testing/offscreen_gl.h"

namespace scene_fixture {

// Fills mesh with an axis-aligned cube of half size h around the origin: 8
// vertices, 6 quads facing outwards with one normal per face, one surface
// with the material.
inline void FillCube(GR_MESH_GL* mesh, float h, GR_PROPERTY* material) {
  FVECTOR3 vertices[8];
  for (int i = 0; i < 8; ++i) vertices[i] = FVECTOR3(i & 1 ? h : -h, i & 2 ? h : -h, i & 4 ? h : -h);
  const FVECTOR3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  mesh->SetVertices(8, vertices);
  mesh->SetNormals(6, normals);
  const int faces[6][4] = {{1, 3, 7, 5}, {0, 4, 6, 2}, {2, 6, 7, 3}, {0, 1, 5, 4}, {4, 5, 7, 6}, {0, 2, 3, 1}};
  std::vector<GR_POLYGON_GL> polygons(6);
  for (int f = 0; f < 6; ++f) {
    const int normal[4] = {f, f, f, f};
    polygons[f].SetVertexIndices(4, faces[f], mesh->GetVertices(), 1);
    polygons[f].SetNormalIndices(4, normal, mesh->GetNormals(), 0);
  }
  auto* surface = new GR_SURFACE_MESH_GL(material);
  surface->SetPolygons(std::move(polygons));
  mesh->AddSurface(surface);
}

// A new cube mesh, unreferenced (the node that shows it takes one).
inline GR_MESH_GL* MakeCube(const char* name, float h, GR_PROPERTY* material) {
  auto* mesh = new GR_MESH_GL(name);
  FillCube(mesh, h, material);
  return mesh;
}

// A geometry node showing a new cube, placed by an FMAT44 the caller keeps
// alive (null: no transform), added to the scene's root and queued.
inline GR_GEOMETRY_GL* AddCube(SCENE& scene, const char* name, float h, const FMAT44* pose) {
  auto* node = new GR_GEOMETRY_GL(MakeCube(name, h, scene.GetMaterials()[0]), name);
  if (pose) node->SetTransform(new GR_MATRIX_TRANSFORM_GL(const_cast<FMAT44*>(pose)));
  scene.AddToRoot(node);
  scene.QueueNode(node);
  return node;
}

// The pose p' = p R + t with R turning by angle radians about (unit) axis.
inline FMAT44 Pose(float angle, FVECTOR3 axis, FVECTOR3 t) {
  FMAT44 m;
  // Rodrigues, the image of each unit axis as a rotation row.
  FVECTOR3 rows[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (FVECTOR3& r : rows) {
    const float c = std::cos(angle), s = std::sin(angle);
    r = r * c + axis.Cross(r) * s + axis * (axis.Dot(r) * (1 - c));
  }
  m.Set(rows[0].x, rows[0].y, rows[0].z, rows[1].x, rows[1].y, rows[1].z, rows[2].x, rows[2].y, rows[2].z, t.x,
        t.y, t.z);
  return m;
}

// Pixels that are not the black background, as a box of pixel indices
// (x from the left, y from the bottom); empty when none.
struct PIXEL_BOX {
  int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
  bool Empty() const { return maxX < 0; }
};

inline bool IsLit(const std::vector<std::uint8_t>& rgba, int width, int x, int y) {
  const std::uint8_t* p = &rgba[4 * (std::size_t(y) * width + x)];
  return p[0] > 0 || p[1] > 0 || p[2] > 0;
}

inline PIXEL_BOX LitBox(const OffscreenGlContext& gl) {
  const std::vector<std::uint8_t> rgba = gl.ReadPixels();
  PIXEL_BOX box;
  for (int y = 0; y < gl.Height(); ++y) {
    for (int x = 0; x < gl.Width(); ++x) {
      if (!IsLit(rgba, gl.Width(), x, y)) continue;
      box.minX = std::min(box.minX, x);
      box.maxX = std::max(box.maxX, x);
      box.minY = std::min(box.minY, y);
      box.maxY = std::max(box.maxY, y);
    }
  }
  return box;
}

// Clears to black with depth, viewport over the whole buffer.
inline void Clear(const OffscreenGlContext& gl) {
  glViewport(0, 0, gl.Width(), gl.Height());
  glClearColor(0, 0, 0, 0);
  glClearDepth(1.0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
}

// A camera in the scene, fitted to it through a standard view, as the flat
// API does; the scene's list holds the camera's only reference.
inline CAMERA_GL* AddFittedCamera(SCENE& scene, int view) {
  auto* camera = new CAMERA_GL("", scene.GetDefaultLight());
  scene.AddCamera(camera);
  camera->SetStandardView(view);
  scene.ComputeBoundingBox();
  const GR_BOX& box = scene.GetRepresentation()->GetBox();
  camera->SetSceneBox(box.GetMin(), box.GetMax());
  camera->FitView();
  return camera;
}

}  // namespace scene_fixture
