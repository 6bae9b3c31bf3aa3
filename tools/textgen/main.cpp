// textgen: compiles the game's texts (data/text/) into C++, and checks them.
//
//   textgen --generate <text folder> <output folder>
//       writes <output>/StringId.h and <output>/TextTables.cpp; a fault in the
//       sources ("file:line: message") fails the build.
//   textgen --check <text folder>
//       prints, per row, its texts, how many are carried in English and how
//       many rules fail, then every failure.

#include "CppTableWriter.h"
#include "text/TextTableReader.h"
#include "text/TextTableRules.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// The exit codes are 1 when --check finds rule failures, 2 when the sources cannot be read or an
// output cannot be written, and 3 for a wrong command line.
constexpr int kExitRulesFail = 1;
constexpr int kExitBadSources = 2;
constexpr int kExitUsage = 3;

int usage()
{
    std::fprintf(stderr,
                 "usage: textgen --generate <text folder> <output folder>\n"
                 "       textgen --check <text folder>\n");
    return kExitUsage;
}

// Rewrites a file only when its bytes change, so that an unchanged table
// compiles nothing again.
bool writeIfChanged(const std::filesystem::path& path, const std::string& content)
{
    std::ifstream old(path, std::ios::binary);
    // A missing or unreadable old file fails the stream test and falls through to writing.
    if (old && std::string(std::istreambuf_iterator<char>(old), std::istreambuf_iterator<char>()) == content)
        return true;
    // The content is written to a sibling file and renamed over the target, so a failed write
    // leaves the old file as it was.
    std::filesystem::path temporary = path;
    temporary += ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!(out << content) || !out.flush())
            return false;
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    return !error;
}

bool readSources(TextTableReader& reader, const std::string& folder)
{
    if (reader.readFolder(folder))
        return true;
    std::fprintf(stderr, "%s\n", reader.error().c_str());
    return false;
}

int generate(const std::string& folder, const std::filesystem::path& output)
{
    TextTableReader reader;
    if (!readSources(reader, folder))
        return kExitBadSources;
    std::error_code error;
    // A failure to create the folder is not reported here. It surfaces when writing the first file
    // fails.
    std::filesystem::create_directories(output, error);
    // Both contents are made from the same source before either file is written.
    for (const auto& [name, content] : {std::pair{"StringId.h", writeStringIdHeader(reader.source())},
                                        std::pair{"TextTables.cpp", writeTextTablesSource(reader.source())}}) {
        std::filesystem::path path = output / name;
        if (!writeIfChanged(path, content)) {
            std::fprintf(stderr, "%s: cannot be written\n", path.string().c_str());
            return kExitBadSources;
        }
    }
    return 0;
}

int keyedSlots(const TextTableSource& table)
{
    return static_cast<int>(std::count_if(table.keys.begin(), table.keys.end(),
                                          [](const std::string& key) { return !key.empty(); }));
}

int check(const std::string& folder)
{
    TextTableReader reader;
    if (!readSources(reader, folder))
        return kExitBadSources;
    const TextTableSource& table = reader.source();
    TextTableView view = table.view();
    std::vector<TextRuleFailure> failures = checkTextTable(view);
    // The texts figure counts keyed slots and is the same for every row. The carried-in-English
    // and failure counts are per row.
    for (int row = 0; row < LANGUAGE_MAX; ++row) {
        const std::vector<bool>& carried = table.carriedInEnglish[row];
        auto failed = std::count_if(failures.begin(), failures.end(),
                                    [&](const TextRuleFailure& failure) { return failure.row == row; });
        std::printf("%s: %d texts, %d carried in English, %d rule failures\n", std::string(kLanguageCodes[row]).c_str(),
                    keyedSlots(table), static_cast<int>(std::count(carried.begin(), carried.end(), true)),
                    static_cast<int>(failed));
    }
    for (const TextRuleFailure& failure : failures)
        std::printf("%s\n", describeFailure(view, failure).c_str());
    // Every failure is printed first, and any failure at all makes the exit status nonzero.
    return failures.empty() ? 0 : kExitRulesFail;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string mode = argc > 1 ? argv[1] : "";
    // Each mode needs exactly its own number of arguments; anything else prints the usage and
    // exits with 3.
    if (mode == "--generate" && argc == 4)
        return generate(argv[2], argv[3]);
    if (mode == "--check" && argc == 3)
        return check(argv[2]);
    return usage();
}
