// KeepFreedMemory: how the programs' heap treats the memory a closed document gives back.
#pragma once

// A document of a long capture holds tens of megabytes in a few large blocks
// (poses, point kinematics, curves, the playback buffer). By default the C
// library maps blocks above a moving threshold on their own and hands the
// top of the heap back to the system when it exceeds twice that threshold,
// so the next document of the same size takes every page afresh: a page
// fault per 4 KiB, which on virtual machines costs tens of microseconds, more
// than the analysis of a frame. The programs call this once at start: blocks
// up to 32 MiB then come from the heap, and up to 256 MiB of free memory stays
// there for the next document. Without an allocator that takes the settings
// (a sanitizer build) nothing changes.
void KeepFreedMemory();
