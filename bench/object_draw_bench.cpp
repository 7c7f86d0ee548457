// One mesh of 100,000 triangles: drawn from its display list offscreen at 1280 x 720, and its smooth normals.
#include <GL/gl.h>
#include <GL/glu.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

#include "core/fvector3.h"
#include "graphics/gr_mesh_gl.h"
#include "graphics/gr_polygon_gl.h"
#include "graphics/gr_property_gl.h"
#include "graphics/gr_ptr.h"
#include "graphics/gr_surface_mesh_gl.h"
#include "platform/testing/offscreen_gl.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
// 250 stacks x 200 slices x 2 = 100,000 triangles.
constexpr int kStacks = 250;
constexpr int kSlices = 200;

// A unit sphere of triangles over a (stacks + 1) x slices vertex grid (the
// poles repeated per slice, so every stack gives 2 x slices triangles), one
// surface, no normals yet.
GR_PTR<GR_MESH_GL> MakeSphere(GR_PROPERTY* material) {
  GR_PTR<GR_MESH_GL> mesh(new GR_MESH_GL("sphere"));
  std::vector<FVECTOR3> vertices;
  for (int i = 0; i <= kStacks; ++i) {
    const double theta = std::numbers::pi * i / kStacks;
    for (int j = 0; j < kSlices; ++j) {
      const double phi = 2 * std::numbers::pi * j / kSlices;
      vertices.emplace_back(float(std::sin(theta) * std::cos(phi)), float(std::cos(theta)),
                            float(std::sin(theta) * std::sin(phi)));
    }
  }
  mesh->SetVertices(int(vertices.size()), vertices.data());
  std::vector<GR_POLYGON_GL> polygons;
  polygons.reserve(2 * kStacks * kSlices);
  auto at = [](int i, int j) { return i * kSlices + j % kSlices; };
  for (int i = 0; i < kStacks; ++i) {
    for (int j = 0; j < kSlices; ++j) {
      const int a[3] = {at(i, j), at(i, j + 1), at(i + 1, j + 1)};
      const int b[3] = {at(i, j), at(i + 1, j + 1), at(i + 1, j)};
      for (const int* corners : {a, b}) {
        polygons.emplace_back();
        polygons.back().SetVertexIndices(3, corners, mesh->GetVertices(), 1);
      }
    }
  }
  auto* surface = new GR_SURFACE_MESH_GL(material);
  surface->SetPolygons(std::move(polygons));
  mesh->AddSurface(surface);
  return mesh;
}

// Clear, draw the sphere from its display list in smooth shading with one
// light, finish; frames per second reported.
void BM_DrawMeshFromList(benchmark::State& state) {
  auto gl = OffscreenGlContext::Create(kWidth, kHeight);
  if (!gl) {
    state.SkipWithError("no offscreen OpenGL context");
    return;
  }
  GR_PROPERTY_GL material("Skin");
  material.SetDiffuse(0.9f, 0.7f, 0.6f, 1.0f);
  material.Compile();
  GR_PTR<GR_MESH_GL> sphere = MakeSphere(&material);
  sphere->ComputeNormals();
  glViewport(0, 0, kWidth, kHeight);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(40.0, double(kWidth) / kHeight, 0.5, 20.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  gluLookAt(0, 0.5, 3.2, 0, 0, 0, 0, 1, 0);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  glShadeModel(GL_SMOOTH);
  sphere->CompileInMode(5);
  for (auto _ : state) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    sphere->Draw(5);
    glFinish();
  }
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["triangles"] = 2.0 * kStacks * kSlices;
}
BENCHMARK(BM_DrawMeshFromList)->Unit(benchmark::kMillisecond)->UseRealTime();

// Smooth normals of the same sphere with the 60-degree crease angle.
void BM_ComputeNormals(benchmark::State& state) {
  GR_PTR<GR_MESH_GL> sphere = MakeSphere(nullptr);
  for (auto _ : state) {
    sphere->ComputeNormals();
    benchmark::DoNotOptimize(sphere->GetNormals());
  }
  state.counters["triangles"] = 2.0 * kStacks * kSlices;
}
BENCHMARK(BM_ComputeNormals)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
