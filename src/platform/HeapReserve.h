#pragma once
// The process's heap as a software graphics driver uses it, kept ready in
// two steps that work only together.
//
// What for: such a driver (llvmpipe) allocates each frame's working memory,
// every texture's texels and every vertex store from the heap, and the
// game's image decoding does the same. On a virtual machine the first touch
// of a fresh page costs about 12 microseconds. glibc hands free memory at
// the heap's top back to the system once 128 kB lie there, so every frame
// faulted its working memory in again (milliseconds a frame), and a texture
// made in the middle of a game (a boss's body: 1.3 MB) cost its frame 5.5 ms
// of page faults.
// - keepFreedMemory() (process-wide, mallopt): freed memory stays in the
//   process, up to 64 MB, and blocks up to 8 MB come from the heap, where
//   freed ones are used again, instead of fresh mappings of their own.
// - warm(), called by the OpenGL device while the driver draws a frame:
//   touches the pages the heap hands out next, so that the next new texture
//   takes no page fault on the frame's way (the boss's body: 1.5 ms instead
//   of 5.5).
// What depends on them: the OpenGL device, which calls both (the first as
// it makes its context); its vertex stream and the fresh copies of textures
// it uploads into while the driver reads them take new stores that are then
// the same heap blocks again, without faults. warm() alone would touch pages
// that glibc hands back at the next free.
// What they cost, measured in wave 118 of the game benchmark: warm() about
// 5 microseconds of the render thread a frame once the reserve is there
// (0.3 % of its samples under perf); the memory kept is the driver's own
// working memory, which stays resident between frames (private memory in the
// wave 62 MB, goal 96).

#include <chrono>
#include <cstddef>

namespace HeapReserve {

// What warm() keeps ready above what the heap has handed out: more than a
// frame's new textures take at once.
constexpr size_t kReserveBytes = size_t(4) << 20;

// What warm() readies however short the time given.
constexpr size_t kLeastWarmedBytes = size_t(64) << 10;

// Whether warm() does anything in this program: it does on the C library's
// own heap, not under AddressSanitizer, whose heap keeps freed blocks apart.
bool canWarm();

// Keeps freed memory in the process for what is allocated next, and serves
// blocks of up to 8 MB from the heap. Call it once, before warm().
void keepFreedMemory();

// Readies a block of the heap on a thread of its own while the caller goes
// on, for one large allocation to come: the OpenGL device's first texture
// page, which the driver clears as it makes it (16 MB: 62 ms of page faults
// on a virtual machine, half the time from the window to the first frame).
// The caller makes the window meanwhile, which takes a tenth of a second or
// more on one core. The block is taken from the heap of the caller's thread
// (larger than the heap serves otherwise, see keepFreedMemory) and stays
// taken until handOverBlockAhead(). Does nothing where warm() cannot
// (canWarm) or while a block is readied already.
void readyBlockAhead(size_t bytes);

// Gives the block readied ahead back to the heap once its pages are
// touched: the next allocation of up to its size on the caller's thread
// takes it without a page fault. Does nothing when no block is readied.
void handOverBlockAhead();

// Touches the pages that the heap hands out next, up to kReserveBytes, for
// about the time given (at least kLeastWarmedBytes): what is allocated next
// then takes no page fault. Fresh pages cost about twelve microseconds each
// on a virtual machine; once all are touched, warming the same block again
// costs nothing but its allocation, with no call to the kernel.
// Does nothing where it cannot (canWarm).
void warm(std::chrono::microseconds budget);

}  // namespace HeapReserve
