// The golf document offscreen at 1280 x 720 on a 2,000-frame swing: opening to the first picture, play steps drawn.
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "appkit/core/PlaybackBuffer.h"
#include "appkit/core/PlaybackController.h"
#include "bodymodel/animated_model.h"
#include "core/fvector3.h"
#include "core/str.h"
#include "golfapp/SwingDocument.h"
#include "graphics/api/gr.h"
#include "graphics/gr_geometry_gl.h"
#include "platform/testing/offscreen_gl.h"
#include "tools/swing_capture.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kFrames = 2000;
const std::string kProgramFolder = std::string(ORVEX_BINARY_DIR) + "/bin/";

// The 2,000-frame capture, written once.
const std::string& LongSwing() {
  static const std::string path = [] {
    SWING_OPTIONS options;
    options.frames = kFrames;
    options.rate = 1000;
    const std::string p = (std::filesystem::temp_directory_path() / "orvex_bench_swing.ovx").string();
    if (WriteSwingCapture(BuildSwingCapture(options), p.c_str()) != 0) std::abort();
    return p;
  }();
  return path;
}

OffscreenGlContext& Context() {
  static std::unique_ptr<OffscreenGlContext> gl = OffscreenGlContext::Create(kWidth, kHeight);
  if (!gl) std::abort();
  return *gl;
}

std::unique_ptr<SWING_DOCUMENT> OpenDocument() {
  SWING_DOCUMENT_HOOKS hooks;
  hooks.makeCurrent = [] { return Context().MakeCurrent() ? kContextReady : kContextNone; };
  auto doc = std::make_unique<SWING_DOCUMENT>(kProgramFolder, hooks);
  if (doc->Open(LongSwing().c_str()) != 1) std::abort();
  return doc;
}

CAMERA* MakeCamera(SWING_DOCUMENT& doc) {
  CAMERA* camera = GrCreateCamera(doc.GetScene(), 2, "");
  GrSetStandardView(doc.GetScene(), camera, 2);
  GrSetCameraProjection(camera, float(kWidth) / kHeight);
  return camera;
}

void Draw(SWING_DOCUMENT& doc, CAMERA* camera) {
  glViewport(0, 0, kWidth, kHeight);
  glClearColor(0.302f, 0.49f, 0.31f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  GrDrawScene(doc.GetScene(), camera, float(kWidth) / kHeight);
  glFinish();
}

// The course as the document builds it: a box five golfer heights wide
// around the golfer, its faces textured with the "course1" pictures, named
// "golfImage", drawn as a wireframe grid straight from its surfaces.
void AddCourse(SWING_DOCUMENT& doc) {
  double origin[3] = {}, head[3] = {};
  doc.GetBodyModel()->GetPointPosition(1, 24, origin);
  doc.GetBodyModel()->GetPointPosition(1, 20, head);
  const float s = float(head[1] - origin[1]) * 5.0f;
  const FVECTOR3 corner(-5 * s, float(origin[1]), -5 * s), a(0, 0, 10 * s), b(10 * s, 0, 0), c(0, 2 * s, 0);
  const int counts[12] = {50, 50, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  const int repeats[12] = {500, 500, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  const char* faces[6] = {"down", "top", "left", "right", "front", "back"};
  STRING textures[6], materials[6];
  const float base[4] = {0.05f, 0.2f, 0.05f, 1}, side[4] = {0.05f, 0.1f, 0.05f, 1}, black[4] = {0, 0, 0, 1};
  GrCreateMaterial(doc.GetScene(), base, base, black, "baseProperty");
  GrCreateMaterial(doc.GetScene(), side, side, black, "sideProperty");
  for (int i = 0; i < 6; ++i) {
    textures[i] = (kProgramFolder + "../Texturas/course1_" + faces[i] + ".bmp").c_str();
    materials[i] = i == 0 ? "baseProperty" : "sideProperty";
  }
  GR_GEOMETRY_GL* box = GrCreateTexturedCube(doc.GetScene(), &corner, &a, &b, &c, counts, repeats, textures, materials);
  if (box == nullptr) std::abort();
  GrSetNodeName(doc.GetScene(), box, "golfImage");
  GrSetNodeRenderMode(doc.GetScene(), box, 3);
  GrSetObjectCompiled(doc.GetScene(), box, 0);
}

// Opening a 2,000-frame capture and drawing its first frame.
void BM_OpenToFirstFrame(benchmark::State& state) {
  LongSwing();
  for (auto _ : state) {
    std::unique_ptr<SWING_DOCUMENT> doc = OpenDocument();
    CAMERA* camera = MakeCamera(*doc);
    Draw(*doc, camera);
    state.PauseTiming();
    doc.reset();
    state.ResumeTiming();
  }
}
// Wall-clock time: Mesa draws on threads of its own, which the CPU time of
// this thread leaves out.
BENCHMARK(BM_OpenToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// One play step drawn: the cursor moves, the figure and the course are drawn.
void BM_PlayStepDrawn(benchmark::State& state) {
  std::unique_ptr<SWING_DOCUMENT> doc = OpenDocument();
  Context().MakeCurrent();
  AddCourse(*doc);
  CAMERA* camera = MakeCamera(*doc);
  Draw(*doc, camera);
  for (auto _ : state) {
    PlayStep(kPlayForward, *doc->GetPlayback());
    Draw(*doc, camera);
  }
  state.counters["steps_per_s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlayStepDrawn)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
