// KeepFreedMemory: heap settings for programs that open one large document after another.
#include "platform/memory_policy.h"

#include <malloc.h>

void KeepFreedMemory() {
  // 32 MiB is the largest threshold the allocator accepts; a refusal leaves
  // its defaults, which only costs time.
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
}
