// Acrobatics: four squadrons, one in play at a time, a bird every quarter
// second, each looping from just outside one corner across to the opposite
// corner along six points in screen placement; the first two birds of a
// squadron wear skins 15 and 18, the rest skin 0. Numbers worked out by
// hand on the 800 x 480 screen (half sizes 400 and 240).

#include "WaveWorld.h"

#include "enemies/Zorbel.h"
#include "flow/AcrobaticsWaves.h"
#include "flow/FormationGroup.h"
#include "text/Language.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class AcrobaticsWaveTest : public WaveWorld {
protected:
    // The squadrons the wave's generator call i returned, in turn.
    static std::vector<GroupReleaser*> squadrons(GroupReleaser& wave, size_t call = 0)
    {
        std::vector<FormationGroup*> calls = childrenOf<FormationGroup>(wave.heldMembers());
        if (call >= calls.size() || calls[call] == nullptr)
            return {};
        EXPECT_EQ(calls[call]->maxActive, 1);
        return childrenOf<GroupReleaser>(calls[call]->heldMembers());
    }
    GroupReleaser* buildSquadrons(int32_t count, float speed)
    {
        return build(2, [=](WaveBuilder& builder) -> Enemy* {
            return AcrobaticsWaves::spawnWaveAcrobatics(builder, count, false, false, speed);
        });
    }
};

}  // namespace

// Four squadrons a call: 16 birds at wave 2, 10 twice at wave 35, 14 twice
// at wave 115.
TEST_F(AcrobaticsWaveTest, CountsTheBirdsOfEachWave)
{
    startWaiting();
    const struct {
        int32_t wave;
        int32_t birds;
    } cases[] = {{2, 64}, {35, 80}, {115, 112}};
    for (const auto& c : cases) {
        build(c.wave);
        EXPECT_EQ(leafEnemies(), c.birds) << "wave " << c.wave;
        EXPECT_STREQ(server()->waveGeneratorName, "Acrobatics");
    }
}

// "Wave 2" on line 1 and the title on line 2, on the clients only.
TEST_F(AcrobaticsWaveTest, ShowsItsTitle)
{
    startWaiting();
    build(2);
    world->frames(5);
    EXPECT_EQ(shownLetters(*client(), 1), u"Wave 2");
    EXPECT_EQ(shownLetters(*client(), 2), english(STR_WAVEACROBATICS));
    EXPECT_EQ(shownLetters(*server(), 2), u"");
}

// Where each squadron comes in, by the mirror flags: unmirrored from the
// top right, bottom right, bottom left, top left; with both flags from the
// bottom left, top left, top right, bottom right, all 50 pixels to the
// right; with the x flag alone from the top left, bottom left, bottom
// right, top right. Waves 35 and 115 build the unmirrored call first.
TEST_F(AcrobaticsWaveTest, SquadronsComeInFromTheCornersInTurn)
{
    startWaiting();
    const struct {
        int32_t wave;
        size_t call;
        float corners[4][2];
    } cases[] = {
        {2, 0, {{440, 264}, {440, -264}, {-440, -264}, {-440, 264}}},
        {35, 0, {{440, 264}, {440, -264}, {-440, -264}, {-440, 264}}},
        {35, 1, {{-390, -264}, {-390, 264}, {490, 264}, {490, -264}}},
        {115, 1, {{-440, 264}, {-440, -264}, {440, -264}, {440, 264}}},
    };
    for (const auto& c : cases) {
        std::vector<GroupReleaser*> inTurn = squadrons(*build(c.wave), c.call);
        ASSERT_EQ(inTurn.size(), 4u) << "wave " << c.wave;
        for (size_t s = 0; s < 4; ++s) {
            const std::string what = "wave " + std::to_string(c.wave) + " call " + std::to_string(c.call) +
                                     " squadron " + std::to_string(s);
            ASSERT_NE(inTurn[s], nullptr) << what;
            Zorbel* bird = childrenOf<Zorbel>(inTurn[s]->heldMembers()).back();
            std::vector<WaveBuilder::PathPoint> points = pathPoints(*entryOf(*bird));
            ASSERT_EQ(points.size(), 6u) << what;
            EXPECT_EQ(points.front().position.x, c.corners[s][0]) << what;
            EXPECT_EQ(points.front().position.y, c.corners[s][1]) << what;
        }
    }
}

// The whole path, unmirrored and with both flags (sx = sy = -1, every x 50
// further right): in past the corner, a turn back round x = d - 200 sx, a
// second round x = d + 200 sx, out past the opposite corner. Every bird
// flies at 250 pixels a second in screen placement (the motion keeps the
// node's factor), faces its way and leaves at the end; the squadron lets a
// bird go every quarter second from the start.
TEST_F(AcrobaticsWaveTest, FliesTheLoopingPath)
{
    startWaiting();
    GroupReleaser& wave = *build(35);
    const struct {
        size_t call;
        std::initializer_list<PathExpectation> path;
    } cases[] = {
        {0,
         {{440, 264, -200, -200},
          {-200, 0, -200, 0},
          {-200, 180, 200, 0},
          {200, -180, 200, 0},
          {200, 0, -200, 0},
          {-440, -264, -200, -200}}},
        {1,
         {{-390, -264, 200, 200},
          {250, 0, 200, 0},
          {250, -180, -200, 0},
          {-150, 180, -200, 0},
          {-150, 0, 200, 0},
          {490, 264, 200, 200}}},
    };
    for (const auto& c : cases) {
        std::vector<GroupReleaser*> inTurn = squadrons(wave, c.call);
        ASSERT_EQ(inTurn.size(), 4u);
        EXPECT_EQ(inTurn[0]->releaseCountdown, 0.0);
        EXPECT_EQ(inTurn[0]->releaseIntervalMin, 0.25);
        EXPECT_EQ(inTurn[0]->releaseIntervalMax, 0.25);
        for (Zorbel* bird : childrenOf<Zorbel>(inTurn[0]->heldMembers())) {
            const std::string what = "call " + std::to_string(c.call) + " bird " + std::to_string(bird->objectUID);
            EXPECT_FALSE(bird->bUpright) << what;
            EXPECT_TRUE(bird->attachNode()->bRemoveOwnerWhenDone) << what;
            BezierMotion* way = entryOf(*bird);
            ASSERT_NE(way, nullptr) << what;
            EXPECT_EQ(way->speed, 250.0f) << what;
            EXPECT_FALSE(way->bSpeedIsRate) << what;
            EXPECT_EQ(way->endFactor, -1.0f) << what;
            expectPath(*way, c.path, what);
        }
    }
}

// Birds 1 and 2 of every squadron stand out with skins 15 and 18, the rest
// wear skin 0 whatever the planet, except a golden bird, which keeps its
// skin.
TEST_F(AcrobaticsWaveTest, TheFirstTwoBirdsOfASquadronStandOut)
{
    startWaiting();
    for (GroupReleaser* squadron : squadrons(*build(115))) {
        std::vector<Zorbel*> birds = childrenOf<Zorbel>(squadron->heldMembers());
        ASSERT_EQ(birds.size(), 14u);
        for (size_t i = 0; i < birds.size(); ++i) {
            const int32_t want = i == 0 ? 15 : i == 1 ? 18 : 0;
            if (birds[i]->skinEnum != Zorbel::kSpecialSkin) {
                EXPECT_EQ(birds[i]->skinEnum, want) << "bird " << i;
            }
        }
    }
}

// Nobody shoots: each bird leaves beyond the opposite corner, the next
// squadron comes only once every bird of the one before is gone, and the
// wave ends by itself.
TEST_F(AcrobaticsWaveTest, BirdsLeaveBeyondTheFarCornerAndTheSquadronsFollowInTurn)
{
    startWaiting();
    EXPECT_EQ(playUnshotInTurn(*buildSquadrons(2, 2500.0f), 3.0), "");
}

// No birds: four empty squadrons, each gone as soon as it is in play, and
// the wave ends within a few frames.
TEST_F(AcrobaticsWaveTest, NoBirdsEndsTheWaveAtOnce)
{
    startWaiting();
    const int32_t uid = buildSquadrons(0, 250.0f)->objectUID;
    EXPECT_EQ(leafEnemies(), 0);
    EXPECT_EQ(built<GroupReleaser>().size(), 5u) << "four squadrons in the wave's own releaser";
    EXPECT_TRUE(goneEverywhere(uid, 0.5));
}

// Every machine builds and plays the same squadrons; also over a bad line
// with a machine that joins late.
TEST_F(AcrobaticsWaveTest, EveryMachineBuildsAndPlaysTheSameWave)
{
    EXPECT_EQ(playInLockstep(2, 5.0), "");
    EXPECT_EQ(playInLockstep(35, 3.0), "");
    EXPECT_EQ(playOverABadLineWithALateJoiner(115, 3.0), "");
}
