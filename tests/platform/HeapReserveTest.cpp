#include "platform/HeapReserve.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

namespace {

long pageFaultsSoFar()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt;
}

// The page faults of allocating bytes and writing all of them; the block is
// kept, so that the heap's next block lies beyond it.
long faultsOfNextBlock(size_t bytes, std::vector<void*>& kept)
{
    const long before = pageFaultsSoFar();
    void* block = std::malloc(bytes);
    std::memset(block, 1, bytes);
    kept.push_back(block);
    return pageFaultsSoFar() - before;
}

// Blocks of a megabyte are held (never touched) until the heap has grown:
// every free block of that size or more is taken by then, and above them
// lies memory nothing touched yet. Larger blocks come from there. False
// when the heap did not grow so.
bool reachUntouchedMemory(std::vector<void*>& kept)
{
    const char* start = static_cast<char*>(sbrk(0));
    for (int block = 0; block < 256; ++block) {
        if (static_cast<char*>(sbrk(0)) - start >= 6 << 20)
            return true;
        kept.push_back(std::malloc(1 << 20));
    }
    return false;
}

class HeapReserveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!HeapReserve::canWarm())
            GTEST_SKIP() << "this heap cannot be readied ahead";
        HeapReserve::keepFreedMemory();
        ASSERT_TRUE(reachUntouchedMemory(kept)) << "the heap did not grow at its top";
    }
    void TearDown() override
    {
        for (void* block : kept)
            std::free(block);
    }
    std::vector<void*> kept;
    const long pages = sysconf(_SC_PAGESIZE);
};

}  // namespace

TEST_F(HeapReserveTest, WhatTheHeapHandsOutNextIsReadyAfterWarming)
{
    const size_t bytes = HeapReserve::kReserveBytes / 2;
    // The fixture: fresh memory faults page by page.
    EXPECT_GT(faultsOfNextBlock(bytes, kept), long(bytes) / pages / 2);

    HeapReserve::warm(std::chrono::seconds(10));
    EXPECT_LT(faultsOfNextBlock(bytes, kept), 16);
    // The reserve reaches no further than its size.
    EXPECT_GT(faultsOfNextBlock(HeapReserve::kReserveBytes, kept), long(bytes) / pages / 2);
}

TEST_F(HeapReserveTest, NoTimeLeftStillReadiesTheLeastAndNoMore)
{
    const size_t bytes = 2 << 20;
    const long pagesOfBlock = long(bytes) / pages;
    // The fixture, as above.
    EXPECT_GT(faultsOfNextBlock(bytes, kept), pagesOfBlock * 3 / 4);

    HeapReserve::warm(std::chrono::microseconds(0));
    const long faults = faultsOfNextBlock(bytes, kept);
    EXPECT_LT(faults, pagesOfBlock - long(HeapReserve::kLeastWarmedBytes) / pages + 8);
    EXPECT_GT(faults, pagesOfBlock / 2);
}
