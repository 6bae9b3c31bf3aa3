// The harmonics: groups of three streams of twelve birds that cross the
// screen along a wave-shaped path, one group after another, each bird
// leaving when its path is done; a safe zone below the centre. Numbers
// worked out by hand on the 800 x 480 screen (half sizes 400 and 240).

#include "WaveWorld.h"

#include "enemies/Zorbel.h"
#include "flow/CarouselWaves.h"
#include "flow/FormationGroup.h"
#include "world/WarningStrip.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class HarmonicsWaveTest : public WaveWorld {
protected:
    FormationGroup* streams(GroupReleaser& releaser)
    {
        return dynamic_cast<FormationGroup*>(releaser.heldMembers()->getFirstChild());
    }
};

}  // namespace

// Wave 12 has one group of 36 birds, wave 82 two.
TEST_F(HarmonicsWaveTest, CountsTheBirdsOfEachWave)
{
    startWaiting();
    build(12);
    EXPECT_EQ(leafEnemies(), 36);
    build(82);
    EXPECT_EQ(leafEnemies(), 72);
}

// The title on the clients, and a green "SAFE ZONE" ring a quarter of the
// screen's height below the centre.
TEST_F(HarmonicsWaveTest, ShowsItsTitleAndASafeZone)
{
    startWaiting();
    build(12);
    world->frames(5);
    EXPECT_EQ(shownLetters(*client(), 1), u"Wave 12");
    EXPECT_EQ(shownLetters(*client(), 2), english(STR_WAVEHARMONICS));
    auto* strip = dynamic_cast<WarningStrip*>(client()->pHazardLayer->getFirstChild());
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->position.x, 0.0f);
    EXPECT_EQ(strip->position.y, -120.0f);
    EXPECT_EQ(strip->color & 0x00FFFFFFu, 0x0000FF00u) << "green: safe";
    EXPECT_EQ(server()->pHazardLayer->getFirstChild(), nullptr);
}

// One group in play at a time; in each, three releasers in play starting
// 0, 3 and 6 s late, a bird every 0.25 s; every bird upright, leaving when
// its path is done, which keeps the motion's own end factor; the streams
// at heights 0, 100 and 200, the middle one from the right.
TEST_F(HarmonicsWaveTest, BuildsThreeStreamsAGroup)
{
    startWaiting();
    FormationGroup* inTurn = streams(*build(82));
    ASSERT_NE(inTurn, nullptr);
    EXPECT_EQ(inTurn->maxActive, 1);
    std::vector<EnemyGroup*> groups = childrenOf<EnemyGroup>(inTurn->heldMembers());
    ASSERT_EQ(groups.size(), 2u);
    for (EnemyGroup* group : groups) {
        std::vector<GroupReleaser*> releasers = childrenOf<GroupReleaser>(group);
        ASSERT_EQ(releasers.size(), 3u);
        for (size_t k = 0; k < 3; ++k) {
            EXPECT_EQ(releasers[k]->releaseCountdown, 3.0 * double(k));
            EXPECT_EQ(releasers[k]->releaseIntervalMin, 0.25);
            EXPECT_EQ(releasers[k]->releaseIntervalMax, 0.25);
            std::vector<Zorbel*> birds = childrenOf<Zorbel>(releasers[k]->heldMembers());
            ASSERT_EQ(birds.size(), 12u);
            for (Zorbel* bird : birds) {
                EXPECT_TRUE(bird->bUpright);
                EXPECT_TRUE(bird->attachNode()->bRemoveOwnerWhenDone);
            }
            BezierMotion* way = entryOf(*birds[11]);
            ASSERT_NE(way, nullptr);
            EXPECT_EQ(way->speed, 0.2f);
            EXPECT_TRUE(way->bSpeedIsRate);
            EXPECT_EQ(way->endFactor, -1.0f);
            const float s = k == 1 ? -1.0f : 1.0f;
            const float y0 = 100.0f * float(k);
            expectPath(*way,
                       {{-440.0f * s, y0, 55.0f * s, 0.0f},
                        {-200.0f * s, y0 - 192.0f, 55.0f * s, 0.0f},
                        {0.0f, y0 + 60.0f, 55.0f * s, 0.0f},
                        {200.0f * s, y0 - 192.0f, 55.0f * s, 0.0f},
                        {440.0f * s, y0, 55.0f * s, 0.0f}},
                       "stream " + std::to_string(k));
        }
    }
}

// Nobody shoots: each bird leaves at the end of its five-second path, the
// second group comes only once every bird of the first is gone, and the
// wave ends by itself.
TEST_F(HarmonicsWaveTest, BirdsLeaveAtTheEndOfTheirPathAndTheGroupsFollowInTurn)
{
    startWaiting();
    GroupReleaser* releaser = build(82);
    FormationGroup* inTurn = streams(*releaser);
    std::vector<EnemyGroup*> groups = childrenOf<EnemyGroup>(inTurn->heldMembers());
    Zorbel* firstBird = childrenOf<Zorbel>(childrenOf<GroupReleaser>(groups[0]).at(0)->heldMembers()).at(0);
    const int32_t firstUID = firstBird->objectUID;
    const int32_t firstGroupUID = groups[0]->objectUID;
    ASSERT_TRUE(world->runUntil([&] { return !firstBird->bUntouchable; }, 1.0));
    world->frames(int(4.5 / LockstepWorld::kFrame));
    EXPECT_NE(world->server->findObject(uint32_t(firstUID)), nullptr) << "still on its way at 4.5 s";
    EXPECT_TRUE(goneEverywhere(firstUID, 1.0)) << "gone at 5 s";
    // The first group's last bird starts at 6 + 11 x 0.25 s and flies 5 s.
    EXPECT_EQ(groups[1]->getParent(), inTurn->heldMembers());
    ASSERT_TRUE(world->runUntil([&] { return groups[1]->getParent() == inTurn; }, 12.0));
    EXPECT_EQ(world->server->findObject(uint32_t(firstGroupUID)), nullptr);
    const int32_t uid = releaser->objectUID;
    EXPECT_TRUE(goneEverywhere(uid, 20.0)) << "the wave ends with nobody shooting";
    EXPECT_EQ(world->settle(), "");
}

// Every machine builds and plays the same streams; also over a bad line
// with a machine that joins late.
TEST_F(HarmonicsWaveTest, EveryMachineBuildsAndPlaysTheSameWave)
{
    EXPECT_EQ(playInLockstep(12, 7.0), "");
    EXPECT_EQ(playInLockstep(82, 3.0), "");
    EXPECT_EQ(playOverABadLineWithALateJoiner(12, 4.0), "");
}
