// Reading the game's files out of its archives: mounting a directory of 2,000
// entries, then every entry through the data blocks, stored raw and compressed,
// against reading the same bytes out of the archive with plain system reads.
//
// The archives are packed once, with the game's own writer, into a temporary
// folder that is removed at the end.

#include "BenchTargets.h"
#include "core/FileManager.h"
#include "core/GlobalRandom.h"
#include "core/MemoryFile.h"
#include "core/Utf8.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kEntryCount = 2000;
// Entry sizes spread evenly on a log scale, like the game's mix of small ini
// and font tables, mid-sized sounds and large textures.
constexpr double kSmallestEntry = 256;
constexpr double kLargestEntry = 128 * 1024;
constexpr double kGoalStoredRatio = 1.5;

// Text-like bytes that zlib shrinks to about a third.
std::string entryBytes(std::mt19937& generator, size_t size)
{
    static const char* const words[] = {"sprite ", "frame ", "0.125 ", "alpha ", "wave ", "\r\n", "=", "42 "};
    std::string bytes;
    while (bytes.size() < size)
        bytes += words[generator() % std::size(words)];
    bytes.resize(size);
    for (size_t i = 0; i < size; i += 7)
        bytes[i] = char(generator());
    return bytes;
}

// Raw bytes of one entry as the plain reads find them.
struct EntrySpan {
    uint32_t offset;
    uint32_t size;
};

class BenchArchives {
public:
    BenchArchives()
    {
        std::random_device entropy;
        do
            folder = fs::temp_directory_path() / ("qz7-bench-files-" + std::to_string(entropy()));
        while (!fs::create_directory(folder));
        writeEntries();
        pack(false, storedPath());
        pack(true, compressedPath());
        listStoredEntries();
    }
    ~BenchArchives()
    {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    fs::path storedPath() const { return folder / "stored.dat"; }
    fs::path compressedPath() const { return folder / "compressed.dat"; }

    std::vector<std::u16string> names;
    std::vector<EntrySpan> storedSpans;  // in the order of names
    uint64_t totalBytes = 0;

private:
    void writeEntries()
    {
        std::mt19937 generator(2024);
        std::uniform_real_distribution<double> logSize(std::log(kSmallestEntry), std::log(kLargestEntry));
        for (int i = 0; i < kEntryCount; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "gfx/set%02d/entry%04d.tga", i % 16, i);
            fs::create_directories((folder / name).parent_path());
            std::string bytes = entryBytes(generator, size_t(std::exp(logSize(generator))));
            std::ofstream(folder / name, std::ios::binary) << bytes;
            names.push_back(utf8ToWide(name));
            totalBytes += bytes.size();
        }
    }

    void pack(bool bCompressed, const fs::path& archive)
    {
        fs::path previous = fs::current_path();
        fs::current_path(folder);
        {
            FileManager writer;
            for (const std::u16string& name : names)
                writer.collectFile(u"bench", name);
            randomSeed = 1;
            writer.saveSubWad(bCompressed, u"bench", utf8ToWide(archive.string()));
        }
        fs::current_path(previous);
    }

    void listStoredEntries()
    {
        FileManager reader;
        reader.useWad(utf8ToWide(storedPath().string()));
        for (const std::u16string& name : names) {
            const WadEntry& entry = reader.entries.at(name);
            storedSpans.push_back({entry.offset, entry.storedSize});
        }
    }

    fs::path folder;
};

BenchArchives& archives()
{
    static BenchArchives made;
    return made;
}

void countEntries(benchmark::State& state)
{
    state.SetItemsProcessed(int64_t(state.iterations()) * kEntryCount);
    state.SetBytesProcessed(int64_t(state.iterations() * archives().totalBytes));
}

void BM_MountArchive(benchmark::State& state)
{
    std::u16string path = utf8ToWide(archives().storedPath().string());
    for (auto _ : state) {
        FileManager reader;
        reader.useWad(path);
        benchmark::DoNotOptimize(reader.entries.size());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kEntryCount);
}

void readEveryEntry(benchmark::State& state, const fs::path& archive)
{
    FileManager reader;
    reader.useWad(utf8ToWide(archive.string()));
    for (auto _ : state) {
        for (const std::u16string& name : archives().names) {
            MemoryFile file(0, name);
            benchmark::DoNotOptimize(file.buffer.pData);
        }
    }
    countEntries(state);
}

void BM_ReadStoredEntries_FileManager(benchmark::State& state)
{
    readEveryEntry(state, archives().storedPath());
}

void BM_ReadCompressedEntries_FileManager(benchmark::State& state)
{
    readEveryEntry(state, archives().compressedPath());
}

// What the file manager is measured against: for each entry, open the archive,
// seek to the entry and read it whole into a new array.
void BM_ReadStoredEntries_PlainReads(benchmark::State& state)
{
    std::string path = archives().storedPath().string();
    for (auto _ : state) {
        for (const EntrySpan& span : archives().storedSpans) {
            int file = open(path.c_str(), O_RDONLY);
            lseek(file, off_t(span.offset), SEEK_SET);
            auto bytes = std::make_unique_for_overwrite<uint8_t[]>(span.size);
            if (read(file, bytes.get(), span.size) != ssize_t(span.size))
                state.SkipWithError("short read");
            close(file);
            benchmark::DoNotOptimize(bytes.get());
        }
    }
    countEntries(state);
}

BENCHMARK(BM_MountArchive)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadStoredEntries_FileManager)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadStoredEntries_PlainReads)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadCompressedEntries_FileManager)->Unit(benchmark::kMillisecond);

void checkStoredRatio(const bench::Timings& timings)
{
    auto ours = timings.find("BM_ReadStoredEntries_FileManager");
    auto plain = timings.find("BM_ReadStoredEntries_PlainReads");
    if (ours == timings.end() || plain == timings.end())
        return;  // filtered out of this run
    double ratio = ours->second / plain->second;
    bench::printTarget("stored entries vs plain reads", ratio, "x", "<= 1.5", ratio <= kGoalStoredRatio);
}

}  // namespace

int main(int argc, char** argv)
{
    return bench::runAndCheck(argc, argv, checkStoredRatio);
}
