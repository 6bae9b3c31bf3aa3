// Reinforcements: a group of six birds every three seconds, placed at a
// drawn x0 in [-320, 320) just above the top edge and falling straight
// down at the wave's speed to 1.3 half heights below the centre; two birds
// drop in from above and four rise up the screen's edges from below, all
// ending in a V round the group, its tip pointing down. Numbers worked out
// by hand on the 800 x 480 screen (half sizes 400 and 240).

#include "WaveWorld.h"

#include "enemies/Zorbel.h"
#include "flow/AcrobaticsWaves.h"
#include "text/Language.h"
#include "world/LinearMotion.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class ReinforcementsWaveTest : public WaveWorld {
protected:
    // The falling groups the generator's releaser holds, in turn.
    static std::vector<EnemyGroup*> groupsOf(GroupReleaser& wave)
    {
        auto* groups = dynamic_cast<GroupReleaser*>(wave.heldMembers()->getFirstChild());
        if (!groups)
            return {};
        EXPECT_EQ(groups->releaseCountdown, 0.0);
        EXPECT_EQ(groups->releaseIntervalMin, 3.0);
        EXPECT_EQ(groups->releaseIntervalMax, 3.0);
        return childrenOf<EnemyGroup>(groups->heldMembers());
    }
    GroupReleaser* buildGroups(int32_t count, float speed)
    {
        return build(33, [=](WaveBuilder& builder) -> Enemy* {
            return AcrobaticsWaves::spawnWaveReinforcements(builder, count, speed);
        });
    }
};

}  // namespace

// Six birds a group: 10 groups at wave 33, 12 at wave 68, 15 at wave 83.
TEST_F(ReinforcementsWaveTest, CountsTheBirdsOfEachWave)
{
    startWaiting();
    const struct {
        int32_t wave;
        int32_t birds;
    } cases[] = {{33, 60}, {68, 72}, {83, 90}};
    for (const auto& c : cases) {
        build(c.wave);
        EXPECT_EQ(leafEnemies(), c.birds) << "wave " << c.wave;
        EXPECT_STREQ(server()->waveGeneratorName, "Reinforcements");
    }
}

// "Wave 83" on line 1 and the title on line 2, on the clients only.
TEST_F(ReinforcementsWaveTest, ShowsItsTitle)
{
    startWaiting();
    build(83);
    world->frames(5);
    EXPECT_EQ(shownLetters(*client(), 1), u"Wave 83");
    EXPECT_EQ(shownLetters(*client(), 2), english(STR_WAVEREINFORCEMENTS));
    EXPECT_EQ(shownLetters(*server(), 2), u"");
}

// Every group of wave 68: placed at x0 above the top edge in screen
// placement, falling at 100 pixels a second to (x0, -312) and ending
// there. Its birds, upright, all in the group from the start: the column
// drops from (x0, 288 + 100 j) to the slots (0, -50) and (0, 50); the
// sides rise from below the bottom up the edge at x -360 s and swing in to
// the V's arms, ending fully attached.
TEST_F(ReinforcementsWaveTest, BuildsFallingGroupsThatTheirBirdsFormAVAround)
{
    startWaiting();
    std::vector<EnemyGroup*> groups = groupsOf(*build(68));
    ASSERT_EQ(groups.size(), 12u);
    for (size_t g = 0; g < groups.size(); ++g) {
        const std::string what = "group " + std::to_string(g);
        ASSERT_NE(groups[g], nullptr) << what;
        AttachNode& node = *groups[g]->attachNode();
        const float x0 = node.localPosition.x;
        EXPECT_GE(x0, -320.0f) << what;
        EXPECT_LT(x0, 320.0f) << what;
        EXPECT_EQ(node.localPosition.y, 264.0f) << what;
        EXPECT_EQ(node.localAngle, 0.0f) << what;
        EXPECT_EQ(node.attachFactor, 0.0f) << what;
        EXPECT_TRUE(node.bRemoveOwnerWhenDone) << what;
        std::vector<MotionController*> fall = motionsOf(*groups[g]);
        ASSERT_EQ(fall.size(), 1u) << what;
        auto* line = dynamic_cast<LinearMotion*>(fall[0]);
        ASSERT_NE(line, nullptr) << what;
        EXPECT_EQ(line->speed, 100.0f) << what;
        EXPECT_FALSE(line->bSpeedIsRate) << what;
        EXPECT_EQ(line->target.x, x0) << what;
        EXPECT_EQ(line->target.y, -312.0f) << what;

        std::vector<Zorbel*> birds = childrenOf<Zorbel>(groups[g]);
        ASSERT_EQ(birds.size(), 6u) << what;
        for (Zorbel* bird : birds) {
            ASSERT_NE(bird, nullptr) << what;
            EXPECT_TRUE(bird->bUpright) << what;
        }
        // The column: one curve each.
        for (size_t j = 0; j < 2; ++j) {
            std::vector<MotionController*> motions = motionsOf(*birds[j]);
            ASSERT_EQ(motions.size(), 1u) << what;
            auto* way = dynamic_cast<BezierMotion*>(motions[0]);
            ASSERT_NE(way, nullptr) << what;
            EXPECT_FLOAT_EQ(way->speed, 0.4f - 0.1f * float(j)) << what;
            EXPECT_TRUE(way->bSpeedIsRate) << what;
            EXPECT_EQ(way->endFactor, 1.0f) << what;
            expectPath(*way, {{x0, 288.0f + 100.0f * float(j), 0.0f, -200.0f}, {0.0f, 100.0f * float(j) - 50.0f, 0.0f, -2.0f}},
                       what + " column " + std::to_string(j));
        }
        // The sides, right of the screen first in each pair: up the edge,
        // then in to the slot.
        const struct {
            float edgeX, bottomY, edgeY, slotX, slotY, inRate;
        } sides[] = {
            {360.0f, -264.0f, 0.0f, 40.0f, 0.0f, 0.75f},
            {-360.0f, -264.0f, 0.0f, -40.0f, 0.0f, 0.75f},
            {360.0f, -364.0f, -100.0f, 80.0f, 50.0f, 0.65f},
            {-360.0f, -364.0f, -100.0f, -80.0f, 50.0f, 0.65f},
        };
        for (size_t k = 0; k < 4; ++k) {
            const std::string side = what + " side " + std::to_string(k);
            std::vector<MotionController*> motions = motionsOf(*birds[2 + k]);
            ASSERT_EQ(motions.size(), 2u) << side;
            auto* up = dynamic_cast<BezierMotion*>(motions[0]);
            auto* in = dynamic_cast<BezierMotion*>(motions[1]);
            ASSERT_TRUE(up && in) << side;
            const auto& s = sides[k];
            EXPECT_EQ(up->speed, 0.75f) << side;
            EXPECT_TRUE(up->bSpeedIsRate) << side;
            EXPECT_EQ(up->endFactor, -1.0f) << side;
            expectPath(*up, {{s.edgeX, s.bottomY, 0.0f, 200.0f}, {s.edgeX, s.edgeY, 0.0f, 200.0f}}, side + " up");
            EXPECT_FLOAT_EQ(in->speed, s.inRate) << side;
            EXPECT_TRUE(in->bSpeedIsRate) << side;
            EXPECT_EQ(in->endFactor, 1.0f) << side;
            expectPath(*in, {{s.edgeX, s.edgeY, 0.0f, 200.0f}, {s.slotX, s.slotY, 0.0f, -2.0f}}, side + " in");
        }
    }
}

// Each group has its own drawn place across the screen, the same on every
// machine.
TEST_F(ReinforcementsWaveTest, EachGroupFallsFromItsOwnDrawnPlaceOnEveryMachine)
{
    startWaiting(2);
    std::vector<EnemyGroup*> groups = groupsOf(*build(83));
    ASSERT_EQ(groups.size(), 15u);
    EXPECT_NE(groups[0]->attachNode()->localPosition.x, groups[1]->attachNode()->localPosition.x);
    ASSERT_EQ(membershipReportSettled(), "");
    for (NetRole* role : world->roles())
        for (EnemyGroup* group : groups) {
            auto* copy = on<EnemyGroup>(*role, group);
            ASSERT_NE(copy, nullptr);
            EXPECT_EQ(copy->attachNode()->localPosition.x, group->attachNode()->localPosition.x);
        }
    EXPECT_EQ(world->server->random, world->clients[0]->random);
    EXPECT_EQ(world->server->random, world->clients[1]->random);
}

// A group whose birds are all shot ends at once, before its fall is over;
// one that reaches the bottom ends there with the birds still in it.
TEST_F(ReinforcementsWaveTest, AGroupEndsWhenItsBirdsAreShotOrItsFallIsOver)
{
    startWaiting();
    EnemyGroup* shot = groupsOf(*buildGroups(1, 100.0f)).at(0);
    const int32_t shotUID = shot->objectUID;
    ASSERT_TRUE(world->runUntil([&] { return world->killReleasedEnemies() > 0; }, 1.0));
    world->killReleasedEnemies();
    EXPECT_TRUE(goneEverywhere(shotUID, 0.5)) << "gone long before its 5.76 s fall is over";

    EnemyGroup* falling = groupsOf(*buildGroups(1, 1200.0f)).at(0);
    const int32_t fallingUID = falling->objectUID;
    const int32_t birdUID = childrenOf<Zorbel>(falling).back()->objectUID;
    world->frames(20);
    EXPECT_NE(world->server->findObject(uint32_t(fallingUID)), nullptr) << "still falling at a third of a second";
    EXPECT_TRUE(goneEverywhere(fallingUID, 0.5)) << "576 pixels at 1200 a second";
    EXPECT_TRUE(goneEverywhere(birdUID, 0.1)) << "its birds go with it";
    EXPECT_EQ(world->settle(), "");
}

// No groups: an empty releaser, and the wave ends at once.
TEST_F(ReinforcementsWaveTest, NoGroupsEndsTheWaveAtOnce)
{
    startWaiting();
    const int32_t uid = buildGroups(0, 50.0f)->objectUID;
    EXPECT_EQ(leafEnemies(), 0);
    EXPECT_TRUE(goneEverywhere(uid, 0.5));
}

// Every machine builds and plays the same groups; also over a bad line
// with a machine that joins late.
TEST_F(ReinforcementsWaveTest, EveryMachineBuildsAndPlaysTheSameWave)
{
    EXPECT_EQ(playInLockstep(33, 4.0), "");
    EXPECT_EQ(playInLockstep(83, 7.0), "");
    EXPECT_EQ(playOverABadLineWithALateJoiner(68, 4.0), "");
}
