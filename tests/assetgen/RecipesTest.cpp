/*
 * Cross-checks the asset recipes against the list of files the game loads. Sprite recipes are
 * gathered from three groups, and audio recipes from sounds and music. Every loaded path must be
 * made by exactly one recipe of the matching kind, and every recipe must make a loaded path and
 * carry a description. Every sprite is then drawn twice in parallel, and both drawings must give
 * identical pixels, enough frames, and frames that lie inside the picture.
 */
#include "Recipes.h"
#include "SpriteFiles.h"

#include "assetgen/LoaderFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

std::vector<SpriteRecipe> everySprite()
{
    std::vector<SpriteRecipe> sprites = interfaceSprites();
    for (const std::vector<SpriteRecipe>& group : {creatureSprites(), extraSprites()})
        sprites.insert(sprites.end(), group.begin(), group.end());
    return sprites;
}

std::vector<AudioRecipe> everySound()
{
    std::vector<AudioRecipe> sounds = gameSounds();
    for (const AudioRecipe& recipe : gameMusic())
        sounds.push_back(recipe);
    return sounds;
}

// How many recipes make each path, pictures and sounds apart.
std::map<std::string, int> countPaths(const std::vector<SpriteRecipe>& sprites)
{
    std::map<std::string, int> counts;
    for (const SpriteRecipe& recipe : sprites)
        ++counts[recipe.path];
    return counts;
}

std::map<std::string, int> countPaths(const std::vector<AudioRecipe>& sounds)
{
    std::map<std::string, int> counts;
    for (const AudioRecipe& recipe : sounds)
        ++counts[recipe.path];
    return counts;
}

// A path missing from the loader list falls back to needing one frame.
int minFramesOf(const std::string& path)
{
    for (const LoaderFile& file : loaderFiles())
        if (path == file.path)
            return file.minFrames;
    return 1;
}

}  // namespace

TEST(RecipesTest, EveryFileTheGameLoadsIsMadeExactlyOnce)
{
    const std::map<std::string, int> pictures = countPaths(everySprite());
    const std::map<std::string, int> sounds = countPaths(everySound());
    for (const LoaderFile& file : loaderFiles()) {
        // Textures must come from picture recipes, and sounds and music from audio recipes; a path
        // found on the other side fails even when the matching side has it once.
        const std::map<std::string, int>& makers = file.kind == LoaderFile::kTexture ? pictures : sounds;
        const std::map<std::string, int>& others = file.kind == LoaderFile::kTexture ? sounds : pictures;
        const auto found = makers.find(file.path);
        // A missing path counts as zero makers, so both absence and duplicates fail with the path
        // printed.
        EXPECT_EQ(found == makers.end() ? 0 : found->second, 1) << file.path;
        EXPECT_EQ(others.count(file.path), 0u) << file.path;
    }
}

TEST(RecipesTest, EveryRecipeMakesAFileTheGameLoads)
{
    std::set<std::string> loaded;
    for (const LoaderFile& file : loaderFiles())
        loaded.insert(file.path);
    for (const SpriteRecipe& recipe : everySprite()) {
        // count on a set is 0 or 1; 1 means the recipe's path is one the game loads, whatever its
        // kind.
        EXPECT_EQ(loaded.count(recipe.path), 1u) << recipe.path;
        EXPECT_NE(std::string(recipe.what), "") << recipe.path;
    }
    for (const AudioRecipe& recipe : everySound()) {
        EXPECT_EQ(loaded.count(recipe.path), 1u) << recipe.path;
        EXPECT_NE(std::string(recipe.what), "") << recipe.path;
    }
}

TEST(RecipesTest, TexturesDrawTheFramesTheirUsersNeedTheSameWayEveryTime)
{
    // Each picture is drawn twice, on two threads at once as the tool does:
    // the same bytes both times, and at least the frames the game draws,
    // each inside the picture.
    const std::vector<SpriteRecipe> sprites = everySprite();
    std::vector<SpriteFiles::Drawn> first(sprites.size());
    std::vector<SpriteFiles::Drawn> second(sprites.size());
    // Jobs run from 0 to 2n-1: even job 2k draws sprite k into first and odd job 2k+1 draws it
    // into second, so each slot is written by exactly one job, e.g. job 7 fills second[3], while
    // the two drawings of a sprite may overlap in time.
    std::atomic<size_t> next{0};
    std::vector<std::thread> workers;
    // At least two workers, even when hardware_concurrency reports zero or one, so drawings can
    // run at the same time.
    for (unsigned w = 0; w < std::max(2u, std::thread::hardware_concurrency()); ++w) {
        workers.emplace_back([&] {
            for (size_t job = next++; job < 2 * sprites.size(); job = next++)
                (job % 2 == 0 ? first : second)[job / 2] = SpriteFiles::draw(sprites[job / 2]);
        });
    }
    for (std::thread& worker : workers)
        worker.join();

    for (size_t k = 0; k < sprites.size(); ++k) {
        const SpriteFiles::Drawn& drawn = first[k];
        EXPECT_TRUE(drawn.bgra == second[k].bgra) << drawn.path << " differs between two drawings";
        EXPECT_GE(int(drawn.frames.size()), minFramesOf(drawn.path)) << drawn.path;
        for (const SpriteSheet::Frame& frame : drawn.frames) {
            // Each frame needs a positive size and must fit inside the picture, e.g. left 32 with
            // width 32 fits a picture 64 wide but not one 63 wide.
            EXPECT_TRUE(frame.left >= 0 && frame.top >= 0 && frame.width > 0 && frame.height > 0 &&
                        frame.left + frame.width <= drawn.width && frame.top + frame.height <= drawn.height)
                << drawn.path;
        }
    }
}
