#pragma once
// The game records of the fuzz targets are built once, in a data folder of
// their own: building them reads the data folder, and nothing here may read
// or write the user's files. The folder is gone again once they are built.

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>

// Runs build with the data folder in a new temporary folder, then removes it
// and gives the data folder back.
template <class Build>
auto buildInScratchDataHome(Build build)
{
    std::optional<std::string> previous;
    if (const char* value = std::getenv("XDG_DATA_HOME"))
        previous = value;
    std::string scratch = (std::filesystem::temp_directory_path() / "qz7-fuzz-XXXXXX").string();
    if (!mkdtemp(scratch.data()))
        std::abort();
    ::setenv("XDG_DATA_HOME", scratch.c_str(), 1);
    auto built = build();
    std::error_code ignored;
    std::filesystem::remove_all(scratch, ignored);
    if (previous)
        ::setenv("XDG_DATA_HOME", previous->c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
    return built;
}
