// Filtering and gap filling of marker trajectories.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "core/gap_trajectory3d.h"
#include "core/num.h"

namespace {

// A smooth signal with a little deterministic jitter, in millimetres.
double Signal(int marker, int axis, int frame) {
  const double t = frame / 240.0;
  const double jitter = std::sin(frame * 12.9898 + marker * 78.233 + axis) * 0.5;
  return 500.0 * std::sin(2 * std::numbers::pi * (0.5 + 0.03 * marker) * t + axis) + 100.0 * axis + jitter;
}

// One 10,000-sample curve, forward and backward with cubic end conditions and
// end blending (240 Hz, 6 Hz cut-off).
void BM_FilterCurve10000(benchmark::State& state) {
  const int n = 10000;
  std::vector<double> input(n);
  for (int i = 0; i < n; ++i) input[i] = Signal(0, 0, i);
  std::vector<double> values(n);
  for (auto _ : state) {
    state.PauseTiming();
    values = input;
    state.ResumeTiming();
    NumButterworthLowPass(values.data(), n, 1.0 / 240, 6.0);
    benchmark::DoNotOptimize(values.data());
  }
}
BENCHMARK(BM_FilterCurve10000)->Unit(benchmark::kMicrosecond);

// A 60-marker, 2,000-frame capture (240 Hz): each marker misses a few runs of
// frames; every trajectory is flagged, gap-filled with the cubic spline and
// filtered as the reconstruction does (6 Hz, 20 and 5 samples of padding).
void BM_GapFillAndFilterCapture(benchmark::State& state) {
  const int markers = 60, frames = 2000;
  std::vector<std::vector<double>> captured(markers, std::vector<double>(3 * frames));
  for (int m = 0; m < markers; ++m)
    for (int f = 0; f < frames; ++f) {
      const bool seen = !((f + 37 * m) % 400 < 12 || (f > 1500 + m && f < 1530 + m));
      for (int a = 0; a < 3; ++a) captured[m][3 * f + a] = seen ? Signal(m, a, f) : 1e10;
    }
  std::vector<std::unique_ptr<GAP_TRAJECTORY3D>> trajectories;
  for (auto _ : state) {
    state.PauseTiming();
    trajectories.clear();
    for (int m = 0; m < markers; ++m) {
      auto traj = std::make_unique<GAP_TRAJECTORY3D>(LABEL("marker", m), frames);
      for (int f = 0; f < frames; ++f) traj->SetPoint(&captured[m][3 * f], f);
      trajectories.push_back(std::move(traj));
    }
    state.ResumeTiming();
    for (auto& traj : trajectories) {
      traj->FlagMissingFrames();
      traj->FillGaps(false);
      traj->Filter(1.0 / 240, 6.0, 20, 5);
    }
    benchmark::DoNotOptimize(trajectories.back()->GetXCurve()->GetData());
  }
}
BENCHMARK(BM_GapFillAndFilterCapture)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
