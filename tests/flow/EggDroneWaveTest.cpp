// Egg drones: horns that rise from 48 pixels below the bottom edge to 48
// above the top one and zap sideways while they pass. Wave 15 sends eight
// single drones, each facing the far side from where it rises; wave 72
// twelve pairs fixed back to back 88 pixels apart, sharing one delay.
// Numbers worked out by hand on the 800 x 480 screen (half sizes 400 and
// 240); the draws replayed from a copy of the server's generator.

#include "WaveWorld.h"

#include "support/ChildrenOfClass.h"

#include "core/GlobalRandom.h"
#include "enemies/Bugle.h"
#include "flow/EggDroneWaves.h"
#include "world/LinearMotion.h"
#include "world/WarningStrip.h"

#include <gtest/gtest.h>

#include <numbers>
#include <string>
#include <vector>

namespace {

class EggDroneWaveTest : public WaveWorld {
protected:
    // The node rises from (x, -288) on the screen to (x, 288) at the speed
    // and is removed there.
    static void expectRises(Enemy& riser, float x, float speed, const std::string& what)
    {
        const AttachNode& node = *riser.attachNode();
        EXPECT_NEAR(node.localPosition.x, x, 0.001f) << what;
        EXPECT_EQ(node.localPosition.y, -288.0f) << what;
        EXPECT_EQ(node.localAngle, 0.0f) << what;
        EXPECT_EQ(node.attachFactor, 0.0f) << what;
        EXPECT_TRUE(node.bRemoveOwnerWhenDone) << what;
        std::vector<MotionController*> motions = motionsOf(riser);
        ASSERT_EQ(motions.size(), 1u) << what;
        auto* rise = dynamic_cast<LinearMotion*>(motions[0]);
        ASSERT_NE(rise, nullptr) << what;
        EXPECT_EQ(rise->speed, speed) << what;
        EXPECT_FALSE(rise->bSpeedIsRate) << what;
        EXPECT_NEAR(rise->target.x, x, 0.001f) << what;
        EXPECT_EQ(rise->target.y, 288.0f) << what;
    }

    // The drone's first beep is due after the delay (as it travels, a 16-bit
    // float), its next ones three seconds after each zap.
    static void expectTimes(const Bugle& drone, float delay, const std::string& what)
    {
        EXPECT_EQ(drone.stateGoto, Bugle::STATE_WARNING) << what;
        EXPECT_NEAR(drone.stateLeft, delay, 0.005) << what;
        EXPECT_EQ(drone.firePeriod, 3.0) << what;
    }
};

}  // namespace

// Waves 15 and 72: eight drones and twelve pairs, one leaving every 1 to 3
// s; "Watch out for the" on line 1 and the title on line 2 (no wave
// number), and a "DANGER ZONE!" ring around (0, -216), on the clients only.
TEST_F(EggDroneWaveTest, CountsWarnsAndMarksTheDanger)
{
    startWaiting();
    const struct {
        int32_t wave;
        int32_t drones;
        const char* name;
    } cases[] = {{15, 8, "EggDrone1"}, {72, 24, "EggDrone2"}};
    for (const auto& c : cases) {
        const std::string what = "wave " + std::to_string(c.wave);
        GroupReleaser* drones = rootOf<GroupReleaser>(*build(c.wave));
        ASSERT_NE(drones, nullptr) << what;
        EXPECT_EQ(leafEnemies(), c.drones) << what;
        EXPECT_EQ(drones->releaseCountdown, 0.0) << what;
        EXPECT_EQ(drones->releaseIntervalMin, 1.0) << what;
        EXPECT_EQ(drones->releaseIntervalMax, 3.0) << what;
        EXPECT_STREQ(server()->waveGeneratorName, c.name);
        world->frames(5);
        EXPECT_EQ(shownLetters(*client(), 1), english(STR_WAVEEGGDRONEA)) << what;
        EXPECT_EQ(shownLetters(*client(), 2), english(STR_WAVEEGGDRONE)) << what;
        // The layer also takes the breaking eggs' splashes: the newest strip.
        const std::vector<WarningStrip*> strips = childrenOfClass<WarningStrip>(client()->pHazardLayer);
        WarningStrip* strip = strips.empty() ? nullptr : strips.back();
        ASSERT_NE(strip, nullptr) << what;
        EXPECT_EQ(strip->position.x, 0.0f) << what;
        EXPECT_EQ(strip->position.y, -216.0f) << what;
        EXPECT_EQ(strip->color & 0x00FFFFFFu, 0x00FFAD00u) << what << ": orange, danger";
        EXPECT_EQ(server()->pHazardLayer->getFirstChild(), nullptr) << what;
    }
}

// Each single drone: side by getI(2) (0 faces right), its place u = getF(0.9)
// of the half width on the side it does not face, its delay 0.5 +
// getF(2.5); it rises at 100 pixels a second.
TEST_F(EggDroneWaveTest, SingleDronesFaceTheFarSide)
{
    startWaiting();
    GroupReleaser* releaser = rootOf<GroupReleaser>(*build(15));
    ASSERT_NE(releaser, nullptr);
    std::vector<Bugle*> drones = childrenOf<Bugle>(releaser->heldMembers());
    ASSERT_EQ(drones.size(), 8u);
    inServerLockstep([&] {
        for (size_t i = 0; i < drones.size(); ++i) {
            const std::string what = "drone " + std::to_string(i);
            ASSERT_NE(drones[i], nullptr) << what;
            const int32_t side = generatorBefore.getI(2) == 0 ? 1 : -1;
            const float x = -float(side) * generatorBefore.getF(0.9f) * 400.0f;
            const float delay = 0.5f + generatorBefore.getF(2.5f);
            EXPECT_EQ(drones[i]->facing, side) << what;
            EXPECT_EQ(drones[i]->heading, side == 1 ? 0.0f : std::numbers::pi_v<float>) << what;
            EXPECT_TRUE(side == 1 ? x <= 0.0f : x >= 0.0f) << what;
            expectRises(*drones[i], x, 100.0f, what);
            expectTimes(*drones[i], delay, what);
        }
    });
    EXPECT_TRUE(generatorBefore == world->server->random) << "no other draw";
}

// Each pair: its place getF(1.6) - 0.8 of the half width, then one delay
// for both; the left drone faces left at -44, the right one right at +44,
// both fully attached to the pair, which rises at 150 pixels a second.
TEST_F(EggDroneWaveTest, PairsRiseBackToBackSharingOneDelay)
{
    startWaiting();
    GroupReleaser* releaser = rootOf<GroupReleaser>(*build(72));
    ASSERT_NE(releaser, nullptr);
    std::vector<EnemyGroup*> pairs = childrenOf<EnemyGroup>(releaser->heldMembers());
    ASSERT_EQ(pairs.size(), 12u);
    inServerLockstep([&] {
        for (size_t i = 0; i < pairs.size(); ++i) {
            const std::string what = "pair " + std::to_string(i);
            ASSERT_NE(pairs[i], nullptr) << what;
            const float x = (generatorBefore.getF(1.6f) - 0.8f) * 400.0f;
            const float delay = 0.5f + generatorBefore.getF(2.5f);
            expectRises(*pairs[i], x, 150.0f, what);
            std::vector<Bugle*> drones = childrenOf<Bugle>(pairs[i]);
            ASSERT_EQ(drones.size(), 2u) << what;
            const struct {
                int32_t facing;
                float x;
            } sides[] = {{-1, -44.0f}, {1, 44.0f}};
            for (size_t d = 0; d < 2; ++d) {
                ASSERT_NE(drones[d], nullptr) << what;
                const AttachNode& node = *drones[d]->attachNode();
                EXPECT_EQ(drones[d]->facing, sides[d].facing) << what;
                EXPECT_EQ(node.localPosition.x, sides[d].x) << what;
                EXPECT_EQ(node.localPosition.y, 0.0f) << what;
                EXPECT_EQ(node.attachFactor, 1.0f) << what;
                EXPECT_TRUE(motionsOf(*drones[d]).empty()) << what;
                expectTimes(*drones[d], delay, what);
            }
            EXPECT_EQ(drones[0]->stateLeft, drones[1]->stateLeft) << what;
        }
    });
    EXPECT_TRUE(generatorBefore == world->server->random) << "no other draw";
}

// A drone that nobody shoots crosses the 576 pixels and is removed above
// the top edge: at 576 pixels a second, within a little over a second of
// leaving; a pair whose drones are both shot removes its group.
TEST_F(EggDroneWaveTest, DronesLeaveAboveTheTopAndEmptyPairsEnd)
{
    // The drones rise at drawn places, and one drawn near the left edge
    // would meet the ship waiting in the corner: a fixed seed for the
    // game's generator keeps the first drone clear of it.
    randomSeed = 7;
    startWaiting();
    GroupReleaser* singles = rootOf<GroupReleaser>(*build(15, [](WaveBuilder& builder) -> Enemy* {
        return EggDroneWaves::spawnWaveEggDrone1(builder, 0.0f, 0.0f, 576.0f, 5.0f, 5.0f, 3.0f);
    }));
    ASSERT_NE(singles, nullptr);
    Bugle* first = childrenOf<Bugle>(singles->heldMembers()).at(0);
    const int32_t uid = first->objectUID;
    ASSERT_TRUE(world->runUntil([&] { return !first->bUntouchable; }, 1.0));
    world->frames(int(0.9 / LockstepWorld::kFrame));
    EXPECT_NE(world->server->findObject(uint32_t(uid)), nullptr) << "still rising at 0.9 s";
    EXPECT_TRUE(goneEverywhere(uid, 0.5));

    GroupReleaser* pairs = rootOf<GroupReleaser>(*build(72, [](WaveBuilder& builder) -> Enemy* {
        return EggDroneWaves::spawnWaveEggDrone2(builder, 0.0f, 0.0f, 10.0f, 5.0f, 5.0f, 3.0f);
    }));
    ASSERT_NE(pairs, nullptr);
    EnemyGroup* pair = childrenOf<EnemyGroup>(pairs->heldMembers()).at(0);
    const int32_t pairUID = pair->objectUID;
    std::vector<Bugle*> drones = childrenOf<Bugle>(pair);
    ASSERT_TRUE(world->runUntil([&] { return pair->getParent() == pairs; }, 1.0));
    world->asServer([&] {
        for (Bugle* drone : drones)
            drone->destroy();
    });
    EXPECT_TRUE(goneEverywhere(pairUID, 1.0));
    EXPECT_EQ(membershipReportSettled(), "");
}

// Every machine builds and plays the same drones; also over a bad line
// with a machine that joins late.
TEST_F(EggDroneWaveTest, EveryMachineBuildsAndPlaysTheSameWave)
{
    EXPECT_EQ(playInLockstep(15, 4.0), "");
    EXPECT_EQ(playInLockstep(72, 3.0), "");
    EXPECT_EQ(playOverABadLineWithALateJoiner(72, 3.0), "");
}
