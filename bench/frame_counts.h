// The capture lengths the body-model benchmarks run over: 500 to 4000 frames,
// timed in milliseconds, with the cost fitted as linear in the frame count.
#pragma once

#include <benchmark/benchmark.h>

inline void FrameCounts(benchmark::internal::Benchmark* b) {
  b->Arg(500)->Arg(1000)->Arg(2000)->Arg(4000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
}
