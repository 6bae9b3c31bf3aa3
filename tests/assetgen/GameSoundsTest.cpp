/*
 * Checks the effects and jingles that gameSounds makes. Every loader sound and every looped sample
 * must have a recipe. Each effect is rendered twice at the same time on several threads, and both
 * renderings must be identical. Decoded, each must be 44100 Hz, within a length range that depends
 * on whether it is a jingle, and peak at or below -1 dB. Looped samples must also last at least
 * 0.5 s and join without a gap or a click in the mixer.
 */
#include "GameSounds.h"

#include "assetgen/HeardAudio.h"
#include "assetgen/LoaderFiles.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

// The samples the loader registers as looping.
const std::set<std::string> kLoopedSamples = {
    "sfx/(lightningMiss).ogg", "sfx/lightningHit.ogg", "sfx/(plasmaMiss).ogg", "sfx/(plasmaHit).ogg",
    "sfx/(ufoEngine).ogg",     "sfx/(redBeam).ogg",    "sfx/(greenBeam).ogg",  "sfx/(plimbeam).ogg",
};

// Only paths that start with sfx/music/ count as jingles, because rfind from position 0 can match
// only at the start.
bool isJingle(const std::string& path)
{
    return path.rfind("sfx/music/", 0) == 0;
}

// Every effect, rendered twice at once on several threads, as the tool does.
struct Rendered {
    std::vector<AudioRecipe> recipes;
    std::vector<std::string> first;
    std::vector<std::string> second;
};

const Rendered& rendered()
{
    // The 2n jobs, where n is the number of recipes, are handed out through the atomic counter.
    // Even job 2k renders recipe k into first and odd job 2k+1 into second, so each slot has a
    // single writer. For example, with 3 recipes, job 3 fills second[1]. At least two threads run
    // even when hardware_concurrency reports 0 or 1.
    static const Rendered all = [] {
        Rendered r;
        r.recipes = gameSounds();
        r.first.resize(r.recipes.size());
        r.second.resize(r.recipes.size());
        std::atomic<size_t> next{0};
        std::vector<std::thread> workers;
        for (unsigned w = 0; w < std::max(2u, std::thread::hardware_concurrency()); ++w) {
            workers.emplace_back([&] {
                for (size_t job = next++; job < 2 * r.recipes.size(); job = next++)
                    (job % 2 == 0 ? r.first : r.second)[job / 2] = r.recipes[job / 2].render();
            });
        }
        for (std::thread& worker : workers)
            worker.join();
        return r;
    }();
    return all;
}

}  // namespace

TEST(GameSoundsTest, EveryLoaderSoundIsAnEffectHere)
{
    // The recipes' paths alone: rendering every effect is for the tests below.
    std::set<std::string> made;
    for (const AudioRecipe& recipe : gameSounds())
        made.insert(recipe.path);
    for (const LoaderFile& file : loaderFiles()) {
        if (file.kind == LoaderFile::kSound) {
            // Each loader sound needs exactly one recipe. Recipes the loader does not name are not
            // reported here.
            EXPECT_EQ(made.count(file.path), 1u) << file.path;
        }
    }
    // Looped samples are checked on their own, whether or not the loader list above names them.
    for (const std::string& looped : kLoopedSamples)
        EXPECT_EQ(made.count(looped), 1u) << looped;
}

TEST(GameSoundsTest, EveryEffectDecodesHeardAndUnclippedTheSameEveryTime)
{
    const Rendered& r = rendered();
    for (size_t k = 0; k < r.recipes.size(); ++k) {
        const std::string path = r.recipes[k].path;
        // The two renderings, made at the same time, must match byte for byte.
        EXPECT_TRUE(r.first[k] == r.second[k]) << path << " differs between two renderings";
        const HeardAudio heard = hear(r.first[k]);
        ASSERT_TRUE(heard.bDecoded) << path;
        EXPECT_EQ(heard.rate, 44100u) << path;
        // Jingles are short tunes; effects are short, the hyperspace drive
        // the longest of them.
        const double shortest = isJingle(path) ? 2.0 : 0.015;
        const double longest = isJingle(path) ? 12.0 : 7.0;
        EXPECT_GE(heard.seconds, shortest) << path;
        EXPECT_LE(heard.seconds, longest) << path;
        EXPECT_LE(heard.peakDb, -1.0) << path;
        EXPECT_GE(heard.loudnessDb, -24.0) << path;
        if (kLoopedSamples.count(path)) {
            EXPECT_GE(heard.seconds, 0.5) << path << ": a loop this short would buzz";
        }
    }
}

TEST(GameSoundsTest, LoopedEffectsJoinWithoutAClick)
{
    const Rendered& r = rendered();
    for (size_t k = 0; k < r.recipes.size(); ++k) {
        if (!kLoopedSamples.count(r.recipes[k].path))
            continue;
        // Passing false has the mixer load the file as a looping sample and play it on one of its
        // channels, not as a stream.
        const LoopJoin join = hearLoopJoin(r.first[k], false);
        EXPECT_GT(join.quietestRms, 0.01) << r.recipes[k].path << ": a gap at the join";
        EXPECT_LE(join.step, join.elsewhere + 0.005) << r.recipes[k].path << ": a click at the join";
    }
}
