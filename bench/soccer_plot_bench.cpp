// One cursor move of a plot page with its repaint: 30 curves of 2,000 samples at 800 x 500 pixels.
#include <cmath>
#include <vector>

#include <benchmark/benchmark.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>

#include "soccerapp/plots/window/XYWaveCtrl.h"
#include "bench/wx_bench_main.h"

namespace {

constexpr int kCurves = 30;
constexpr int kSamples = 2000;
const wxSize kClient(800, 500);

// A plot page as the Advanced Graphs dialog fills it: time at 200 Hz, and
// smooth curves of different amplitudes, all shown.
void FillPage(CXYWaveCtrl& plot) {
  plot.SetSize(kCurves, kSamples, false);
  std::vector<double> x(kSamples);
  for (int j = 0; j < kSamples; ++j) x[j] = j * 0.005;
  plot.SetXData(x.data());
  std::vector<double> y(kSamples);
  for (int c = 0; c < kCurves; ++c) {
    for (int j = 0; j < kSamples; ++j) y[j] = (100.0 + 20.0 * c) * std::sin(0.01 * j * (1 + c % 5) + c);
    plot.SetCurveData(c, y.data(), "Curve " + std::to_string(c), true);
  }
}

void BM_PlotCursorMoveRepaint(benchmark::State& state) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "bench");
  auto* plot = new CXYWaveCtrl;
  plot->CreateControl(wxRect(wxPoint(0, 0), kClient), frame, 1054);
  FillPage(*plot);
  wxBitmap bitmap(kClient.x, kClient.y, 24);
  wxMemoryDC dc(bitmap);
  int frameIndex = 0;
  for (auto _ : state) {
    frameIndex = (frameIndex + 1) % kSamples;
    plot->SetCursorAtX(frameIndex * 0.005, false);
    plot->PaintTo(dc, kClient);
  }
  benchmark::DoNotOptimize(bitmap.GetHeight());
  dc.SelectObject(wxNullBitmap);
  frame->Destroy();
}
BENCHMARK(BM_PlotCursorMoveRepaint)->Unit(benchmark::kMillisecond);

// For comparison: a repaint after a change of the data (a curve shown), which
// draws the whole plot again.
void BM_PlotFullRepaint(benchmark::State& state) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "bench");
  auto* plot = new CXYWaveCtrl;
  plot->CreateControl(wxRect(wxPoint(0, 0), kClient), frame, 1054);
  FillPage(*plot);
  plot->SetCursorAtX(1.0, false);
  wxBitmap bitmap(kClient.x, kClient.y, 24);
  wxMemoryDC dc(bitmap);
  for (auto _ : state) {
    plot->GetData().ShowCurveByName("Curve 0", true);
    plot->PaintTo(dc, kClient);
  }
  benchmark::DoNotOptimize(bitmap.GetHeight());
  dc.SelectObject(wxNullBitmap);
  frame->Destroy();
}
BENCHMARK(BM_PlotFullRepaint)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return benchwx::RunBenchmarks(argc, argv); }
