#pragma once
// Helpers for tests of what the game writes to disk: fresh folders and data
// homes for one test, and readers of the files that land there.

#include "core/KeptAsideFiles.h"
#include "support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

// A new, empty folder for one test, removed with everything in it at the end.
class TemporaryFolder {
public:
    TemporaryFolder()
    {
        std::random_device random;
        path_ = std::filesystem::temp_directory_path() /
                ("qz7-test-" + std::to_string(random()) + "-" + std::to_string(random()));
        std::filesystem::create_directories(path_);
    }
    ~TemporaryFolder()
    {
        forgetFilesKeptAsideHere();
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    std::u16string wideFile(const std::string& name) const { return (path_ / name).u16string(); }

    // The names of the files in the folder, sorted.
    std::vector<std::string> fileNames() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path_))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    // The program notes every file it keeps aside until the player is told;
    // a note of a file in this folder names nothing once the folder goes, and
    // would meet the next test run in the same process.
    void forgetFilesKeptAsideHere() const
    {
        const std::u16string folder = path_.u16string() + u"/";
        for (const KeptAsideFile& file : keptAsideFiles())
            if (file.asidePath.starts_with(folder)) {
                forgetKeptAsideFiles();
                return;
            }
    }

    std::filesystem::path path_;
};

// A temporary folder named by XDG_DATA_HOME while the object lives, so that
// the game's data folder lies inside it.
//
// Death tests see the folder only in gtest's "fast" style, where the child is
// forked from the test itself: the "threadsafe" style runs the test again and
// would make another folder.
class TemporaryDataHome : public TemporaryFolder {
public:
    TemporaryDataHome() : dataHome_("XDG_DATA_HOME", path().c_str()) { GTEST_FLAG_SET(death_test_style, "fast"); }

private:
    ScopedEnvironmentVariable dataHome_;
};

// The whole file; empty when it cannot be read.
inline std::string readFileBytes(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

inline void writeFileBytes(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// The log's lines, without the byte-order mark, each without its CR LF.
inline std::vector<std::string> logLines(const std::filesystem::path& path)
{
    std::string bytes = readFileBytes(path);
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.erase(0, 3);
    std::vector<std::string> lines;
    for (size_t start = 0; start < bytes.size();) {
        size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos)
            end = bytes.size();
        lines.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// What each log line says after its time prefix and tab.
inline std::vector<std::string> logTexts(const std::filesystem::path& path)
{
    std::vector<std::string> texts;
    for (const std::string& line : logLines(path))
        texts.push_back(line.substr(line.find('\t') + 1));
    return texts;
}

// Makes path the current folder while it lives: game paths are relative to it.
class CurrentFolder {
public:
    explicit CurrentFolder(const std::filesystem::path& path) : previous(std::filesystem::current_path())
    {
        std::filesystem::current_path(path);
    }
    ~CurrentFolder() { std::filesystem::current_path(previous); }

private:
    std::filesystem::path previous;
};
