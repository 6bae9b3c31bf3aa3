#pragma once
// What the system says about the machine, the user and the processes running
// beside the game, for the description at the top of the log. UTF-8 at this wall.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace SystemInfo {

// Empty when the system will not say.
std::string hostName();
std::string userName();

// The kernel's own description of itself.
struct OsVersion {
    std::string sysname;  // "Linux"
    std::string release;  // "6.1.0-18-amd64"
    std::string version;  // "#1 SMP PREEMPT_DYNAMIC Debian ..."
    std::string machine;  // "x86_64"
};

// Nothing when the kernel will not say.
std::optional<OsVersion> osVersion();

// Memory in bytes. The "page file" figures count physical memory and swap
// together, which is what a program can commit; the virtual ones are this
// process's address space.
struct MemoryStatus {
    uint32_t loadPercent = 0;  // share of physical memory in use
    uint64_t totalPhysical = 0;
    uint64_t availablePhysical = 0;
    uint64_t totalPageFile = 0;
    uint64_t availablePageFile = 0;
    uint64_t totalVirtual = 0;
    uint64_t availableVirtual = 0;
};

// All zero where the system will not say.
MemoryStatus memoryStatus();

// The figures from the text of /proc/meminfo, the text of /proc/self/status
// (its VmSize) and the size of the address space the process may use.
MemoryStatus parseMemoryStatus(std::string_view meminfo, std::string_view processStatus,
                               uint64_t addressSpace);

// One running process.
struct ProcessRecord {
    int32_t processId = -1;
    int32_t parentProcessId = 0;
    std::string executableName;
};

// Every process the system lists, in the order it lists them. A process that
// ends while it is read is left out.
std::vector<ProcessRecord> processList();

// The record from the text of /proc/<pid>/stat; nothing when the text is not
// shaped like one.
std::optional<ProcessRecord> parseProcessStat(std::string_view stat);

}  // namespace SystemInfo
