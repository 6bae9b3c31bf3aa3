#include "platform/HeapReserve.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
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
// The page size that the reserve's table of pages is made for: larger pages
// need fewer entries.
constexpr size_t kSmallestPage = 4096;

}  // namespace

bool HeapReserve::canWarm()
{
#if defined(__GLIBC__) && !defined(QZ7_HEAP_OF_ITS_OWN)
    return true;
#else
    return false;
#endif
}

void HeapReserve::keepFreedMemory()
{
#if defined(__GLIBC__)
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    mallopt(M_MMAP_THRESHOLD, int(kLargestHeapBlock));
#endif
}

// A block of the reserve's size is what the heap would hand out next: its
// pages that were never touched are touched, and it is freed again, to be
// allocated from once more. The kernel is asked which pages are there:
// touching all of them each frame cost the render thread about 0.05 ms, a
// page walk each. (Asking it to fault a run in at once, with
// MADV_POPULATE_WRITE, halves the cost of fresh pages, but costs 75
// microseconds a frame when all are there.)
void HeapReserve::warm(std::chrono::microseconds budget)
{
#if defined(__GLIBC__) && !defined(QZ7_HEAP_OF_ITS_OWN)
    using Clock = std::chrono::steady_clock;
    const Clock::time_point until = Clock::now() + budget;
    const size_t pageBytes = size_t(sysconf(_SC_PAGESIZE));
    if (pageBytes < kSmallestPage)
        return;
    char* block = static_cast<char*>(std::malloc(kReserveBytes));
    if (!block)
        return;
    char* const first = block + (pageBytes - reinterpret_cast<uintptr_t>(block) % pageBytes) % pageBytes;
    const size_t pages = size_t(block + kReserveBytes - first) / pageBytes;
    std::array<unsigned char, kReserveBytes / kSmallestPage> resident{};
    // Where the kernel cannot tell, every page is touched.
    if (mincore(first, pages * pageBytes, resident.data()) != 0)
        resident.fill(0);
    const size_t pagesBetweenLooks = std::max<size_t>(kLeastWarmedBytes / pageBytes, 1);
    size_t touched = 0;
    for (size_t page = 0; page < pages; ++page) {
        if (resident[page] & 1)
            continue;
        *reinterpret_cast<volatile char*>(first + page * pageBytes) = 0;
        if (++touched % pagesBetweenLooks == 0 && Clock::now() >= until)
            break;
    }
    std::free(block);
#else
    (void)budget;
#endif
}
