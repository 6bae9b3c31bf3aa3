// The carousel: rings of birds on a hub 50 pixels above the centre that
// turns clockwise at one radian a second; ring i has radius 100 + 50 i, 8 +
// 4 i birds of skin 3 i, enters from its own side 2 i seconds late, and is
// refilled only once all its birds are gone. Numbers worked out by hand on
// the 800 x 480 screen.

#include "WaveWorld.h"

#include "enemies/Zorbel.h"
#include "flow/CarouselWaves.h"
#include "flow/FormationGroup.h"
#include "world/SpinMotion.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class CarouselWaveTest : public WaveWorld {
protected:
    EnemyGroup* hub(GroupReleaser& releaser)
    {
        return dynamic_cast<EnemyGroup*>(releaser.heldMembers()->getFirstChild());
    }
};

}  // namespace

// Waves 8, 52 and 105: two rings filled three times, three rings twice,
// four rings once.
TEST_F(CarouselWaveTest, CountsTheBirdsOfEachCarousel)
{
    startWaiting();
    const struct {
        int32_t wave;
        int32_t birds;
    } cases[] = {{8, 3 * (8 + 12)}, {52, 2 * (8 + 12 + 16)}, {105, 8 + 12 + 16 + 20}};
    for (const auto& c : cases) {
        build(c.wave);
        EXPECT_EQ(leafEnemies(), c.birds) << "wave " << c.wave;
    }
}

// More rings than there are ways in are cut to four; none builds an empty
// hub, which ends at once and the wave with it.
TEST_F(CarouselWaveTest, RingsBeyondTheFourthAreLeftOutAndNoRingEndsAtOnce)
{
    startWaiting();
    build(8, [](WaveBuilder& builder) -> Enemy* { return CarouselWaves::spawnWaveCarousel(builder, 6, 1); });
    EXPECT_EQ(leafEnemies(), 56);
    EXPECT_EQ(built<FormationGroup>().size(), 4u);
    const int32_t uid = build(8, [](WaveBuilder& builder) -> Enemy* {
                            return CarouselWaves::spawnWaveCarousel(builder, 0, 3);
                        })->objectUID;
    EXPECT_EQ(leafEnemies(), 0);
    EXPECT_TRUE(goneEverywhere(uid, 2.0));
}

// "Wave 8" on line 1 and the title on line 2, on the clients only.
TEST_F(CarouselWaveTest, ShowsItsTitle)
{
    startWaiting();
    build(8);
    world->frames(5);
    EXPECT_EQ(shownLetters(*client(), 1), u"Wave 8");
    EXPECT_EQ(shownLetters(*client(), 2), english(STR_WAVECAROUSEL));
    EXPECT_EQ(shownLetters(*server(), 2), u"");
}

// The hub, its endless clockwise turn, and each ring: a rank keeping one
// filling in play, fillings of the ring's birds starting 2 i s late, every
// bird upright, of skin 3 i, flying in from the ring's side to its place
// on the ring with a handle pointing away from the hub.
TEST_F(CarouselWaveTest, BuildsTheHubAndItsRings)
{
    startWaiting();
    EnemyGroup* centre = hub(*build(105));
    ASSERT_NE(centre, nullptr);
    AttachNode& node = *centre->attachNode();
    EXPECT_EQ(node.localPosition.x, 0.0f);
    EXPECT_EQ(node.localPosition.y, 50.0f);
    EXPECT_EQ(node.localAngle, 0.0f);
    EXPECT_EQ(node.attachFactor, 0.0f);
    std::vector<MotionController*> motions = motionsOf(*centre);
    ASSERT_EQ(motions.size(), 1u);
    auto* turn = dynamic_cast<SpinMotion*>(motions[0]);
    ASSERT_NE(turn, nullptr);
    EXPECT_EQ(turn->spinRate, -1.0f);
    EXPECT_EQ(turn->angle, 0.0f);

    std::vector<FormationGroup*> rings = childrenOf<FormationGroup>(centre);
    ASSERT_EQ(rings.size(), 4u);
    // Ring: its way in; a bird b and where it ends, (r cos a, r sin a) with
    // a = 2 pi b / n, its handle the same vector.
    const struct {
        PathExpectation entry;
        size_t bird;
        float x, y;
    } ringCases[] = {
        {{440.0f, 0.0f, -200.0f, 200.0f}, 0, 100.0f, 0.0f},
        {{-440.0f, 0.0f, 200.0f, 200.0f}, 3, 0.0f, 150.0f},
        {{440.0f, 264.0f, -200.0f, 200.0f}, 8, -200.0f, 0.0f},
        {{440.0f, 264.0f, 200.0f, 200.0f}, 15, 0.0f, -250.0f},
    };
    for (size_t ring = 0; ring < 4; ++ring) {
        ASSERT_NE(rings[ring], nullptr);
        EXPECT_EQ(rings[ring]->maxActive, 1);
        std::vector<GroupReleaser*> fillings = childrenOf<GroupReleaser>(rings[ring]->heldMembers());
        ASSERT_EQ(fillings.size(), 1u);
        EXPECT_EQ(fillings[0]->releaseCountdown, 2.0 * double(ring));
        EXPECT_EQ(fillings[0]->releaseIntervalMin, 0.25);
        EXPECT_EQ(fillings[0]->releaseIntervalMax, 0.25);
        std::vector<Zorbel*> birds = childrenOf<Zorbel>(fillings[0]->heldMembers());
        ASSERT_EQ(birds.size(), 8u + 4u * ring);
        for (Zorbel* bird : birds) {
            EXPECT_TRUE(bird->bUpright);
            if (bird->skinEnum != Zorbel::kSpecialSkin) {
                EXPECT_EQ(bird->skinEnum, 3 * int32_t(ring));
            }
        }
        const auto& c = ringCases[ring];
        BezierMotion* way = entryOf(*birds[c.bird]);
        ASSERT_NE(way, nullptr);
        EXPECT_EQ(way->speed, 0.5f);
        EXPECT_TRUE(way->bSpeedIsRate);
        EXPECT_EQ(way->endFactor, 1.0f);
        std::vector<WaveBuilder::PathPoint> points = pathPoints(*way);
        ASSERT_EQ(points.size(), 2u);
        expectPath(*way, {c.entry, {c.x, c.y, c.x, c.y}}, "ring " + std::to_string(ring));
    }
}

// Shooting ring 0's birds brings its next filling at once (its countdown is
// 0) while ring 1's next filling waits for ring 1's birds.
TEST_F(CarouselWaveTest, ARingRefillsOnlyOnceAllItsBirdsAreGone)
{
    startWaiting();
    EnemyGroup* centre = hub(*build(8));
    std::vector<FormationGroup*> rings = childrenOf<FormationGroup>(centre);
    ASSERT_EQ(rings.size(), 2u);
    std::vector<GroupReleaser*> ringZero = childrenOf<GroupReleaser>(rings[0]->heldMembers());
    std::vector<GroupReleaser*> ringOne = childrenOf<GroupReleaser>(rings[1]->heldMembers());
    ASSERT_EQ(ringZero.size(), 3u);
    std::vector<Zorbel*> first = childrenOf<Zorbel>(ringZero[0]->heldMembers());
    // Every bird of both rings' first fillings in play: 2 s + 11 x 0.25 s.
    ASSERT_TRUE(world->runUntil([&] { return ringOne[0]->heldMembers()->countChildren() == 0; }, 10.0));
    EXPECT_EQ(ringZero[1]->getParent(), rings[0]->heldMembers());
    std::vector<int32_t> uids;
    for (Zorbel* bird : first)
        uids.push_back(bird->objectUID);
    world->asServer([&] {
        for (int32_t uid : uids)
            if (KivBase* bird = world->server->findObject(uint32_t(uid)))
                bird->destroy();
    });
    ASSERT_TRUE(world->runUntil([&] { return ringZero[1]->getParent() == rings[0]; }, 1.0));
    world->frames(2);
    EXPECT_EQ(ringZero[1]->heldMembers()->countChildren(), 7) << "its first bird at once";
    EXPECT_EQ(ringOne[1]->getParent(), rings[1]->heldMembers()) << "ring 1 still has its birds";
    EXPECT_EQ(membershipReportSettled(), "");
}

// Every machine builds and plays the same carousels; also over a bad line
// with a machine that joins late.
TEST_F(CarouselWaveTest, EveryMachineBuildsAndPlaysTheSameWave)
{
    for (int32_t wave : {8, 105})
        EXPECT_EQ(playInLockstep(wave, 5.0), "") << "wave " << wave;
    EXPECT_EQ(playOverABadLineWithALateJoiner(52, 4.0), "");
}
