#include "platform/SystemInfo.h"

#include <charconv>
#include <cstdlib>
#include <dirent.h>
#include <cerrno>
#include <fcntl.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/utsname.h>
#include <unistd.h>

namespace SystemInfo {

namespace {

// The address space the kernel gives a program that asks for nothing larger:
// 47 bits less the guard page on x86-64.
constexpr uint64_t kDefaultAddressSpace = (uint64_t(1) << 47) - 4096;

// Files under /proc report no size: read them to the end. Empty when
// unreadable, also when the process behind the file ends while it is read
// (the kernel then fails the read with ESRCH): a stream would throw there.
std::string readWholeFile(const std::string& path)
{
    int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return {};
    std::string text;
    char chunk[4096];
    for (;;) {
        ssize_t count = read(descriptor, chunk, sizeof chunk);
        if (count > 0) {
            text.append(chunk, size_t(count));
        } else if (count < 0 && errno == EINTR) {
            continue;
        } else {
            if (count < 0)
                text.clear();
            break;
        }
    }
    close(descriptor);
    return text;
}

// The whole text as a decimal number without sign; nothing otherwise.
template <class Number>
std::optional<Number> parseNumber(std::string_view text)
{
    Number value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || text[0] == '-')
        return std::nullopt;
    return value;
}

// The number after "key:" at the start of a line, in the file's unit.
std::optional<uint64_t> fieldValue(std::string_view text, std::string_view key)
{
    for (size_t lineStart = 0; lineStart < text.size();) {
        size_t lineEnd = text.find('\n', lineStart);
        if (lineEnd == std::string_view::npos)
            lineEnd = text.size();
        std::string_view line = text.substr(lineStart, lineEnd - lineStart);
        lineStart = lineEnd + 1;
        if (line.size() <= key.size() || !line.starts_with(key) || line[key.size()] != ':')
            continue;
        line.remove_prefix(key.size() + 1);
        size_t digits = line.find_first_not_of(" \t");
        if (digits == std::string_view::npos)
            return std::nullopt;
        line.remove_prefix(digits);
        return parseNumber<uint64_t>(line.substr(0, line.find(' ')));
    }
    return std::nullopt;
}

uint64_t kilobytesField(std::string_view text, std::string_view key)
{
    return fieldValue(text, key).value_or(0) * 1024;
}

uint64_t addressSpaceLimit()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        return uint64_t(limit.rlim_cur);
    return kDefaultAddressSpace;
}

bool isProcessFolderName(const char* name)
{
    return parseNumber<int32_t>(name).has_value();
}

}  // namespace

std::string hostName()
{
    char name[257] = {};
    if (gethostname(name, sizeof name - 1) != 0)
        return {};
    return name;
}

std::string userName()
{
    if (const passwd* entry = getpwuid(geteuid()); entry && entry->pw_name)
        return entry->pw_name;
    const char* user = std::getenv("USER");
    return user ? user : "";
}

std::optional<OsVersion> osVersion()
{
    utsname names{};
    if (uname(&names) != 0)
        return std::nullopt;
    return OsVersion{names.sysname, names.release, names.version, names.machine};
}

MemoryStatus memoryStatus()
{
    return parseMemoryStatus(readWholeFile("/proc/meminfo"), readWholeFile("/proc/self/status"),
                             addressSpaceLimit());
}

MemoryStatus parseMemoryStatus(std::string_view meminfo, std::string_view processStatus,
                               uint64_t addressSpace)
{
    MemoryStatus status;
    status.totalPhysical = kilobytesField(meminfo, "MemTotal");
    // Kernels before 3.14 do not estimate what is available: free memory is the nearest figure.
    status.availablePhysical = fieldValue(meminfo, "MemAvailable").has_value()
                                   ? kilobytesField(meminfo, "MemAvailable")
                                   : kilobytesField(meminfo, "MemFree");
    if (status.availablePhysical > status.totalPhysical)
        status.availablePhysical = status.totalPhysical;
    if (status.totalPhysical > 0)
        status.loadPercent =
            uint32_t((status.totalPhysical - status.availablePhysical) * 100 / status.totalPhysical);
    status.totalPageFile = status.totalPhysical + kilobytesField(meminfo, "SwapTotal");
    status.availablePageFile = status.availablePhysical + kilobytesField(meminfo, "SwapFree");
    uint64_t used = kilobytesField(processStatus, "VmSize");
    status.totalVirtual = addressSpace;
    status.availableVirtual = addressSpace > used ? addressSpace - used : 0;
    return status;
}

std::vector<ProcessRecord> processList()
{
    std::vector<ProcessRecord> processes;
    DIR* folder = opendir("/proc");
    if (!folder)
        return processes;
    while (const dirent* entry = readdir(folder)) {
        if (!isProcessFolderName(entry->d_name))
            continue;
        std::string stat = readWholeFile(std::string("/proc/") + entry->d_name + "/stat");
        if (std::optional<ProcessRecord> record = parseProcessStat(stat))
            processes.push_back(std::move(*record));
    }
    closedir(folder);
    return processes;
}

std::optional<ProcessRecord> parseProcessStat(std::string_view stat)
{
    // "pid (name) state ppid ...": the name may hold blanks and parentheses of
    // its own, so it runs to the last ')'.
    size_t nameStart = stat.find(" (");
    size_t nameEnd = stat.rfind(')');
    if (nameStart == std::string_view::npos || nameEnd == std::string_view::npos || nameEnd < nameStart + 2)
        return std::nullopt;
    std::optional<int32_t> processId = parseNumber<int32_t>(stat.substr(0, nameStart));
    // After the name: a blank, the one-letter state, a blank, the parent's id.
    std::string_view rest = stat.substr(nameEnd + 1);
    if (!processId || rest.size() < 4 || rest[0] != ' ' || rest[2] != ' ')
        return std::nullopt;
    rest.remove_prefix(3);
    std::optional<int32_t> parentId = parseNumber<int32_t>(rest.substr(0, rest.find(' ')));
    if (!parentId)
        return std::nullopt;
    std::string_view name = stat.substr(nameStart + 2, nameEnd - nameStart - 2);
    return ProcessRecord{*processId, *parentId, std::string(name)};
}

}  // namespace SystemInfo
