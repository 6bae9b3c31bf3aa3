/*
 * Tests SystemInfo's text parsers on fixed input and its live queries on this Linux machine.
 * parseProcessStat reads a process stat line into an id, a parent id and a name. It must turn down
 * malformed lines. parseMemoryStatus combines meminfo text, process status text and an
 * address-space size into a MemoryStatus. The live tests check the results against /proc, uname
 * fields, getpid and getppid.
 */
#include "platform/FileSystem.h"
#include "platform/SystemInfo.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <unistd.h>

using SystemInfo::MemoryStatus;
using SystemInfo::ProcessRecord;

namespace {

// Two empty optionals match and one empty against one filled does not. Otherwise the id, parent id
// and name are compared.
bool sameRecord(const std::optional<ProcessRecord>& a, const std::optional<ProcessRecord>& b)
{
    if (!a || !b)
        return a.has_value() == b.has_value();
    return a->processId == b->processId && a->parentProcessId == b->parentProcessId &&
           a->executableName == b->executableName;
}

// The kB figures in these texts are 1024-byte units, so expected values are scaled by KiB.
constexpr uint64_t KiB = 1024;

}  // namespace

TEST(SystemInfoTest, ProcessStatNameRunsToTheLastParenthesis)
{
    struct Case {
        const char* stat;
        std::optional<ProcessRecord> record;
    };
    // The name runs from the first "(" to the last ")", so "a) b" and names with nested brackets
    // survive, and an empty name is allowed. The line is refused when the brackets are missing, an
    // id is non-numeric or negative, the parent is missing, no space follows ")", or the id does
    // not fit in 32 bits.
    const Case cases[] = {
        {"1234 (bash) S 1 1234 1234 34816 0", ProcessRecord{1234, 1, "bash"}},
        {"77 (my (odd) name) R 12 77 0", ProcessRecord{77, 12, "my (odd) name"}},
        {"5 (a) b) S 3 5 5", ProcessRecord{5, 3, "a) b"}},
        {"2 (kthreadd) S 0 0 0\n", ProcessRecord{2, 0, "kthreadd"}},
        {"9 () S 1 0", ProcessRecord{9, 1, ""}},
        {"", std::nullopt},
        {"1234 bash S 1 1234", std::nullopt},
        {"x1 (bash) S 1 2", std::nullopt},
        {"-4 (bash) S 1 2", std::nullopt},
        {"12 (bash) S", std::nullopt},
        {"12 (bash)S 1 2", std::nullopt},
        {"12 (bash) S x 2", std::nullopt},
        {"99999999999 (bash) S 1 2", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(sameRecord(SystemInfo::parseProcessStat(c.stat), c.record)) << c.stat;
}

TEST(SystemInfoTest, MemoryFiguresComeFromMeminfoAndTheProcessStatus)
{
    const char* meminfo =
        "MemTotal:       16000000 kB\n"
        "MemFree:         1000000 kB\n"
        "MemAvailable:    4000000 kB\n"
        "SwapTotal:       2000000 kB\n"
        "SwapFree:        1500000 kB\n";
    const char* status = "Name:\tqz7\nVmPeak:\t  900000 kB\nVmSize:\t  800000 kB\n";
    MemoryStatus memory = SystemInfo::parseMemoryStatus(meminfo, status, 1000000 * KiB);
    // (16,000,000 − 4,000,000 available) / 16,000,000 = 75 percent.
    EXPECT_EQ(memory.loadPercent, 75u);
    EXPECT_EQ(memory.totalPhysical, 16000000 * KiB);
    EXPECT_EQ(memory.availablePhysical, 4000000 * KiB);
    // The page file is physical plus swap: 16,000,000 + 2,000,000 total, and 4,000,000 available +
    // 1,500,000 free swap.
    EXPECT_EQ(memory.totalPageFile, 18000000 * KiB);
    EXPECT_EQ(memory.availablePageFile, 5500000 * KiB);
    EXPECT_EQ(memory.totalVirtual, 1000000 * KiB);
    // The total virtual size is the address-space argument. What is available is that size minus
    // VmSize: 1,000,000 − 800,000. VmPeak is not used.
    EXPECT_EQ(memory.availableVirtual, 200000 * KiB);
}

TEST(SystemInfoTest, MissingMemoryFiguresCountAsNothing)
{
    struct Case {
        const char* name;
        const char* meminfo;
        const char* status;
        uint64_t addressSpace;
        MemoryStatus expected;
    };
    // With nothing readable every figure is zero, including the load. Without MemAvailable,
    // MemFree counts as available, so (1000 − 250) / 1000 = 75. A VmSize above the address space
    // gives zero available instead of a wrapped unsigned value.
    const Case cases[] = {
        {"nothing readable", "", "", 0, {}},
        {"an old kernel without MemAvailable", "MemTotal: 1000 kB\nMemFree: 250 kB\n", "", 0,
         {75, 1000 * KiB, 250 * KiB, 1000 * KiB, 250 * KiB, 0, 0}},
        {"a process larger than its address space", "", "VmSize: 3000 kB\n", 2000 * KiB,
         {0, 0, 0, 0, 0, 2000 * KiB, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryStatus memory = SystemInfo::parseMemoryStatus(c.meminfo, c.status, c.addressSpace);
        EXPECT_EQ(memory.loadPercent, c.expected.loadPercent);
        EXPECT_EQ(memory.totalPhysical, c.expected.totalPhysical);
        EXPECT_EQ(memory.availablePhysical, c.expected.availablePhysical);
        EXPECT_EQ(memory.totalPageFile, c.expected.totalPageFile);
        EXPECT_EQ(memory.availablePageFile, c.expected.availablePageFile);
        EXPECT_EQ(memory.totalVirtual, c.expected.totalVirtual);
        EXPECT_EQ(memory.availableVirtual, c.expected.availableVirtual);
    }
}

TEST(SystemInfoTest, DescribesThisMachine)
{
    std::optional<SystemInfo::OsVersion> version = SystemInfo::osVersion();
    ASSERT_TRUE(version.has_value());
    EXPECT_EQ(version->sysname, "Linux");
    EXPECT_FALSE(version->release.empty());
    EXPECT_FALSE(version->machine.empty());

    // The hostname file ends in a newline and hostName() does not.
    std::string hostName = readFileBytes("/proc/sys/kernel/hostname");
    EXPECT_EQ(SystemInfo::hostName() + "\n", hostName);

    MemoryStatus memory = SystemInfo::memoryStatus();
    EXPECT_GT(memory.totalPhysical, 0u);
    EXPECT_LE(memory.availablePhysical, memory.totalPhysical);
    EXPECT_LE(memory.loadPercent, 100u);
    // The page file includes physical memory, so it can never be smaller than it.
    EXPECT_GE(memory.totalPageFile, memory.totalPhysical);
    EXPECT_GT(memory.availableVirtual, 0u);
    // This process occupies part of its address space, so the available part must be strictly
    // smaller than the total.
    EXPECT_LT(memory.availableVirtual, memory.totalVirtual);
}

TEST(SystemInfoTest, ProcessListHoldsThisProcessAndItsParent)
{
    std::vector<ProcessRecord> processes = SystemInfo::processList();
    auto self = std::find_if(processes.begin(), processes.end(),
                             [](const ProcessRecord& p) { return p.processId == int32_t(getpid()); });
    ASSERT_NE(self, processes.end());
    EXPECT_EQ(self->parentProcessId, int32_t(getppid()));
    // The kernel keeps the first 15 bytes of the program's name.
    std::string program = FileSystem::executablePath();
    // The expected name is the executable path's last component, cut to 15 bytes.
    EXPECT_EQ(self->executableName, program.substr(program.rfind('/') + 1, 15));
    // The parent process must also appear in the list, not only as this record's parent id.
    EXPECT_TRUE(std::any_of(processes.begin(), processes.end(),
                            [](const ProcessRecord& p) { return p.processId == int32_t(getppid()); }));
}
