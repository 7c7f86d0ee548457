// Loading, reconstructing and analysing a golf capture with the body model.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "bench/frame_counts.h"
#include "bodymodel/tests/human_model_fixture.h"

namespace {

// A 20-marker golf capture (model 11, 200 Hz) of state.range(0) frames, the
// golfer turning about the vertical while drifting, written to a file before
// the timed loop; each iteration opens it, reconstructs and analyses at
// resolution 1.
void BM_LoadReconstructAnalyse(benchmark::State& state) {
  const int frames = int(state.range(0));
  RIGID_MOTION motion;
  auto capture = MakeRigidCapture(motion, frames, 200);
  const std::string path = "body_model_bench_" + std::to_string(frames) + ".cap";
  if (!capture || capture->SaveAs(path.c_str()) != 0) {
    state.SkipWithError("capture not written");
    return;
  }
  for (auto _ : state) {
    TEST_HUMAN_MODEL model;
    const bool ok = model.InitFromFile(path.c_str(), nullptr, 1) && model.Reconstruct() &&
                    model.Analyse();
    if (!ok) {
      state.SkipWithError("model failed");
      break;
    }
    benchmark::DoNotOptimize(model.GetState());
  }
  state.SetComplexityN(frames);
  std::remove(path.c_str());
}
BENCHMARK(BM_LoadReconstructAnalyse)->Apply(FrameCounts);

}  // namespace

BENCHMARK_MAIN();
