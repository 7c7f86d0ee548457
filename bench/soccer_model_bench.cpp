// Opening, reconstructing and analysing a generated soccer kick, and finding its key frame.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "bench/frame_counts.h"
#include "platform/memory_policy.h"
#include "soccermodels/soccer_models.h"
#include "tools/kick_capture.h"

namespace {

// A right-footed kick of marker set 32 at 200 Hz with state.range(0) frames
// (the same script stretched over the frames), written to a file before the
// timed loop; each iteration opens it in the soccer model, reconstructs,
// analyses at resolution 1 and finds the key frame. The heap runs with the
// programs' settings (KeepFreedMemory), as the soccer program will.
void BM_SoccerKick(benchmark::State& state) {
  const int frames = int(state.range(0));
  KICK_OPTIONS options;
  options.frames = frames;
  const std::string path = "soccer_model_bench_" + std::to_string(frames) + ".ksx";
  try {
    if (WriteKickCapture(BuildKickCapture(options), path.c_str()) != 0) {
      state.SkipWithError("capture not written");
      return;
    }
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return;
  }
  for (auto _ : state) {
    std::unique_ptr<ANIMATED_MODEL> model(CreateSoccerModel());
    const bool ok = model->InitFromFile(path.c_str(), nullptr, 1) && model->Reconstruct() &&
                    model->Analyse() && model->DetectKeyFrames();
    if (!ok) {
      state.SkipWithError("model failed");
      break;
    }
    int key = 0;
    model->GetKeyFrame(&key);
    benchmark::DoNotOptimize(key);
  }
  state.SetComplexityN(frames);
  std::remove(path.c_str());
}
BENCHMARK(BM_SoccerKick)->Apply(FrameCounts);

}  // namespace

int main(int argc, char** argv) {
  // The heap settings of the programs, which open one capture after another.
  KeepFreedMemory();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
