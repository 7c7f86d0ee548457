// Cache hints for the body model's frame loops over its large stores.
#pragma once

#include <atomic>
#include <cstddef>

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
