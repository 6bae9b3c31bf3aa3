#include "platform/HeapReserve.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#include <unistd.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
#define QZ7_HEAP_OF_ITS_OWN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QZ7_HEAP_OF_ITS_OWN 1
#endif
#endif

namespace {

// Blocks above this come from mappings of their own, fresh each time.
constexpr size_t kLargestHeapBlock = size_t(8) << 20;
static_assert(HeapReserve::kReserveBytes < kLargestHeapBlock, "the reserve must come from the heap");
// Pages are readied this many at a time between looks at the clock.
constexpr size_t kChunkBytes = HeapReserve::kLeastWarmedBytes;

}  // namespace

// glibc gives free memory at the top of the heap back to the system once
// more than 128 kB lie there (more only after a large mapped block was
// freed), so every frame faulted its pages in again: milliseconds a frame on
// a virtual machine. The process keeps up to 64 MB free instead, and blocks
// up to 8 MB (vertex stores, textures) come from the heap, where freed ones
// are used again.
void HeapReserve::keepFreedMemory()
{
#if defined(__GLIBC__)
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    mallopt(M_MMAP_THRESHOLD, int(kLargestHeapBlock));
#endif
}

// A block of the reserve's size is what the heap would hand out next: its
// pages are touched and it is freed again, to be allocated from once more.
// (Asking the kernel to fault a run of pages in at once, with
// MADV_POPULATE_WRITE, halves the cost of fresh pages but costs the render
// thread 0.1 ms a frame when every page is there already.)
void HeapReserve::warm(std::chrono::microseconds budget)
{
#if defined(__GLIBC__) && !defined(QZ7_HEAP_OF_ITS_OWN)
    using Clock = std::chrono::steady_clock;
    const Clock::time_point until = Clock::now() + budget;
    char* block = static_cast<char*>(std::malloc(kReserveBytes));
    if (!block)
        return;
    const uintptr_t pageBytes = uintptr_t(sysconf(_SC_PAGESIZE));
    char* const end = block + kReserveBytes;
    char* chunk = block + (pageBytes - reinterpret_cast<uintptr_t>(block) % pageBytes) % pageBytes;
    for (; chunk < end; chunk += kChunkBytes) {
        char* const chunkEnd = std::min(chunk + kChunkBytes, end);
        for (char* page = chunk; page < chunkEnd; page += pageBytes)
            *reinterpret_cast<volatile char*>(page) = 0;
        if (Clock::now() >= until)
            break;
    }
    std::free(block);
#else
    (void)budget;
#endif
}
