// Balloons: birds hanging from balloons float across from either side along
// a curve that rises 50 pixels at a quarter and three quarters of its way,
// one every interval, and leave 40 pixels beyond the far edge. Numbers
// worked out by hand on the 800 x 480 screen (half sizes 400 and 240); the
// draws replayed from a copy of the server's generator.

#include "WaveWorld.h"

#include "enemies/ZorbelBalloon.h"
#include "flow/BalloonWaves.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class BalloonWaveTest : public WaveWorld {};

}  // namespace

// Waves 3, 55 and 108: the balloons, their interval, "Wave n" and the title.
TEST_F(BalloonWaveTest, CountsTimesAndTitlesEachWave)
{
    startWaiting();
    const struct {
        int32_t wave;
        int32_t balloons;
        double interval;
    } cases[] = {{3, 20, 1.5}, {55, 30, 1.0}, {108, 50, 0.75}};
    for (const auto& c : cases) {
        const std::string what = "wave " + std::to_string(c.wave);
        GroupReleaser* balloons = rootOf<GroupReleaser>(*build(c.wave));
        ASSERT_NE(balloons, nullptr) << what;
        EXPECT_EQ(leafEnemies(), c.balloons) << what;
        EXPECT_EQ(balloons->releaseCountdown, 0.0) << what;
        EXPECT_EQ(balloons->releaseIntervalMin, c.interval) << what;
        EXPECT_EQ(balloons->releaseIntervalMax, c.interval) << what;
        EXPECT_STREQ(server()->waveGeneratorName, "Balloon");
        world->frames(5);
        EXPECT_EQ(shownLetters(*client(), 1), waveLine(c.wave)) << what;
        EXPECT_EQ(shownLetters(*client(), 2), english(STR_WAVEBALLOON))
            << what;
    }
}

// Each balloon, by its draws in order: its side (getI(2) of 0 goes left to
// right), its height (getF(1.0) - 0.25 of the half height), its stage
// (minStage + getI(stages)) and its speed along the path (minSpeed +
// getF(range)); five points with handles of 100 along its way, no end
// factor, removed at the end.
TEST_F(BalloonWaveTest, FloatsEachBalloonAlongItsDrawnCurve)
{
    startWaiting();
    const struct {
        int32_t wave;
        uint32_t stages;
        int32_t minStage;
        float minSpeed, speedRange;
    } cases[] = {{3, 2, 3, 50.0f, 25.0f}, {55, 4, 0, 50.0f, 50.0f}, {108, 2, 0, 50.0f, 100.0f}};
    for (const auto& c : cases) {
        GroupReleaser* releaser = rootOf<GroupReleaser>(*build(c.wave));
        ASSERT_NE(releaser, nullptr);
        std::vector<ZorbelBalloon*> balloons = childrenOf<ZorbelBalloon>(releaser->heldMembers());
        inServerLockstep([&] {
            for (size_t i = 0; i < balloons.size(); ++i) {
                const std::string what = "wave " + std::to_string(c.wave) + " balloon " + std::to_string(i);
                ASSERT_NE(balloons[i], nullptr) << what;
                const float s = generatorBefore.getI(2) == 0 ? 1.0f : -1.0f;
                const float y = (generatorBefore.getF(1.0f) - 0.25f) * 240.0f;
                const int32_t stage = c.minStage + int32_t(generatorBefore.getI(c.stages));
                const float speed = c.minSpeed + generatorBefore.getF(c.speedRange);
                EXPECT_EQ(balloons[i]->stage, stage) << what;
                EXPECT_TRUE(balloons[i]->attachNode()->bRemoveOwnerWhenDone) << what;
                BezierMotion* path = entryOf(*balloons[i]);
                ASSERT_NE(path, nullptr) << what;
                EXPECT_EQ(path->speed, speed) << what;
                EXPECT_FALSE(path->bSpeedIsRate) << what;
                EXPECT_EQ(path->endFactor, -1.0f) << what;
                expectPath(*path,
                           {{-440.0f * s, y, 100.0f * s, 0.0f},
                            {-200.0f * s, y + 50.0f, 100.0f * s, 0.0f},
                            {0.0f, y, 100.0f * s, 0.0f},
                            {200.0f * s, y + 50.0f, 100.0f * s, 0.0f},
                            {440.0f * s, y, 100.0f * s, 0.0f}},
                           what);
                EXPECT_GE(y, -60.0f) << what;
                EXPECT_LT(y, 180.0f) << what;
            }
        });
        EXPECT_TRUE(generatorBefore == world->server->random) << "wave " << c.wave << ": no other draw";
    }
}

// One stage for all still draws getI(1) in its place (always 0); a count of
// 0 builds nothing and its empty releaser ends the wave at once.
TEST_F(BalloonWaveTest, OneStageStillDrawsAndNoBalloonsEndAtOnce)
{
    startWaiting();
    GroupReleaser* releaser = rootOf<GroupReleaser>(*build(3, [](WaveBuilder& builder) -> Enemy* {
        return BalloonWaves::spawnWaveBalloon(builder, 3, 1.0f, 60.0f, 60.0f, 2, 2);
    }));
    ASSERT_NE(releaser, nullptr);
    for (ZorbelBalloon* balloon : childrenOf<ZorbelBalloon>(releaser->heldMembers())) {
        ASSERT_NE(balloon, nullptr);
        EXPECT_EQ(balloon->stage, 2);
        EXPECT_EQ(entryOf(*balloon)->speed, 60.0f);
    }
    inServerLockstep([&] {
        for (int i = 0; i < 3; ++i) {
            generatorBefore.getI(2);
            generatorBefore.getF(1.0f);
            generatorBefore.getI(1);
        }
    });
    EXPECT_TRUE(generatorBefore == world->server->random) << "three draws a balloon; getF(0) draws nothing";

    const int32_t uid = build(3, [](WaveBuilder& builder) -> Enemy* {
                            return BalloonWaves::spawnWaveBalloon(builder, 0, 1.0f, 50.0f, 75.0f, 3, 4);
                        })->objectUID;
    EXPECT_EQ(leafEnemies(), 0);
    EXPECT_TRUE(goneEverywhere(uid, 2.0));
}

// A balloon nobody shoots leaves at the far end of its path: at 1000
// pixels a second the 880 pixels and the bobs take about a second.
TEST_F(BalloonWaveTest, ABalloonLeavesBeyondTheFarEdge)
{
    startWaiting();
    GroupReleaser* releaser = rootOf<GroupReleaser>(*build(3, [](WaveBuilder& builder) -> Enemy* {
        return BalloonWaves::spawnWaveBalloon(builder, 1, 1.0f, 1000.0f, 1000.0f, 0, 0);
    }));
    ASSERT_NE(releaser, nullptr);
    ZorbelBalloon* balloon = childrenOf<ZorbelBalloon>(releaser->heldMembers()).at(0);
    const int32_t uid = balloon->objectUID;
    ASSERT_TRUE(world->runUntil([&] { return !balloon->bUntouchable; }, 1.0));
    world->frames(int(0.7 / LockstepWorld::kFrame));
    EXPECT_NE(world->server->findObject(uint32_t(uid)), nullptr) << "still crossing";
    EXPECT_TRUE(goneEverywhere(uid, 1.0));
}

// Every machine builds and plays the same balloons; also over a bad line
// with a machine that joins late.
TEST_F(BalloonWaveTest, EveryMachineBuildsAndPlaysTheSameWave)
{
    EXPECT_EQ(playInLockstep(3, 4.0), "");
    EXPECT_EQ(playInLockstep(108, 3.0), "");
    EXPECT_EQ(playOverABadLineWithALateJoiner(55, 3.0), "");
}
