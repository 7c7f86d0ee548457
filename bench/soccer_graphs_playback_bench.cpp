// Playback of a 2,000-frame kick at 1280 x 720 with the Advanced Graphs dialog open: each step drawn offscreen and the plot's cursor repainted on screen.
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <wx/app.h>
#include <wx/listbox.h>

#include "appkit/core/PlaybackBuffer.h"
#include "appkit/core/PlaybackController.h"
#include "graphics/api/gr.h"
#include "graphics/api/grtraj.h"
#include "platform/testing/offscreen_gl.h"
#include "soccerapp/plots/PlotCurves.h"
#include "soccerapp/SoccerDocument.h"
#include "soccerapp/plots/window/AdvancedGraphsDlg.h"
#include "soccerapp/plots/window/XYWaveCtrl.h"
#include "tools/kick_capture.h"
#include "bench/wx_bench_main.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kFrames = 2000;
const std::string kProgramFolder = std::string(ORVEX_BINARY_DIR) + "/bin/";

// The 2,000-frame kick, written once.
const std::string& LongKick() {
  static const std::string path = [] {
    KICK_OPTIONS options;
    options.frames = kFrames;
    const std::string p = (std::filesystem::temp_directory_path() / "orvex_bench_graphs_kick.ksx").string();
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

// The view's picture, as the document bench draws it.
void Draw(SOCCER_DOCUMENT& doc, CAMERA* camera) {
  Context().MakeCurrent();
  glViewport(0, 0, kWidth, kHeight);
  glClearColor(0.1f, 0.61f, 0.91f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  GrDrawScene(doc.GetScene(), camera, float(kWidth) / kHeight);
  GrTrajDrawScene(doc.GetOverlayScene(), doc.GetPlayback()->GetCurrentFrame());
  glFinish();
}

// One play step with the lines and the centre of gravity shown, the
// Advanced Graphs dialog open on its Velocity page with every offered curve
// shown: the document tells the dialog the frame (as the program's document
// does while the dialog shows), the scene is drawn and the events are let
// through, which repaints the plot.
void BM_PlayStepWithAdvancedGraphsOpen(benchmark::State& state) {
  CAdvancedGraphsDlg* graphs = nullptr;
  SOCCER_DOCUMENT_HOOKS hooks;
  hooks.makeCurrent = [] { return Context().MakeCurrent() ? kContextReady : kContextNone; };
  const SOCCER_DOCUMENT* followed = nullptr;
  hooks.stateChanged = [&graphs, &followed](unsigned changed) {
    if ((changed & kSoccerFrameChanged) && graphs != nullptr && graphs->IsShown()) {
      graphs->SetCursorFrame(followed->GetState().currentFrame);
    }
  };
  auto doc = std::make_unique<SOCCER_DOCUMENT>(kProgramFolder, hooks);
  followed = doc.get();
  if (doc->BuildDocument(LongKick().c_str()) != 1) std::abort();
  doc->ToggleLines(false);
  doc->ToggleCenterOfGravity(false);

  graphs = new CAdvancedGraphsDlg(doc->GetBodyModel());
  if (!graphs->Create()) std::abort();
  graphs->ShowKind(kPlotVelocity, true);
  CPlotPropPage* page = graphs->GetPage(kPlotVelocity);
  wxListBox* offered = page->GetSelectableList();
  const int shown = std::min(int(offered->GetCount()), CPlotPropPage::kMaxShown);
  for (int i = 0; i < shown; ++i) offered->SetSelection(i);
  page->AddSelected();
  int paints = 0;
  page->GetPlot()->Bind(wxEVT_PAINT, [&paints](wxPaintEvent& e) {
    ++paints;
    e.Skip();
  });
  for (int i = 0; i < 20; ++i) wxTheApp->Yield(true);

  Context().MakeCurrent();
  CAMERA* camera = GrCreateCamera(doc->GetScene(), 0, "");
  GrSetStandardView(doc->GetScene(), camera, 0);
  GrSetCameraProjection(camera, float(kWidth) / kHeight);
  Draw(*doc, camera);
  paints = 0;
  for (auto _ : state) {
    PlayStep(kPlayForward, *doc->GetPlayback());
    doc->SetCurrentFrame(doc->GetPlayback()->GetCurrentFrame());
    Draw(*doc, camera);
    page->GetPlot()->Update();
    wxTheApp->Yield(true);
  }
  state.counters["steps_per_s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["curves"] = double(page->GetPlot()->GetData().GetVisibleCount());
  state.counters["paints_per_step"] = state.iterations() > 0 ? double(paints) / double(state.iterations()) : 0.0;
  graphs->Destroy();
  wxTheApp->Yield(true);
  doc.reset();
}
BENCHMARK(BM_PlayStepWithAdvancedGraphsOpen)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return benchwx::RunBenchmarks(argc, argv); }
