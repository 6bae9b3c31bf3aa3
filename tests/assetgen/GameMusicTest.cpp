/*
 * Checks the songs that gameMusic makes. Their paths must equal the loader's music streams one for
 * one, and each rendered song, decoded by the game's decoder, must be stereo at 44100 Hz, 45 to
 * 120 seconds long, unclipped and loud enough. Played by the game's mixer as a looping stream,
 * each must also come round without a gap or a click. The songs are rendered once, in parallel,
 * and shared by the tests that need them.
 */
#include "GameMusic.h"

#include "assetgen/HeardAudio.h"
#include "assetgen/LoaderFiles.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Song {
    std::string path;
    std::string file;
};

// Every song, each on a thread of its own.
const std::vector<Song>& songs()
{
    // This is built on the first call and then kept for the rest of the run. Each thread writes
    // only its own slot k, so no lock is needed, and every thread is joined before the vector is
    // returned.
    static const std::vector<Song> all = [] {
        const std::vector<AudioRecipe> recipes = gameMusic();
        std::vector<Song> made(recipes.size());
        std::vector<std::thread> workers;
        for (size_t k = 0; k < recipes.size(); ++k)
            workers.emplace_back([&made, &recipes, k] { made[k] = {recipes[k].path, recipes[k].render()}; });
        for (std::thread& worker : workers)
            worker.join();
        return made;
    }();
    return all;
}

}  // namespace

TEST(GameMusicTest, EveryLoaderStreamIsASongHere)
{
    // The recipes' paths alone: rendering every song is for the tests below.
    std::set<std::string> made;
    for (const AudioRecipe& recipe : gameMusic())
        made.insert(recipe.path);
    std::set<std::string> streams;
    for (const LoaderFile& file : loaderFiles()) {
        if (file.kind == LoaderFile::kMusic)
            streams.insert(file.path);
    }
    // Set equality reports both a loader stream with no song and a song the loader never lists.
    EXPECT_EQ(made, streams);
}

TEST(GameMusicTest, EverySongIsAStereoMinuteOrTwoHeardAndUnclipped)
{
    for (const Song& song : songs()) {
        const HeardAudio heard = hear(song.file);
        ASSERT_TRUE(heard.bDecoded) << song.path;
        EXPECT_EQ(heard.channels, 2u) << song.path;
        EXPECT_EQ(heard.rate, 44100u) << song.path;
        EXPECT_GE(heard.seconds, 45.0) << song.path;
        EXPECT_LE(heard.seconds, 120.0) << song.path;
        EXPECT_LE(heard.peakDb, -0.5) << song.path;
        EXPECT_GE(heard.loudnessDb, -16.0) << song.path;
    }
}

TEST(GameMusicTest, EverySongLoopsWithoutAGapOrAClick)
{
    for (const Song& song : songs()) {
        // Passing true has the mixer play the song as a stream rather than as a loaded sample.
        const LoopJoin join = hearLoopJoin(song.file, true);
        EXPECT_GT(join.quietestRms, 0.01) << song.path << ": a gap at the join";
        // The step at the join may exceed the largest step in the 0.1 s around it by at most 0.005
        // of full scale.
        EXPECT_LE(join.step, join.elsewhere + 0.005) << song.path << ": a click at the join";
    }
}
