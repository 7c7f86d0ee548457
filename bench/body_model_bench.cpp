// Loading, reconstructing and analysing a golf capture with the body model,
// and filling the playback buffer with every segment pose afterwards.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <exception>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "appkit/core/PlaybackBuffer.h"
#include "bodymodel/animated_model.h"
#include "bodymodel/tests/human_model_fixture.h"
#include "golfmodels/golfer_factory.h"
#include "golfmodels/golfer_slots.h"
#include "platform/memory_policy.h"
#include "tools/swing_capture.h"

namespace {

// A scripted swing of the marker set (11 standard club, 64 custom club, 41
// forearm markers) written once per marker set and frame count; the file is
// removed when the program ends. Every capture lasts about 2 s (the swing
// script places the swing within the capture's duration): the frame count
// sets the rate.
class SwingFiles {
 public:
  ~SwingFiles() {
    for (const auto& entry : m_paths) std::remove(entry.second.c_str());
  }
  // Empty when the capture cannot be written.
  const std::string& Path(int markerModel, int frames) {
    const auto key = std::make_pair(markerModel, frames);
    auto found = m_paths.find(key);
    if (found != m_paths.end()) return found->second;
    std::string path = "body_model_bench_" + std::to_string(markerModel) + "_" +
                       std::to_string(frames) + ".ovx";
    SWING_OPTIONS options;
    options.modelId = markerModel;
    options.frames = frames;
    options.rate = frames / 2;
    try {
      if (WriteSwingCapture(BuildSwingCapture(options), path.c_str()) != 0) path.clear();
    } catch (const std::exception&) {
      path.clear();
    }
    return m_paths.emplace(key, path).first->second;
  }

 private:
  std::map<std::pair<int, int>, std::string> m_paths;
};

SwingFiles& Files() {
  static SwingFiles files;
  return files;
}

// Opened, reconstructed and analysed at resolution 1; null on failure.
std::unique_ptr<ANIMATED_MODEL> OpenModel(int markerModel, const std::string& path) {
  std::unique_ptr<ANIMATED_MODEL> model(CreateGolferModel(markerModel));
  if (!model || !model->InitFromFile(path.c_str(), nullptr, 1) || !model->Reconstruct() ||
      !model->Analyse())
    return nullptr;
  return model;
}

// Minor page faults of the process so far: pages the kernel mapped afresh.
long MinorFaults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt;
}

// Frames as the complexity parameter, the time per frame and the fresh pages
// an iteration touched (faultsBefore: MinorFaults() before the loop) as
// counters. Memory that the allocator handed back to the kernel and takes
// again costs a page fault a page: where that happens the per-frame time
// rises with the capture's length.
void ReportFrames(benchmark::State& state, int frames, long faultsBefore) {
  state.SetComplexityN(frames);
  state.counters["per_frame"] = benchmark::Counter(
      double(frames), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["faults"] =
      benchmark::Counter(double(MinorFaults() - faultsBefore), benchmark::Counter::kAvgIterations);
}

// A "Name: value kB" line of /proc/self/status in KiB, 0 when absent:
// VmRSS is what the process holds now, VmHWM the most it has held since it
// started its program (ru_maxrss would also count what the spawned process
// held of its parent's memory before the exec).
long StatusKiB(const std::string& name) {
  std::ifstream status("/proc/self/status");
  const std::string key = name + ":";
  for (std::string line; std::getline(status, line);)
    if (line.compare(0, key.size(), key) == 0) return std::atol(line.c_str() + key.size());
  return 0;
}

// Run as "body_model_bench --peak-of-open MODEL PATH": opens the capture up to
// its playback buffer once and prints the peak resident memory that added,
// in KiB; exit status 1 when the open failed.
constexpr const char* kPeakOption = "--peak-of-open";

int PrintPeakOfOpen(int markerModel, const char* path) {
  const long before = StatusKiB("VmRSS");
  std::unique_ptr<ANIMATED_MODEL> model = OpenModel(markerModel, path);
  CPlaybackBuffer buffer(kGolferSlotSegments);
  if (!model || !buffer.Build(model.get())) return 1;
  std::printf("%ld\n", StatusKiB("VmHWM") - before);
  return 0;
}

// Peak memory in MiB that opening a capture up to its playback buffer adds
// to a fresh process (this program run again with kPeakOption); -1 when that
// failed.
double PeakOpenMiB(int markerModel, const std::string& path) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return -1.0;
  // posix_spawn rather than fork: a forked copy would leave every page of
  // this process to be faulted in again when the timed runs write it.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
  const std::string model = std::to_string(markerModel);
  char* const args[] = {const_cast<char*>("body_model_bench"), const_cast<char*>(kPeakOption),
                        const_cast<char*>(model.c_str()), const_cast<char*>(path.c_str()),
                        nullptr};
  pid_t child = -1;
  const int spawned = posix_spawn(&child, "/proc/self/exe", &actions, nullptr, args, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    return -1.0;
  }
  close(pipeEnds[1]);
  std::string text;
  char chunk[64];
  for (ssize_t n; (n = read(pipeEnds[0], chunk, sizeof chunk)) > 0;) text.append(chunk, size_t(n));
  close(pipeEnds[0]);
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return -1.0;
  try {
    return std::stod(text) / 1024.0;
  } catch (const std::exception&) {
    return -1.0;
  }
}

// Takes mib MiB from the heap in blocks below the allocator's mapping
// threshold, writes every page and gives them back: with the programs' heap
// settings the pages stay with the process, as after an earlier open.
void WarmHeap(double mib) {
  constexpr size_t kBlock = size_t(8) << 20;
  std::vector<std::unique_ptr<char[]>> blocks;
  for (double taken = 0.0; taken < mib; taken += double(kBlock >> 20)) {
    blocks.emplace_back(new char[kBlock]);
    std::memset(blocks.back().get(), 1, kBlock);
    benchmark::DoNotOptimize(blocks.back().get());
  }
}

// Opens, reconstructs and analyses the capture once without OpenModel, so
// that a callgrind run collecting OpenModel and CPlaybackBuffer::Build*
// counts the timed open alone.
void RunModelOnce(int markerModel, const std::string& path) {
  std::unique_ptr<ANIMATED_MODEL> model(CreateGolferModel(markerModel));
  if (model && model->InitFromFile(path.c_str(), nullptr, 1) && model->Reconstruct())
    model->Analyse();
}

// The playback buffer's fill of an analysed model: the golfer's 29 segment
// poses a frame.
void BM_PoseFill(benchmark::State& state, int markerModel) {
  const int frames = int(state.range(0));
  const std::string& path = Files().Path(markerModel, frames);
  std::unique_ptr<ANIMATED_MODEL> model = path.empty() ? nullptr : OpenModel(markerModel, path);
  if (!model) {
    state.SkipWithError("model failed");
    return;
  }
  const long faults = MinorFaults();
  for (auto _ : state) {
    CPlaybackBuffer buffer(kGolferSlotSegments);
    if (!buffer.Build(model.get())) {
      state.SkipWithError("pose missing");
      break;
    }
    benchmark::DoNotOptimize(buffer.GetMatrix(0, 0));
  }
  ReportFrames(state, frames, faults);
}

// Opening, reconstructing and analysing a capture; with fill, also what a
// document does before it shows the capture: the playback buffer's fill, and
// then the peak memory of one such open (counter peak_MiB, measured apart
// from the timed runs, in a process of its own). Argument: frames.
void BM_Open(benchmark::State& state, int markerModel, bool fill) {
  const int frames = int(state.range(0));
  const std::string& path = Files().Path(markerModel, frames);
  if (path.empty()) {
    state.SkipWithError("capture not written");
    return;
  }
  // A program that has opened a capture of this length before: its code
  // and data pages are in place, and the heap holds twice the memory one
  // open takes (its blocks need not fit the holes the warming leaves).
  RunModelOnce(markerModel, path);
  const double peak = PeakOpenMiB(markerModel, path);
  if (peak > 0.0) WarmHeap(2.0 * peak);
  const long faults = MinorFaults();
  for (auto _ : state) {
    std::unique_ptr<ANIMATED_MODEL> model = OpenModel(markerModel, path);
    CPlaybackBuffer buffer(kGolferSlotSegments);
    if (!model || (fill && !buffer.Build(model.get()))) {
      state.SkipWithError("model failed");
      break;
    }
    benchmark::DoNotOptimize(model.get());
  }
  ReportFrames(state, frames, faults);
  if (fill) state.counters["peak_MiB"] = peak;
}
void BM_OpenReconstructAnalyse(benchmark::State& state, int markerModel) {
  BM_Open(state, markerModel, false);
}
void BM_OpenToPlayback(benchmark::State& state, int markerModel) {
  BM_Open(state, markerModel, true);
}

// One complexity fit per marker set.
#define ORVEX_SWING_BENCHMARK(function, model)                                          \
  BENCHMARK_CAPTURE(function, golfer##model, model)                                    \
      ->Arg(500)                                                                       \
      ->Arg(1000)                                                                      \
      ->Arg(2000)                                                                      \
      ->Arg(4000)                                                                      \
      ->Arg(8000)                                                                      \
      ->Complexity(benchmark::oN)                                                      \
      ->Unit(benchmark::kMillisecond)

ORVEX_SWING_BENCHMARK(BM_OpenReconstructAnalyse, 11);
ORVEX_SWING_BENCHMARK(BM_OpenReconstructAnalyse, 64);
ORVEX_SWING_BENCHMARK(BM_OpenReconstructAnalyse, 41);
ORVEX_SWING_BENCHMARK(BM_PoseFill, 11);
ORVEX_SWING_BENCHMARK(BM_PoseFill, 64);
ORVEX_SWING_BENCHMARK(BM_PoseFill, 41);
ORVEX_SWING_BENCHMARK(BM_OpenToPlayback, 11);
ORVEX_SWING_BENCHMARK(BM_OpenToPlayback, 64);
ORVEX_SWING_BENCHMARK(BM_OpenToPlayback, 41);

// The synthetic rigid capture of the body-model base (model 11, 200 Hz),
// opened, reconstructed and analysed by the base without the golf operations.
void BM_LoadReconstructAnalyse(benchmark::State& state) {
  const int frames = int(state.range(0));
  RIGID_MOTION motion;
  auto capture = MakeRigidCapture(motion, frames, 200);
  const std::string path = "body_model_bench_" + std::to_string(frames) + ".cap";
  if (!capture || capture->SaveAs(path.c_str()) != 0) {
    state.SkipWithError("capture not written");
    return;
  }
  const long faults = MinorFaults();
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
  ReportFrames(state, frames, faults);
  std::remove(path.c_str());
}
BENCHMARK(BM_LoadReconstructAnalyse)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Arg(8000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == kPeakOption)
    return PrintPeakOfOpen(std::atoi(argv[2]), argv[3]);
  // The heap settings of the programs, which open one capture after another.
  KeepFreedMemory();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
