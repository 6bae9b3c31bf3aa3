// The game's pictures and sounds: what making them costs the build, and what
// reading them costs the game. First every texture, sprite table, sound and
// music stream drawn, synthesised and written on every core into a scratch
// folder, as the build's asset generator makes them, and the size of the
// archives the build packed. Then every texture and sound the loader names
// read once from those archives and decoded through the game's own readers:
// the sprite table's preload record, the image reader and the OGG Vorbis
// decoder.

#include "BenchEngine.h"
#include "BenchTargets.h"
#include "CountingDevice.h"

#include "core/DataFolder.h"
#include "core/FileManager.h"
#include "core/MemoryFile.h"
#include "core/Utf8.h"
#include "media/MemoryImageFile.h"
#include "media/OggDecoder.h"
#include "media/Texture.h"

#include "app/LoaderTables.h"

#include "AssetWriter.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

constexpr double kGenerationGoalSeconds = 60.0;
const std::u16string kMainArchive = u"QZ7.dat";
const std::u16string kLanguageArchive = u"QZ7.dat.language";

using Engine = bench::BenchEngine<bench::CountingDevice>;

// What the runs made and read, for the report after the table.
AssetWriter::Summary generated;
struct Decoded {
    int textures = 0;
    int64_t pixels = 0;
    int sounds = 0;
    double secondsOfSound = 0.0;
} decoded;

void BM_GenerateAssets(benchmark::State& state)
{
    bench::ScratchDataHome scratch;
    for (auto _ : state) {
        try {
            generated = AssetWriter::writeAll(scratch.path / "assets");
        } catch (const std::exception& failure) {
            state.SkipWithError(failure.what());
            break;
        }
    }
}
BENCHMARK(BM_GenerateAssets)->Unit(benchmark::kSecond)->Iterations(1);

// A file the loader reads from the archives, and whether it is a picture.
struct LoadedFile {
    std::u16string path;
    bool bTexture;
};

// Every file the loader's tables name, each once (a file registered under
// two names is read once): the music streams, the sounds, the textures and
// the textures registered with the last of them.
const std::vector<LoadedFile>& loadedFiles()
{
    static const std::vector<LoadedFile> files = [] {
        std::vector<LoadedFile> all;
        std::set<std::u16string_view> seen;
        const auto add = [&](const char16_t* path, bool bTexture) {
            if (seen.insert(path).second)
                all.push_back({path, bTexture});
        };
        for (const LoaderStream& stream : LoaderTables::kStreams)
            add(stream.path, false);
        for (const LoaderSound& sound : LoaderTables::kSounds)
            add(sound.path, false);
        for (const LoaderTexture& texture : LoaderTables::kTextures)
            add(texture.path, true);
        for (const LoaderTexture& texture : LoaderTables::kExtraTextures)
            add(texture.path, true);
        return all;
    }();
    return files;
}

// The engine with the main and the language archives mounted, the main one
// first, as the loader leaves them; files come from the archives only.
class MountedArchives {
public:
    MountedArchives()
    {
        FileManager& files = *engine.engine->pFileManager;
        files.bUseWad = true;
        files.useWad(getProgramFolder() + kMainArchive);
        files.useWad(getProgramFolder() + kLanguageArchive);
    }

    // The first texture (or, when bTextures is false, sound or song) the
    // loader names that the archives lack; empty when they hold them all.
    // The game would end there, so it is looked for before timing.
    std::string firstMissing(bool bTextures) const
    {
        const FileManager& files = *engine.engine->pFileManager;
        for (const LoadedFile& file : loadedFiles())
            if (file.bTexture == bTextures && !files.exists(file.path))
                return wideToUtf8(file.path);
        return {};
    }

    Engine engine;
};

void BM_DecodeEveryTexture(benchmark::State& state)
{
    MountedArchives archives;
    if (const std::string missing = archives.firstMissing(true); !missing.empty()) {
        state.SkipWithError((missing + " is not in the archives").c_str());
        return;
    }
    for (auto _ : state) {
        decoded.textures = 0;
        decoded.pixels = 0;
        for (const LoadedFile& file : loadedFiles()) {
            if (!file.bTexture)
                continue;
            // The texture's own steps: its table from the preload record, then
            // its picture.
            const Texture::SpriteTable table = Texture::loadSpriteTable(file.path, false);
            const MemoryImageFile image(0, file.path);
            benchmark::DoNotOptimize(table.frames.data());
            benchmark::DoNotOptimize(image.pImageData);
            ++decoded.textures;
            decoded.pixels += int64_t(image.width) * image.height;
        }
    }
}
BENCHMARK(BM_DecodeEveryTexture)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_DecodeEverySound(benchmark::State& state)
{
    MountedArchives archives;
    if (const std::string missing = archives.firstMissing(false); !missing.empty()) {
        state.SkipWithError((missing + " is not in the archives").c_str());
        return;
    }
    std::vector<int16_t> block(2 * 4096);
    for (auto _ : state) {
        decoded.sounds = 0;
        decoded.secondsOfSound = 0.0;
        for (const LoadedFile& file : loadedFiles()) {
            if (file.bTexture)
                continue;
            const MemoryFile bytes(0, file.path);
            OggDecoder decoder(bytes.buffer.pData, bytes.buffer.size);
            if (decoder.open() != OggDecoder::OpenResult::Opened) {
                state.SkipWithError((wideToUtf8(file.path) + " does not decode").c_str());
                return;
            }
            uint64_t frames = 0;
            while (const uint32_t read = decoder.read(block.data(), 4096))
                frames += read;
            ++decoded.sounds;
            decoded.secondsOfSound += double(frames) / decoder.rate();
        }
    }
}
BENCHMARK(BM_DecodeEverySound)->Unit(benchmark::kMillisecond)->Iterations(1);

// The archives beside the programs (the main one, the language one and the
// code pages' ones, all named after the main one), with their sizes in bytes.
std::map<std::string, uintmax_t> packedArchives()
{
    std::map<std::string, uintmax_t> sizes;
    const std::string prefix = wideToUtf8(kMainArchive);
    for (const auto& entry : std::filesystem::directory_iterator(wideToUtf8(getProgramFolder()))) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && name.starts_with(prefix))
            sizes[name] = entry.file_size();
    }
    return sizes;
}

void reportArchives()
{
    uintmax_t total = 0;
    std::string each;
    for (const auto& [name, size] : packedArchives()) {
        total += size;
        char line[96];
        std::snprintf(line, sizeof line, "%s%s %.2f MB", each.empty() ? "" : ", ", name.c_str(), size / 1e6);
        each += line;
    }
    std::printf("archives the build packed: %.2f MB in all (%s)\n", total / 1e6, each.c_str());
}

}  // namespace

int main(int argc, char** argv)
{
    return bench::runAndCheck(argc, argv, [](const bench::Timings& timings) {
        const double generation = bench::microseconds(timings, "BM_GenerateAssets");
        if (generation >= 0.0) {
            const double seconds = generation / 1e6;
            bench::printTarget("whole asset generation on " + std::to_string(std::thread::hardware_concurrency()) +
                                   " cores",
                               seconds, "s", "< 60", seconds < kGenerationGoalSeconds);
            std::printf("asset generation wrote %zu textures and %zu sounds: %zu files, %.1f MB\n",
                        generated.textureCount, generated.soundCount, generated.fileCount, generated.byteCount / 1e6);
        }
        reportArchives();
        const double textures = bench::microseconds(timings, "BM_DecodeEveryTexture");
        const double sounds = bench::microseconds(timings, "BM_DecodeEverySound");
        if (textures >= 0.0)
            std::printf("reading and decoding every texture once from the archives: %d textures, %.1f Mpixels, "
                        "%.1f ms\n",
                        decoded.textures, decoded.pixels / 1e6, textures / 1000.0);
        if (sounds >= 0.0)
            std::printf("reading and decoding every sound and song once from the archives: %d files, %.0f s of "
                        "sound, %.1f ms\n",
                        decoded.sounds, decoded.secondsOfSound, sounds / 1000.0);
        if (textures >= 0.0 && sounds >= 0.0)
            std::printf("decoding every texture and sound once, on one core: %.1f ms\n",
                        (textures + sounds) / 1000.0);
    });
}
