#include "platform/HeapReserve.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <system_error>
#include <thread>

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

namespace {

// What the heap keeps beside each block it hands out, and more.
constexpr size_t kBlockOverheadBytes = 1024;

// Blocks of more bytes than this come from mappings of their own.
void serveFromHeapUpTo(size_t bytes)
{
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, int(bytes + kBlockOverheadBytes));
#else
    (void)bytes;
#endif
}

}  // namespace

void HeapReserve::keepFreedMemory()
{
#if defined(__GLIBC__)
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
#endif
    serveFromHeapUpTo(kLargestHeapBlock);
}

// A block of the reserve's size is what the heap would hand out next: its
// pages are touched, and it is freed again, to be allocated from once more.
// Once every page of it has been touched, the heap hands out the same block
// frame after frame until something allocated takes its place, and its
// pages stay (the heap keeps freed memory, see keepFreedMemory): warming it
// again does nothing and asks the kernel nothing. Asking the kernel each
// frame which pages were there (mincore) took 5 microseconds mostly, but in
// wave 118 of the game benchmark (6 cores, load 6 to 8) about one frame in
// twenty waited in it for the process's address space, 0.3 to 10 ms (3 ms as
// a median), while other threads changed it. Touching the pages that are
// there costs about 0.05 ms for the whole block, a page walk each, and is
// done only when the block is a new one.
namespace {
const char* readiedBlock = nullptr;
}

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
    if (block == readiedBlock) {
        std::free(block);
        return;
    }
    char* const first = block + (pageBytes - reinterpret_cast<uintptr_t>(block) % pageBytes) % pageBytes;
    const size_t pages = size_t(block + kReserveBytes - first) / pageBytes;
    const size_t pagesBetweenLooks = std::max<size_t>(kLeastWarmedBytes / pageBytes, 1);
    size_t page = 0;
    while (page < pages) {
        *reinterpret_cast<volatile char*>(first + page * pageBytes) = 0;
        if (++page % pagesBetweenLooks == 0 && Clock::now() >= until)
            break;
    }
    readiedBlock = page == pages ? block : nullptr;
    std::free(block);
#else
    (void)budget;
#endif
}

namespace {
char* blockAhead = nullptr;
// Joined as the process ends, should the block never be used.
std::jthread toucherAhead;
}  // namespace

void HeapReserve::readyBlockAhead(size_t bytes)
{
#if defined(__GLIBC__) && !defined(QZ7_HEAP_OF_ITS_OWN)
    if (blockAhead)
        return;
    keepFreedMemory();
    serveFromHeapUpTo(std::max(bytes, kLargestHeapBlock));
    blockAhead = static_cast<char*>(std::malloc(bytes));
    serveFromHeapUpTo(kLargestHeapBlock);
    if (!blockAhead)
        return;
    const size_t pageBytes = size_t(sysconf(_SC_PAGESIZE));
    try {
        toucherAhead = std::jthread([block = blockAhead, bytes, pageBytes] {
            for (size_t offset = 0; offset < bytes; offset += pageBytes)
                *reinterpret_cast<volatile char*>(block + offset) = 0;
        });
    } catch (const std::system_error&) {
        // No thread to spare: the page is made with its page faults, as
        // without the block.
        std::free(blockAhead);
        blockAhead = nullptr;
    }
#else
    (void)bytes;
#endif
}

void HeapReserve::handOverBlockAhead()
{
    if (!blockAhead)
        return;
    toucherAhead.join();
    std::free(blockAhead);
    blockAhead = nullptr;
}
