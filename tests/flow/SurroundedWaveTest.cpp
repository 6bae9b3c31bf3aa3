// The surrounded wave: four streams of birds, one in play at a time, a bird
// every quarter second, each looping through the middle of the screen in
// swings of 0.8, 0.65 and 0.5 half heights and leaving on the far side; a
// safe zone of radius 100 round the centre. Numbers worked out by hand on
// the 800 x 480 screen (half sizes 400 and 240).

#include "WaveWorld.h"

#include "enemies/Zorbel.h"
#include "flow/FormationGroup.h"
#include "flow/ZorbelWaves.h"
#include "text/Language.h"
#include "world/WarningStrip.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class SurroundedWaveTest : public WaveWorld {
protected:
    static FormationGroup* streams(GroupReleaser& wave)
    {
        return dynamic_cast<FormationGroup*>(wave.heldMembers()->getFirstChild());
    }
    GroupReleaser* buildStreams(int32_t count, float speed)
    {
        return build(18, [=](WaveBuilder& builder) -> Enemy* {
            return ZorbelWaves::spawnWaveSurrounded(builder, count, speed);
        });
    }
};

}  // namespace

// Four streams of 12 birds at wave 18, of 20 at wave 75.
TEST_F(SurroundedWaveTest, CountsTheBirdsOfEachWave)
{
    startWaiting();
    const struct {
        int32_t wave;
        int32_t birds;
    } cases[] = {{18, 48}, {75, 80}};
    for (const auto& c : cases) {
        build(c.wave);
        EXPECT_EQ(leafEnemies(), c.birds) << "wave " << c.wave;
        EXPECT_STREQ(server()->waveGeneratorName, "Surrounded");
    }
}

// The title on the clients, and a green "SAFE ZONE" ring round the centre.
TEST_F(SurroundedWaveTest, ShowsItsTitleAndASafeZoneAtTheCentre)
{
    startWaiting();
    build(75);
    world->frames(5);
    EXPECT_EQ(shownLetters(*client(), 1), u"Wave 75");
    EXPECT_EQ(shownLetters(*client(), 2), english(STR_WAVESURROUNDED));
    auto* strip = dynamic_cast<WarningStrip*>(client()->pHazardLayer->getFirstChild());
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->position.x, 0.0f);
    EXPECT_EQ(strip->position.y, 0.0f);
    EXPECT_EQ(strip->color & 0x00FFFFFFu, 0x0000FF00u) << "green: safe";
    EXPECT_EQ(server()->pHazardLayer->getFirstChild(), nullptr);
}

// One stream in play at a time: from the left near the top, the left near
// the bottom, the right near the top, the right near the bottom. Each bird
// flies at the wave's speed in pixels a second, faces its way (not
// upright), keeps its own attach factor and leaves at the end of its path.
TEST_F(SurroundedWaveTest, BuildsFourStreamsFromEachQuarter)
{
    startWaiting();
    FormationGroup* inTurn = streams(*build(18));
    ASSERT_NE(inTurn, nullptr);
    EXPECT_EQ(inTurn->maxActive, 1);
    std::vector<GroupReleaser*> releasers = childrenOf<GroupReleaser>(inTurn->heldMembers());
    ASSERT_EQ(releasers.size(), 4u);
    const struct {
        float sx, sy;
    } quarters[] = {{1.0f, 1.0f}, {1.0f, -1.0f}, {-1.0f, 1.0f}, {-1.0f, -1.0f}};
    for (size_t s = 0; s < 4; ++s) {
        const std::string what = "stream " + std::to_string(s);
        ASSERT_NE(releasers[s], nullptr) << what;
        EXPECT_EQ(releasers[s]->releaseCountdown, 0.0) << what;
        EXPECT_EQ(releasers[s]->releaseIntervalMin, 0.25) << what;
        EXPECT_EQ(releasers[s]->releaseIntervalMax, 0.25) << what;
        std::vector<Zorbel*> birds = childrenOf<Zorbel>(releasers[s]->heldMembers());
        ASSERT_EQ(birds.size(), 12u) << what;
        for (Zorbel* bird : birds) {
            ASSERT_NE(bird, nullptr) << what;
            EXPECT_FALSE(bird->bUpright) << what;
            EXPECT_TRUE(bird->attachNode()->bRemoveOwnerWhenDone) << what;
            BezierMotion* way = entryOf(*bird);
            ASSERT_NE(way, nullptr) << what;
            EXPECT_EQ(way->speed, 250.0f) << what;
            EXPECT_FALSE(way->bSpeedIsRate) << what;
            EXPECT_EQ(way->endFactor, -1.0f) << what;
        }
        const float sx = quarters[s].sx;
        const float sy = quarters[s].sy;
        expectPath(*entryOf(*birds[5]),
                   {{-440.0f * sx, 192.0f * sy, 0.0f, 0.0f},
                    {0.0f, 192.0f * sy, 400.0f * sx, 0.0f},
                    {0.0f, -192.0f * sy, -400.0f * sx, 0.0f},
                    {0.0f, 156.0f * sy, 300.0f * sx, 0.0f},
                    {0.0f, -156.0f * sy, -300.0f * sx, 0.0f},
                    {0.0f, 120.0f * sy, 200.0f * sx, 0.0f},
                    {440.0f * sx, 120.0f * sy, 0.0f, 0.0f}},
                   what);
    }
}

// Nobody shoots: the birds leave at the end of their paths, each stream
// comes only once every bird of the one before is gone, and the wave ends
// by itself.
TEST_F(SurroundedWaveTest, BirdsLeaveAtTheEndOfTheirPathAndTheStreamsFollowInTurn)
{
    startWaiting();
    EXPECT_EQ(playUnshotInTurn(*buildStreams(2, 2000.0f), 3.0), "");
}

// No birds: four empty streams, each gone as soon as it is in play, and
// the wave ends within a few frames.
TEST_F(SurroundedWaveTest, NoBirdsEndsTheWaveAtOnce)
{
    startWaiting();
    const int32_t uid = buildStreams(0, 250.0f)->objectUID;
    EXPECT_EQ(leafEnemies(), 0);
    EXPECT_EQ(built<GroupReleaser>().size(), 5u) << "four streams in the wave's own releaser";
    EXPECT_TRUE(goneEverywhere(uid, 0.5));
}

// Every machine builds and plays the same streams; also over a bad line
// with a machine that joins late.
TEST_F(SurroundedWaveTest, EveryMachineBuildsAndPlaysTheSameWave)
{
    EXPECT_EQ(playInLockstep(18, 5.0), "");
    EXPECT_EQ(playOverABadLineWithALateJoiner(75, 3.0), "");
}
