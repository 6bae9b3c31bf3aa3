#include "engine/Kiv.h"
#include "engine/Logger.h"
#include "platform/ManualClock.h"
#include "platform/SystemInfo.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

TEST(KivTest, DumpSystemInfoDescribesLinuxMemoryAndProcesses)
{
    TemporaryDataHome dataHome;
    ManualClock clock;
    std::filesystem::path path = dataHome.path() / "system.log";
    Kiv engine;
    EXPECT_EQ(engine.osName, u"<unknown>");
    std::vector<std::string> texts;
    {
        Logger logger(path.u16string(), clock);
        size_t headerLines = logTexts(path).size();
        engine.dumpSystemInfo();
        std::vector<std::string> all = logTexts(path);
        texts.assign(all.begin() + std::ptrdiff_t(headerLines), all.end());
    }
    EXPECT_EQ(engine.osName, u"Linux");

    const std::string prefix = "Kiv::dumpSystemInfo(): ";
    for (const std::string& text : texts)
        ASSERT_TRUE(text.starts_with(prefix)) << text;
    std::vector<std::string> lines;
    for (const std::string& text : texts)
        lines.push_back(text.substr(prefix.size()));

    std::optional<SystemInfo::OsVersion> version = SystemInfo::osVersion();
    ASSERT_TRUE(version.has_value());
    std::vector<std::string> expectedStart = {
        "Operating system version : Linux", "sysname: Linux",          "release: " + version->release,
        "version: " + version->version,     "machine: " + version->machine, "Memory information:",
    };
    ASSERT_GT(lines.size(), expectedStart.size() + 9);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + std::ptrdiff_t(expectedStart.size())),
              expectedStart);

    const char* memoryLines[] = {R"(dwMemoryLoad: \d{1,3})",   R"(dwTotalPhys: \d+K)",     R"(dwAvailPhys: \d+K)",
                                 R"(dwTotalPageFile: \d+K)",   R"(dwAvailPageFile: \d+K)", R"(dwTotalVirtual: \d+K)",
                                 R"(dwAvailVirtual: \d+K)"};
    size_t at = expectedStart.size();
    for (const char* pattern : memoryLines)
        EXPECT_TRUE(std::regex_match(lines[at++], std::regex(pattern))) << lines[at - 1];
    // 64-bit figures: a machine's memory in K fits 32 bits, its address space does not.
    EXPECT_EQ(lines[at - 2], "dwTotalVirtual: " + std::to_string(SystemInfo::memoryStatus().totalVirtual >> 10) + "K");

    EXPECT_EQ(lines[at++], "Process tree:");
    EXPECT_EQ(lines[at++], "|_ ");
    EXPECT_TRUE(std::any_of(lines.begin() + std::ptrdiff_t(at), lines.end(),
                            [](const std::string& line) { return line.ends_with("|_ qz7_tests"); }));
}
