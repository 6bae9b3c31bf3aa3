#pragma once
// The process's heap as a software graphics driver uses it. Such a driver
// (llvmpipe) allocates each frame's working memory and every texture's
// texels from the heap, and the game's image decoding does the same. On a
// virtual machine the first touch of a fresh page costs about 12
// microseconds, so a texture made in the middle of a game (a boss's body:
// 1.3 MB) cost its frame several milliseconds of page faults.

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

// Touches the pages that the heap hands out next, up to kReserveBytes, for
// about the time given (at least kLeastWarmedBytes): what is allocated next
// then takes no page fault. Pages touched before are only asked about,
// fresh ones cost about twelve microseconds each on a virtual machine.
// Does nothing where it cannot (canWarm).
void warm(std::chrono::microseconds budget);

}  // namespace HeapReserve
