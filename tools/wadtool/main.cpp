// wadtool: packs a folder into a wad archive with the game's own writer, and
// lists an archive with the game's own reader.
//
//   wadtool pack [--plain] OUT.dat DIR   every file under DIR, named by its path
//                                        relative to DIR with '/' separators;
//                                        compressed where that pays, unless --plain
//   wadtool list FILE.dat                one entry a line, in file order:
//                                        name, offset, size, stored size (tab-separated)
//
// The same folder always packs to the same bytes: the entries are sorted and
// the name fields' filler comes from a generator seeded with a fixed value.
#include "core/FileManager.h"
#include "core/GlobalRandom.h"
#include "core/Utf8.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr uint32_t kFillerSeed = 0x51A7D00D;

int usage()
{
    std::fprintf(stderr,
                 "usage: wadtool pack [--plain] OUT.dat DIR\n"
                 "       wadtool list FILE.dat\n");
    return 2;
}

int failure(const std::string& message)
{
    std::fprintf(stderr, "wadtool: %s\n", message.c_str());
    return 1;
}

// The regular files under folder as paths relative to it, sorted; the archive
// being written is left out when it lies inside the folder.
std::vector<std::string> filesUnder(const fs::path& folder, const fs::path& archive, std::error_code& error)
{
    std::vector<std::string> names;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code notThere;
        if (!it->is_regular_file() || fs::equivalent(it->path(), archive, notThere))
            continue;
        names.push_back(it->path().lexically_relative(folder).generic_string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

int pack(bool bCompressed, const std::string& archiveArgument, const std::string& folderArgument)
{
    std::error_code error;
    fs::path archive = fs::absolute(archiveArgument, error);
    fs::path folder = fs::absolute(folderArgument, error);
    if (error || !fs::is_directory(folder))
        return failure("not a folder: " + folderArgument);
    std::vector<std::string> names = filesUnder(folder, archive, error);
    if (error)
        return failure("cannot read " + folderArgument + ": " + error.message());

    // The writer reads each file by its entry name, which is relative to the folder.
    fs::current_path(folder, error);
    if (error)
        return failure("cannot enter " + folderArgument + ": " + error.message());
    std::u16string wadName = utf8ToWide(archive.filename().string());
    FileManager fileManager;
    for (const std::string& name : names)
        fileManager.collectFile(wadName, utf8ToWide(name));
    randomSeed = kFillerSeed;
    fileManager.saveSubWad(bCompressed, wadName, utf8ToWide(archive.string()));
    return 0;
}

int list(const std::string& archiveArgument)
{
    std::u16string archive = utf8ToWide(archiveArgument);
    FileManager fileManager;
    fileManager.useWad(archive);
    std::vector<const WadEntry*> listed;
    for (const auto& [name, entry] : fileManager.entries) {
        if (name != archive)  // the archive's own mark
            listed.push_back(&entry);
    }
    std::sort(listed.begin(), listed.end(), [](const WadEntry* a, const WadEntry* b) {
        return a->offset != b->offset ? a->offset < b->offset : a->filename < b->filename;
    });
    for (const WadEntry* entry : listed)
        std::printf("%s\t%u\t%u\t%u\n", wideToUtf8(entry->filename).c_str(), entry->offset, entry->uncompressedSize,
                    entry->storedSize);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<std::string_view> arguments(argv + 1, argv + argc);
    if (arguments.size() == 2 && arguments[0] == "list")
        return list(std::string(arguments[1]));
    if (arguments.size() == 3 && arguments[0] == "pack")
        return pack(true, std::string(arguments[1]), std::string(arguments[2]));
    if (arguments.size() == 4 && arguments[0] == "pack" && arguments[1] == "--plain")
        return pack(false, std::string(arguments[2]), std::string(arguments[3]));
    return usage();
}
