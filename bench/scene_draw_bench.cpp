// Drawing a compiled scene offscreen: 40 nodes, 100,000 triangles, 1280 x 720.
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>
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

namespace {

// Measures how fast a scene of many small meshes is redrawn offscreen. A rig acquires the GL
// context, fills the scene with separately built spheres, fits a camera to their common box and
// draws one untimed frame. The benchmark then repeats that same frame draw in its timed loop, so
// setup cost stays out of the result. Everything needs the context made current first.
constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kNodes = 40;
// 25 stacks x 50 slices x 2 = 2,500 triangles a node.
constexpr int kStacks = 25;
constexpr int kSlices = 50;

// A unit UV sphere of triangles with one smooth normal per vertex.
GR_MESH_GL* MakeSphere(GR_PROPERTY* material) {
  auto* mesh = new GR_MESH_GL("sphere");
  std::vector<FVECTOR3> vertices;
  for (int i = 0; i <= kStacks; ++i) {
    const double phi = std::numbers::pi * i / kStacks;
    // Runs to kSlices inclusive, so the seam column is stored twice and a row holds 51 vertices,
    // 26 x 51 = 1,326 in all.
    for (int j = 0; j <= kSlices; ++j) {
      const double theta = 2 * std::numbers::pi * j / kSlices;
      vertices.emplace_back(float(std::sin(phi) * std::cos(theta)), float(std::sin(phi) * std::sin(theta)),
                            float(std::cos(phi)));
    }
  }
  mesh->SetVertices(int(vertices.size()), vertices.data());
  // On a unit sphere centred at the origin each position is also its outward unit normal, so one
  // array serves both.
  mesh->SetNormals(int(vertices.size()), vertices.data());
  std::vector<GR_POLYGON_GL> triangles;
  triangles.reserve(2 * kStacks * kSlices);
  auto add = [&](int a, int b, int c) {
    const int corners[3] = {a, b, c};
    GR_POLYGON_GL& t = triangles.emplace_back();
    t.SetVertexIndices(3, corners, mesh->GetVertices(), 1);
    t.SetNormalIndices(3, corners, mesh->GetNormals(), 0);
  };
  for (int i = 0; i < kStacks; ++i) {
    for (int j = 0; j < kSlices; ++j) {
      // With i = 1, j = 2: a = 53, b = 54, c = 104, d = 105, giving (53, 104, 54) and (54, 104,
      // 105), both counter-clockwise seen from outside.
      const int a = i * (kSlices + 1) + j, b = a + 1, c = a + kSlices + 1, d = c + 1;
      add(a, c, b);
      add(b, c, d);
    }
  }
  auto* surface = new GR_SURFACE_MESH_GL(material);
  surface->SetPolygons(std::move(triangles));
  mesh->AddSurface(surface);
  return mesh;
}

// One view on a scene of 40 spheres in an 8 x 5 grid, each with its own
// pose, compiled before timing starts.
struct SCENE_RIG {
  // Declared first and so destroyed last, after the scene.
  std::unique_ptr<OffscreenGlContext> gl;
  std::unique_ptr<SCENE_GL> scene;
  std::vector<FMAT44> poses;
  CAMERA_GL* camera = nullptr;

  bool Build() {
    gl = OffscreenGlContext::Create(kWidth, kHeight);
    if (!gl || !gl->MakeCurrent()) return false;
    scene = std::make_unique<SCENE_GL>();
    scene->SetMode(GR_REPRESENTATION::kModeSmooth);
    // Sized once before the loop, because growing the vector later would move the matrices whose
    // addresses the transforms receive.
    poses.resize(kNodes);
    for (int n = 0; n < kNodes; ++n) {
      poses[n].RotateZ(0.1f * float(n));
      // Node 13 is column 5, row 1, so its offset is (3.75, -2.5).
      poses[n].Translate(2.5f * float(n % 8) - 8.75f, 2.5f * float(n / 8) - 5.0f, 0.0f);
      auto* node = new GR_GEOMETRY_GL(MakeSphere(scene->GetMaterials()[0]), "");
      node->SetTransform(new GR_MATRIX_TRANSFORM_GL(&poses[n]));
      scene->AddToRoot(node);
      scene->QueueNode(node);
    }
    camera = new CAMERA_GL("", scene->GetDefaultLight());
    scene->AddCamera(camera);
    camera->SetStandardView(2);
    // Must follow the loop so the box covers all nodes; FitView then relies on that box.
    scene->ComputeBoundingBox();
    const GR_BOX& box = scene->GetRepresentation()->GetBox();
    camera->SetSceneBox(box.GetMin(), box.GetMax());
    camera->FitView();
    glViewport(0, 0, kWidth, kHeight);
    glEnable(GL_DEPTH_TEST);
    DrawFrame();  // builds every display list
    return true;
  }

  void DrawFrame() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    camera->SetProjection(float(kWidth) / kHeight);
    scene->Draw();
    // Waits until the GL commands have completed, so an iteration includes the rendering itself.
    glFinish();
  }
};

void BM_DrawSceneFrame(benchmark::State& state) {
  SCENE_RIG rig;
  if (!rig.Build()) {
    state.SkipWithError("no offscreen OpenGL context");
    return;
  }
  for (auto _ : state) rig.DrawFrame();
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["triangles"] = double(kNodes * kStacks * kSlices * 2);
}
BENCHMARK(BM_DrawSceneFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
