#include "engine/Kiv.h"

#include "engine/FormatString.h"
#include "engine/KivProcessEntry.h"
#include "engine/Logger.h"
#include "engine/Utf8.h"
#include "platform/SystemInfo.h"

KIV_REGISTER_ENGINE_CLASS_NO_FACTORY(Kiv, Kiv)

Kiv* kiv = nullptr;

namespace {

template <class... Args>
void logSystemLine(std::u16string_view format, const Args&... args)
{
    Logger::logFrom(Kiv::kSystemInfoLogName, formatString(format, args...));
}

// The kernel's own fields: its version numbers mean nothing on any other scale.
void logOsVersion(const SystemInfo::OsVersion& version)
{
    logSystemLine(u"sysname: %s", utf8ToWide(version.sysname));
    logSystemLine(u"release: %s", utf8ToWide(version.release));
    logSystemLine(u"version: %s", utf8ToWide(version.version));
    logSystemLine(u"machine: %s", utf8ToWide(version.machine));
}

void logMemory(const SystemInfo::MemoryStatus& memory)
{
    logSystemLine(u"Memory information:");
    logSystemLine(u"dwMemoryLoad: %d", memory.loadPercent);
    logSystemLine(u"dwTotalPhys: %lluK", memory.totalPhysical >> 10);
    logSystemLine(u"dwAvailPhys: %lluK", memory.availablePhysical >> 10);
    logSystemLine(u"dwTotalPageFile: %lluK", memory.totalPageFile >> 10);
    logSystemLine(u"dwAvailPageFile: %lluK", memory.availablePageFile >> 10);
    logSystemLine(u"dwTotalVirtual: %lluK", memory.totalVirtual >> 10);
    logSystemLine(u"dwAvailVirtual: %lluK", memory.availableVirtual >> 10);
}

void logProcessTree(const std::vector<SystemInfo::ProcessRecord>& processes)
{
    logSystemLine(u"Process tree:");
    KivProcessEntry::buildTree(processes)->dump(u"");
}

}  // namespace

void Kiv::dumpSystemInfo()
{
    std::optional<SystemInfo::OsVersion> version = SystemInfo::osVersion();
    if (version && !version->sysname.empty())
        osName = utf8ToWide(version->sysname);
    logSystemLine(u"Operating system version : %s", osName);
    if (version)
        logOsVersion(*version);
    logMemory(SystemInfo::memoryStatus());
    logProcessTree(SystemInfo::processList());
}
