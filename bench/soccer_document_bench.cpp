// The soccer kick document offscreen at 1280 x 720 on a 2,000-frame kick: opening to the first picture, play steps drawn.
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "appkit/core/PlaybackBuffer.h"
#include "appkit/core/PlaybackController.h"
#include "graphics/api/gr.h"
#include "graphics/api/grtraj.h"
#include "platform/testing/offscreen_gl.h"
#include "soccerapp/SoccerDocument.h"
#include "tools/kick_capture.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kFrames = 2000;
const std::string kProgramFolder = std::string(ORVEX_BINARY_DIR) + "/bin/";

// The 2,000-frame kick (the scripted kick stretched over them), written once.
const std::string& LongKick() {
  static const std::string path = [] {
    KICK_OPTIONS options;
    options.frames = kFrames;
    const std::string p = (std::filesystem::temp_directory_path() / "orvex_bench_kick.ksx").string();
    if (WriteKickCapture(BuildKickCapture(options), p.c_str()) != 0) std::abort();
    return p;
  }();
  return path;
}

OffscreenGlContext& Context() {
  static std::unique_ptr<OffscreenGlContext> gl = OffscreenGlContext::Create(kWidth, kHeight);
  if (!gl) std::abort();
  return *gl;
}

std::unique_ptr<SOCCER_DOCUMENT> OpenDocument() {
  SOCCER_DOCUMENT_HOOKS hooks;
  hooks.makeCurrent = [] { return Context().MakeCurrent() ? kContextReady : kContextNone; };
  auto doc = std::make_unique<SOCCER_DOCUMENT>(kProgramFolder, hooks);
  if (doc->BuildDocument(LongKick().c_str()) != 1) std::abort();
  return doc;
}

CAMERA* MakeCamera(SOCCER_DOCUMENT& doc) {
  Context().MakeCurrent();
  CAMERA* camera = GrCreateCamera(doc.GetScene(), 0, "");
  GrSetStandardView(doc.GetScene(), camera, 0);
  GrSetCameraProjection(camera, float(kWidth) / kHeight);
  return camera;
}

// The picture a view draws: the sky colour, the scene, the overlays up to
// the current frame.
void Draw(SOCCER_DOCUMENT& doc, CAMERA* camera) {
  glViewport(0, 0, kWidth, kHeight);
  glClearColor(0.1f, 0.61f, 0.91f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  GrDrawScene(doc.GetScene(), camera, float(kWidth) / kHeight);
  GrTrajDrawScene(doc.GetOverlayScene(), doc.GetPlayback()->GetCurrentFrame());
  glFinish();
}

// Opening a 2,000-frame kick (model, scene, overlays) and drawing its first frame.
void BM_OpenToFirstFrame(benchmark::State& state) {
  LongKick();
  for (auto _ : state) {
    std::unique_ptr<SOCCER_DOCUMENT> doc = OpenDocument();
    CAMERA* camera = MakeCamera(*doc);
    Draw(*doc, camera);
    state.PauseTiming();
    doc.reset();
    state.ResumeTiming();
  }
}
// Wall-clock time: Mesa draws on threads of its own.
BENCHMARK(BM_OpenToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// One play step drawn, with the lines and the centre of gravity shown.
void BM_PlayStepDrawn(benchmark::State& state) {
  std::unique_ptr<SOCCER_DOCUMENT> doc = OpenDocument();
  doc->ToggleLines(false);
  doc->ToggleCenterOfGravity(false);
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
