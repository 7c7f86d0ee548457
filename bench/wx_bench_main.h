// The start and end of a benchmark program that measures windows: wxWidgets up on the display (Xvfb where there is none), the benchmarks asked for on the command line, and wxWidgets down again.
#pragma once

#include <cstdio>
#include <functional>

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/init.h>

namespace benchwx {

// An application with nothing of its own: each benchmark makes its windows.
class BenchApp : public wxApp {
 public:
  bool OnInit() override { return true; }
};

// Runs the benchmarks with wxWidgets started: before runs first (windows
// every benchmark shares), after once they are done (while wxWidgets still
// runs). 1 when wxWidgets cannot start (no display).
inline int RunBenchmarks(int argc, char** argv, const std::function<void()>& before = {},
                         const std::function<void()>& after = {}) {
  benchmark::Initialize(&argc, argv);
  wxApp::SetInstance(new BenchApp);
  if (!wxEntryStart(argc, argv)) {
    std::fputs("cannot start wxWidgets: no display? (run under Xvfb)\n", stderr);
    return 1;
  }
  wxTheApp->CallOnInit();
  if (before) before();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (after) after();
  wxEntryCleanup();
  return 0;
}

}  // namespace benchwx
