// Saucers: flying saucers of four sizes cross from 480 pixels left of the
// centre to 480 right of it in a straight line at their own height, one
// every 0.25 to 2.5 s, the larger the faster. Numbers worked out by hand on
// the 800 x 480 screen (half sizes 400 and 240); the draws replayed from a
// copy of the server's generator.

#include "WaveWorld.h"

#include "enemies/FlyingSaucer.h"
#include "flow/BalloonWaves.h"
#include "world/LinearMotion.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class SaucerWaveTest : public WaveWorld {};

}  // namespace

// Waves 23, 78 and 112: the saucers, their intervals, "Wave n" and the title.
TEST_F(SaucerWaveTest, CountsTimesAndTitlesEachWave)
{
    startWaiting();
    const struct {
        int32_t wave;
        int32_t saucers;
    } cases[] = {{23, 20}, {78, 35}, {112, 40}};
    for (const auto& c : cases) {
        const std::string what = "wave " + std::to_string(c.wave);
        GroupReleaser* saucers = rootOf<GroupReleaser>(*build(c.wave));
        ASSERT_NE(saucers, nullptr) << what;
        EXPECT_EQ(leafEnemies(), c.saucers) << what;
        EXPECT_EQ(saucers->releaseCountdown, 0.0) << what;
        EXPECT_EQ(saucers->releaseIntervalMin, double(0.25f)) << what;
        EXPECT_EQ(saucers->releaseIntervalMax, double(2.5f)) << what;
        EXPECT_STREQ(server()->waveGeneratorName, "Saucers");
        world->frames(5);
        EXPECT_EQ(shownLetters(*client(), 1), waveLine(c.wave)) << what;
        EXPECT_EQ(shownLetters(*client(), 2), english(STR_WAVESAUCERS))
            << what;
    }
}

// Each saucer, by its draws in order: its height (getF(1.25) - 0.5 of the
// half height) and its size (getI(4)); it flies at 100 + 50 x size pixels
// a second (never the 300 of the range's top) from (-480, y) on the screen
// to (480, y) and is removed there.
TEST_F(SaucerWaveTest, FliesEachSaucerStraightAcrossAtItsDrawnHeight)
{
    startWaiting();
    GroupReleaser* releaser = rootOf<GroupReleaser>(*build(78));
    ASSERT_NE(releaser, nullptr);
    std::vector<FlyingSaucer*> saucers = childrenOf<FlyingSaucer>(releaser->heldMembers());
    ASSERT_EQ(saucers.size(), 35u);
    inServerLockstep([&] {
        for (size_t i = 0; i < saucers.size(); ++i) {
            const std::string what = "saucer " + std::to_string(i);
            ASSERT_NE(saucers[i], nullptr) << what;
            const float y = (generatorBefore.getF(1.25f) - 0.5f) * 240.0f;
            const int32_t size = int32_t(generatorBefore.getI(4));
            EXPECT_EQ(saucers[i]->saucerType, size) << what;
            const AttachNode& node = *saucers[i]->attachNode();
            EXPECT_TRUE(node.bRemoveOwnerWhenDone) << what;
            EXPECT_NEAR(node.localPosition.x, -480.0f, 0.001f) << what;
            EXPECT_EQ(node.localPosition.y, y) << what;
            EXPECT_EQ(node.localAngle, 0.0f) << what;
            EXPECT_EQ(node.attachFactor, 0.0f) << what;
            std::vector<MotionController*> motions = motionsOf(*saucers[i]);
            ASSERT_EQ(motions.size(), 1u) << what;
            auto* across = dynamic_cast<LinearMotion*>(motions[0]);
            ASSERT_NE(across, nullptr) << what;
            EXPECT_EQ(across->speed, 100.0f + 50.0f * float(size)) << what;
            EXPECT_FALSE(across->bSpeedIsRate) << what;
            EXPECT_NEAR(across->target.x, 480.0f, 0.001f) << what;
            EXPECT_EQ(across->target.y, y) << what;
            EXPECT_GE(y, -120.0f) << what;
            EXPECT_LT(y, 180.0f) << what;
        }
    });
    EXPECT_TRUE(generatorBefore == world->server->random) << "no other draw";
}

// A saucer nobody shoots is removed at the right: at 960 pixels a second,
// a second after it leaves. A count of 0 builds nothing and its empty
// releaser ends the wave at once.
TEST_F(SaucerWaveTest, ASaucerLeavesAtTheRightAndNoSaucersEndAtOnce)
{
    startWaiting();
    GroupReleaser* releaser = rootOf<GroupReleaser>(*build(23, [](WaveBuilder& builder) -> Enemy* {
        return BalloonWaves::spawnWaveSaucers(builder, 1, 0.0f, 0.0f, 960.0f, 960.0f);
    }));
    ASSERT_NE(releaser, nullptr);
    FlyingSaucer* saucer = childrenOf<FlyingSaucer>(releaser->heldMembers()).at(0);
    const int32_t uid = saucer->objectUID;
    ASSERT_TRUE(world->runUntil([&] { return !saucer->bUntouchable; }, 1.0));
    world->frames(int(0.9 / LockstepWorld::kFrame));
    EXPECT_NE(world->server->findObject(uint32_t(uid)), nullptr) << "still crossing";
    EXPECT_TRUE(goneEverywhere(uid, 0.5));

    const int32_t emptyUID = build(23, [](WaveBuilder& builder) -> Enemy* {
                                 return BalloonWaves::spawnWaveSaucers(builder, 0, 0.25f, 2.5f, 100.0f, 300.0f);
                             })->objectUID;
    EXPECT_EQ(leafEnemies(), 0);
    EXPECT_TRUE(goneEverywhere(emptyUID, 2.0));
}

// Every machine builds and plays the same saucers; also over a bad line
// with a machine that joins late.
TEST_F(SaucerWaveTest, EveryMachineBuildsAndPlaysTheSameWave)
{
    EXPECT_EQ(playInLockstep(23, 4.0), "");
    EXPECT_EQ(playOverABadLineWithALateJoiner(112, 3.0), "");
}
