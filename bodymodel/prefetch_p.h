// Cache hints for the body model's frame loops over its large stores.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "core/double_pair.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Only hints: nothing is read. The compiler takes a function made of
// prefetches alone for one without effect and drops its calls; the signal
// fence (no instruction) keeps them.

// Asks the processor to bring the line of 64 bytes holding p into the cache.
inline void PrefetchLine(const void* p) {
  __builtin_prefetch(p);
  std::atomic_signal_fence(std::memory_order_seq_cst);
}

// The same for every line that the bytes [p, p + bytes) touch (the last
// byte's line too, when p is not at the start of a line).
inline void PrefetchForRead(const void* p, std::size_t bytes) {
  const char* c = static_cast<const char*>(p);
  for (std::size_t i = 0; i < bytes; i += 64) __builtin_prefetch(c + i);
  if (bytes > 0) __builtin_prefetch(c + (bytes - 1));
  std::atomic_signal_fence(std::memory_order_seq_cst);
}

// Stores the pair at p past the cache where the processor can (p on a 16-byte
// boundary): for a large array written once and read long after, whose lines
// then need not be read in first nor push other data out. Elsewhere an
// ordinary store.
inline bool CanStreamTo(const void* p) {
  return reinterpret_cast<std::uintptr_t>(p) % 16 == 0;
}
inline void StreamPair(double* p, DOUBLE_PAIR v) {
#if defined(__SSE2__)
  _mm_stream_pd(p, v);
#else
  StorePair(p, v);
#endif
}
// Orders the streamed stores before whatever follows.
inline void EndStreaming() {
#if defined(__SSE2__)
  _mm_sfence();
#endif
}
