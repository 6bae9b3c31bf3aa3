// The terminators: roaming birds that enter one after another from random
// points on the edge of the screen enlarged by a tenth (x +-440, y +-264 on
// the 800 x 480 screen), a few in play at once; the wave adds two title
// lines and two danger zones at (-200, -192) and (200, -192). The boss's
// hook builds the same group without the title.

#include "WaveWorld.h"

#include "enemies/ZorbelRoamer.h"
#include "flow/FormationGroup.h"
#include "flow/TerminatorWaves.h"
#include "text/Language.h"
#include "world/WarningStrip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>

namespace {

class TerminatorWaveTest : public WaveWorld {
protected:
    FormationGroup* group(GroupReleaser& releaser)
    {
        return dynamic_cast<FormationGroup*>(releaser.heldMembers()->getFirstChild());
    }
};

}  // namespace

// Waves 32, 65 and 113: count roamers, every one held at first, maxActive
// in play.
TEST_F(TerminatorWaveTest, BuildsTheRoamersOfEachWave)
{
    startWaiting();
    const struct {
        int32_t wave;
        int32_t count;
        int32_t maxActive;
    } cases[] = {{32, 30, 4}, {65, 45, 6}, {113, 60, 8}};
    for (const auto& c : cases) {
        FormationGroup* inTurn = group(*build(c.wave));
        ASSERT_NE(inTurn, nullptr) << "wave " << c.wave;
        EXPECT_EQ(inTurn->maxActive, c.maxActive) << "wave " << c.wave;
        EXPECT_EQ(leafEnemies(), c.count) << "wave " << c.wave;
        EXPECT_EQ(int32_t(built<ZorbelRoamer>().size()), c.count) << "wave " << c.wave;
        EXPECT_EQ(inTurn->heldMembers()->countChildren(), c.count) << "wave " << c.wave;
        EXPECT_EQ(std::string(server()->waveGeneratorName), "Terminators");
    }
}

// Two title lines and no wave number; two orange "DANGER ZONE!" rings in
// the lower left and right, on the clients only.
TEST_F(TerminatorWaveTest, ShowsTwoTitleLinesAndTwoDangerZones)
{
    startWaiting();
    world->frames(400);  // the prologue's lines are gone
    build(32);
    world->frames(5);
    EXPECT_EQ(shownLetters(*client(), 1), u"");
    EXPECT_EQ(shownLetters(*client(), 2), english(STR_WAVETERMINATORS));
    EXPECT_EQ(shownLetters(*client(), 3), english(STR_WAVETERMINATORSB));
    std::set<std::pair<float, float>> zones;
    for (ChildIterator walk(client()->pHazardLayer); !walk.done(); walk.next()) {
        auto* strip = dynamic_cast<WarningStrip*>(walk.current());
        ASSERT_NE(strip, nullptr);
        EXPECT_EQ(strip->color & 0x00FFFFFFu, 0x00FFAD00u) << "orange: danger";
        zones.insert({strip->position.x, strip->position.y});
    }
    EXPECT_EQ(zones, (std::set<std::pair<float, float>>{{-200.0f, -192.0f}, {200.0f, -192.0f}}));
    EXPECT_EQ(server()->pHazardLayer->getFirstChild(), nullptr);
}

// Every roamer upright, unplaced in its group (factor 0, angle 0), on the
// edge of the enlarged screen at its own drawn point.
TEST_F(TerminatorWaveTest, RoamersWaitOnTheEdgeOfTheEnlargedScreen)
{
    startWaiting();
    build(65);
    std::set<std::pair<float, float>> points;
    for (ZorbelRoamer* roamer : built<ZorbelRoamer>()) {
        EXPECT_TRUE(roamer->bUpright);
        const AttachNode& node = *roamer->attachNode();
        EXPECT_EQ(node.attachFactor, 0.0f);
        EXPECT_EQ(node.localAngle, 0.0f);
        const float x = node.localPosition.x;
        const float y = node.localPosition.y;
        const bool bOnSide = std::fabs(std::fabs(x) - 440.0f) < 0.01f && std::fabs(y) <= 264.01f;
        const bool bOnTopOrBottom = std::fabs(std::fabs(y) - 264.0f) < 0.01f && std::fabs(x) <= 440.01f;
        EXPECT_TRUE(bOnSide || bOnTopOrBottom) << x << ", " << y;
        points.insert({x, y});
    }
    EXPECT_EQ(points.size(), 45u) << "each from its own point";
}

// No roamers: an empty group that is gone at once, ending the wave; the
// zone markers still appear.
TEST_F(TerminatorWaveTest, NoRoamersEndTheWaveAtOnce)
{
    startWaiting();
    for (int32_t count : {0, -3}) {
        const int32_t uid = build(32, [count](WaveBuilder& builder) -> Enemy* {
                                return TerminatorWaves::spawnWaveTerminators(builder, count, 4);
                            })->objectUID;
        EXPECT_EQ(leafEnemies(), 0);
        EXPECT_EQ(built<FormationGroup>().size(), 1u);
        EXPECT_TRUE(goneEverywhere(uid, 2.0)) << "count " << count;
        EXPECT_NE(client()->pHazardLayer->getFirstChild(), nullptr);
    }
}

// Four in play, however many are held; the fifth enters only when one of
// them is shot. (Soon after the start: a roamer that rams the waiting ship
// is gone too.)
TEST_F(TerminatorWaveTest, TheNextRoamerEntersOnlyWhenOneIsGone)
{
    startWaiting();
    FormationGroup* inTurn = group(*build(32));
    ASSERT_NE(inTurn, nullptr);
    world->frames(10);
    EXPECT_EQ(inTurn->countChildren(), 4);
    EXPECT_EQ(inTurn->heldMembers()->countChildren(), 26);
    auto* next = dynamic_cast<ZorbelRoamer*>(inTurn->heldMembers()->getFirstChild());
    ASSERT_NE(next, nullptr);
    world->asServer([&] {
        for (ChildIterator walk(inTurn); !walk.done(); walk.next())
            if (auto* roamer = dynamic_cast<ZorbelRoamer*>(walk.current())) {
                roamer->destroy();
                break;
            }
    });
    world->frames(2);
    EXPECT_EQ(next->getParent(), inTurn);
    EXPECT_FALSE(next->bUntouchable);
    EXPECT_EQ(inTurn->heldMembers()->countChildren(), 25);
    EXPECT_EQ(membershipReportSettled(), "");
}

// The boss's hook on the controller: the group alone, 2 n roamers and n in
// play, without title lines or zones; every machine alike.
TEST_F(TerminatorWaveTest, TheBossHookBuildsTheGroupWithoutATitle)
{
    startWaiting();
    world->frames(400);
    world->extraClientDraws = 3;
    const int32_t uid = build(32, [](WaveBuilder& builder) -> Enemy* {
        return dynamic_cast<Enemy*>(static_cast<WorldController&>(builder.controller).spawnTerminatorGroup(6, 3));
    })->objectUID;
    world->frames(5);
    std::vector<FormationGroup*> groups = built<FormationGroup>();
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0]->maxActive, 3);
    EXPECT_EQ(int32_t(built<ZorbelRoamer>().size()), 6);
    EXPECT_EQ(shownLetters(*client(), 2), u"");
    EXPECT_EQ(client()->pHazardLayer->getFirstChild(), nullptr);
    EXPECT_EQ(shootDownAndCompare(uid), "");
}

// Every machine builds and plays the same terminators; also over a bad line
// with a machine that joins late.
TEST_F(TerminatorWaveTest, EveryMachineBuildsAndPlaysTheSameWave)
{
    EXPECT_EQ(playInLockstep(32, 5.0), "");
    EXPECT_EQ(playOverABadLineWithALateJoiner(65, 4.0), "");
}
