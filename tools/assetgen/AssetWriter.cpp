/*
 * Generates the game's sprite and audio files from recipes and writes each one to
 * output/archive/path. writeAll collects every recipe and refuses any path claimed twice. It then
 * renders sounds and draws sprites in parallel, each job filling its own preallocated slot. Once
 * every job has finished, the calling thread encodes and writes the files one by one, counting
 * files and bytes. drawAllSprites performs only the parallel drawing step. Any failure is reported
 * with its recipe's path.
 */
#include "AssetWriter.h"

#include "AssetArchive.h"
#include "Recipes.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <fstream>
#include <functional>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>

namespace fs = std::filesystem;

namespace {

// Runs job(0) .. job(count - 1) on every core. The first failure is thrown
// again on the calling thread once all workers have stopped.
void runEverywhere(size_t count, const std::function<void(size_t)>& job)
{
    // Workers share this counter, so each index is handed out exactly once.
    std::atomic<size_t> nextJob{0};
    std::atomic<bool> bFailed{false};
    std::exception_ptr failure;
    std::mutex failureLock;
    // hardware_concurrency may report 0, so at least one worker always runs.
    const unsigned workerCount = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::thread> workers;
    for (unsigned w = 0; w < workerCount; ++w) {
        workers.emplace_back([&] {
            // After a failure, no worker takes a new job, though jobs already running still
            // finish.
            for (size_t k = nextJob++; k < count && !bFailed; k = nextJob++) {
                try {
                    job(k);
                } catch (...) {
                    // The lock keeps only the first exception when several workers fail together.
                    std::lock_guard<std::mutex> hold(failureLock);
                    if (!failure)
                        failure = std::current_exception();
                    bFailed = true;
                }
            }
        });
    }
    // Every worker must be joined before rethrowing, because they hold references to this
    // function's locals.
    for (std::thread& worker : workers)
        worker.join();
    if (failure)
        std::rethrow_exception(failure);
}

// Every path once: a second recipe for a path would silently replace the first.
void refuseDuplicates(const std::vector<SpriteRecipe>& sprites, const std::vector<AudioRecipe>& sounds)
{
    std::set<std::string> seen;
    const auto claim = [&seen](const std::string& path) {
        // set::insert reports false in .second when the path is already present.
        if (!seen.insert(path).second)
            throw std::runtime_error("two recipes for " + path);
    };
    for (const SpriteRecipe& recipe : sprites)
        claim(recipe.path);
    for (const AudioRecipe& recipe : sounds)
        claim(recipe.path);
}

std::vector<SpriteRecipe> allSprites()
{
    std::vector<SpriteRecipe> sprites = interfaceSprites();
    for (const std::vector<SpriteRecipe>& group : {creatureSprites(), extraSprites()})
        sprites.insert(sprites.end(), group.begin(), group.end());
    return sprites;
}

std::vector<AudioRecipe> allSounds()
{
    std::vector<AudioRecipe> sounds = gameSounds();
    const std::vector<AudioRecipe> music = gameMusic();
    sounds.insert(sounds.end(), music.begin(), music.end());
    return sounds;
}

void writeFile(const fs::path& output, const std::string& path, const void* bytes, size_t size)
{
    // For example, the language flags picture and its companion files go under QZ7.dat.language;
    // all other paths go under QZ7.dat.
    const fs::path target = output / AssetArchive::archiveFor(path) / path;
    fs::create_directories(target.parent_path());
    std::ofstream file(target, std::ios::binary | std::ios::trunc);
    file.write(static_cast<const char*>(bytes), std::streamsize(size));
    // The stream state is checked after the write, so both a failed open and a failed write throw.
    if (!file)
        throw std::runtime_error("cannot write " + target.string());
}

}  // namespace

AssetWriter::Summary AssetWriter::writeAll(const fs::path& output)
{
    const std::vector<SpriteRecipe> sprites = allSprites();
    const std::vector<AudioRecipe> sounds = allSounds();
    refuseDuplicates(sprites, sounds);

    // Sounds and music take longest; they start first.
    std::vector<std::string> rendered(sounds.size());
    std::vector<SpriteFiles::Drawn> drawn(sprites.size());
    runEverywhere(sounds.size() + sprites.size(), [&](size_t k) {
        // Jobs below sounds.size() are sounds and the rest are sprites. With 3 sounds, job 4 is
        // sprite 1.
        const bool bSound = k < sounds.size();
        const char* path = bSound ? sounds[k].path : sprites[k - sounds.size()].path;
        try {
            if (bSound)
                rendered[k] = sounds[k].render();
            else
                drawn[k - sounds.size()] = SpriteFiles::draw(sprites[k - sounds.size()]);
        } catch (const std::exception& failure) {
            // The message is prefixed with the recipe path, and runEverywhere rethrows it on the
            // caller.
            throw std::runtime_error(std::string(path) + ": " + failure.what());
        }
    });

    Summary summary;
    // textureCount and soundCount count recipes; fileCount counts the files written, since one
    // picture can encode to several files.
    summary.textureCount = sprites.size();
    summary.soundCount = sounds.size();
    for (const SpriteFiles::Drawn& picture : drawn) {
        for (const SpriteFiles::File& file : SpriteFiles::encode(picture)) {
            writeFile(output, file.path, file.bytes.data(), file.bytes.size());
            ++summary.fileCount;
            summary.byteCount += file.bytes.size();
        }
    }
    for (size_t k = 0; k < sounds.size(); ++k) {
        // An empty render is treated as a failure rather than written as an empty file.
        if (rendered[k].empty())
            throw std::runtime_error(std::string(sounds[k].path) + ": no sound was made");
        writeFile(output, sounds[k].path, rendered[k].data(), rendered[k].size());
        ++summary.fileCount;
        summary.byteCount += rendered[k].size();
    }
    return summary;
}

std::vector<SpriteFiles::Drawn> AssetWriter::drawAllSprites()
{
    const std::vector<SpriteRecipe> sprites = allSprites();
    // Sounds are not gathered here, so only sprite paths are checked for duplicates.
    refuseDuplicates(sprites, {});
    std::vector<SpriteFiles::Drawn> drawn(sprites.size());
    runEverywhere(sprites.size(), [&](size_t k) {
        try {
            drawn[k] = SpriteFiles::draw(sprites[k]);
        } catch (const std::exception& failure) {
            throw std::runtime_error(std::string(sprites[k].path) + ": " + failure.what());
        }
    });
    return drawn;
}
