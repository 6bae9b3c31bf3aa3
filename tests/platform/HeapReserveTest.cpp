#include "platform/HeapReserve.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <ucontext.h>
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

// The calls to the kernel made by a thread whose calls are counted; each
// fails (as if the kernel had none such) instead of running.
std::atomic<int> callsCounted{0};

void countCall(int, siginfo_t*, void* context)
{
    ++callsCounted;
#if defined(__x86_64__)
    static_cast<ucontext_t*>(context)->uc_mcontext.gregs[REG_RAX] = -ENOSYS;
#else
    (void)context;
#endif
}

// From now on every call this thread makes to the kernel is counted and
// fails, but those that end it or return from the count. False where the
// kernel refuses.
bool countThisThreadsCalls()
{
    struct sigaction action{};
    action.sa_sigaction = countCall;
    action.sa_flags = SA_SIGINFO;
    if (sigaction(SIGSYS, &action, nullptr) != 0)
        return false;
    const auto allow = [](unsigned call) { return std::pair<sock_filter, sock_filter>{
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, call, 0, 1), BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW)}; };
    std::vector<sock_filter> program{BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr))};
    for (unsigned call : {unsigned(SYS_rt_sigreturn), unsigned(SYS_exit), unsigned(SYS_exit_group),
                          unsigned(SYS_madvise)}) {
        const auto [test, allowed] = allow(call);
        program.push_back(test);
        program.push_back(allowed);
    }
    program.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_TRAP));
    sock_fprog filter{static_cast<unsigned short>(program.size()), program.data()};
    return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, 0, &filter) == 0;
}

// From now on this process can make no more threads: the kernel refuses as
// when none are to spare. False where the kernel does not filter calls.
bool refuseNewThreads()
{
    std::vector<sock_filter> program{BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr))};
    for (unsigned call : {unsigned(SYS_clone), unsigned(SYS_clone3)}) {
        program.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, call, 0, 1));
        program.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EAGAIN));
    }
    program.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    sock_fprog filter{static_cast<unsigned short>(program.size()), program.data()};
    return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, 0, &filter) == 0;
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

// Warming runs in every frame of the game; the kernel may make any call wait
// for the address space while other threads change it (milliseconds on a
// busy machine). Once the reserve is ready, warming it again asks the kernel
// nothing.
TEST_F(HeapReserveTest, WarmingAReadyReserveCallsNoKernel)
{
#if !defined(__x86_64__)
    GTEST_SKIP() << "the count of kernel calls is made for x86-64";
#endif
    bool bCounted = false;
    int calls = -1;
    std::thread frames([&] {
        HeapReserve::warm(std::chrono::seconds(10));
        bCounted = countThisThreadsCalls();
        if (!bCounted)
            return;
        callsCounted = 0;
        for (int frame = 0; frame < 100; ++frame)
            HeapReserve::warm(std::chrono::milliseconds(1));
        calls = callsCounted;
    });
    frames.join();
    if (!bCounted)
        GTEST_SKIP() << "the kernel does not filter this thread's calls";
    EXPECT_EQ(calls, 0);
}

// The first texture page is made from a block readied on another thread
// while the window was made: one block of more than the heap serves itself
// (as a page's 16 MB), taken without a page fault, once.
TEST_F(HeapReserveTest, ABlockReadiedAheadServesOneLargeAllocationWithoutFaults)
{
    const size_t bytes = size_t(12) << 20;
    const long freshFaults = long(bytes) / pages / 2;
    // The fixture: a block so large is a fresh mapping, faulting page by page.
    EXPECT_GT(faultsOfNextBlock(bytes, kept), freshFaults);

    HeapReserve::readyBlockAhead(bytes + (1 << 20));
    HeapReserve::handOverBlockAhead();
    EXPECT_LT(faultsOfNextBlock(bytes, kept), 16);

    // Only the one: the next is fresh again.
    HeapReserve::handOverBlockAhead();
    EXPECT_GT(faultsOfNextBlock(bytes, kept), freshFaults);
}

// With no thread to spare the window is still made: nothing is readied, and
// the page is made with its page faults.
TEST_F(HeapReserveTest, NoThreadToSpareReadiesNothingAndFailsNothing)
{
    const size_t bytes = size_t(12) << 20;
    EXPECT_EXIT(
        {
            if (!refuseNewThreads())
                std::_Exit(2);
            HeapReserve::readyBlockAhead(bytes + (1 << 20));
            HeapReserve::handOverBlockAhead();
            std::vector<void*> blocks;
            std::_Exit(faultsOfNextBlock(bytes, blocks) > long(bytes) / sysconf(_SC_PAGESIZE) / 2 ? 0 : 3);
        },
        ::testing::ExitedWithCode(0), "");
}
