// Missile strikes: salvos of homing rockets held at their launch points and
// let go one an interval. Strike 1: twelve from a row 48 pixels above the
// top edge, pointing down. Strike 2: sixteen from beyond the right and left
// edges in turn, stepping down and pointing inwards. Numbers worked out by
// hand on the 800 x 480 screen (half sizes 400 and 240).

#include "WaveWorld.h"

#include "enemies/HomingRocket.h"
#include "flow/MissileStrikeWaves.h"
#include "support/Angles.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class MissileStrikeWaveTest : public WaveWorld {
protected:
    std::vector<HomingRocket*> rockets(GroupReleaser& releaser)
    {
        GroupReleaser* salvo = rootOf<GroupReleaser>(releaser);
        return salvo ? childrenOf<HomingRocket>(salvo->heldMembers()) : std::vector<HomingRocket*>{};
    }
};

}  // namespace

// Wave 5: twelve rockets at 250 pixels a second, one every half second;
// wave 73: sixteen at 300, one every quarter second. The warning on lines
// 2 and 3 and no wave number, on the clients only.
TEST_F(MissileStrikeWaveTest, CountsTimesAndWarnsOfEachStrike)
{
    startWaiting();
    const struct {
        int32_t wave;
        int32_t rockets;
        double interval;
        float speed;
    } cases[] = {{5, 12, 0.5, 250.0f}, {73, 16, 0.25, 300.0f}};
    for (const auto& c : cases) {
        const std::string what = "wave " + std::to_string(c.wave);
        GroupReleaser* salvo = rootOf<GroupReleaser>(*build(c.wave));
        ASSERT_NE(salvo, nullptr) << what;
        EXPECT_EQ(leafEnemies(), c.rockets) << what;
        EXPECT_EQ(salvo->releaseCountdown, 0.0) << what;
        EXPECT_EQ(salvo->releaseIntervalMin, c.interval) << what;
        EXPECT_EQ(salvo->releaseIntervalMax, c.interval) << what;
        for (HomingRocket* rocket : childrenOf<HomingRocket>(salvo->heldMembers())) {
            ASSERT_NE(rocket, nullptr) << what;
            EXPECT_EQ(rocket->homingSpeed, c.speed) << what;
        }
        EXPECT_STREQ(server()->waveGeneratorName, c.wave == 5 ? "MissileStrike1" : "MissileStrike2");
        world->frames(5);
        EXPECT_EQ(shownLetters(*client(), 1), u"") << what;
        EXPECT_EQ(shownLetters(*client(), 2), english(STR_WAVEMISSILESTRIKE)) << what;
        EXPECT_EQ(shownLetters(*client(), 3), english(STR_WAVEMISSILESTRIKEB)) << what;
        EXPECT_EQ(shownLetters(*server(), 2), u"") << what;
    }
}

// Strike 1: left to right at x = -360 + 720 i / 11, y 312, pointing down,
// placed on the screen (attach factor 0).
TEST_F(MissileStrikeWaveTest, TheFirstStrikeWaitsInARowAboveTheTop)
{
    startWaiting();
    std::vector<HomingRocket*> row = rockets(*build(5));
    ASSERT_EQ(row.size(), 12u);
    for (size_t i = 0; i < row.size(); ++i) {
        const AttachNode& node = *row[i]->attachNode();
        EXPECT_NEAR(node.localPosition.x, -360.0f + 720.0f * float(i) / 11.0f, 0.001f) << "rocket " << i;
        EXPECT_EQ(node.localPosition.y, 312.0f) << "rocket " << i;
        EXPECT_EQ(node.localPosition.z, 0.0f) << "rocket " << i;
        EXPECT_NEAR(node.localAngle, 3.0f * kPi / 2.0f, 1e-6f) << "rocket " << i;
        EXPECT_EQ(node.attachFactor, 0.0f) << "rocket " << i;
    }
}

// Strike 2: right (even) and left (odd) in turn, from y 180 down to -180 in
// steps of 24, pointing up-inwards at the top, level halfway, down-inwards
// at the bottom.
TEST_F(MissileStrikeWaveTest, TheSecondStrikeAlternatesSidesSteppingDown)
{
    startWaiting();
    std::vector<HomingRocket*> sides = rockets(*build(73));
    ASSERT_EQ(sides.size(), 16u);
    const struct {
        size_t rocket;
        float x, y, angle;
    } cases[] = {
        {0, 520.0f, 180.0f, 3.0f * kPi / 4.0f},
        {1, -520.0f, 156.0f, kPi / 2.0f - (kPi / 4.0f + kPi / 30.0f)},
        {2, 520.0f, 132.0f, kPi / 2.0f + kPi / 4.0f + kPi / 15.0f},
        {7, -520.0f, 12.0f, kPi / 2.0f - (kPi / 4.0f + 7.0f * kPi / 30.0f)},
        {8, 520.0f, -12.0f, kPi / 2.0f + kPi / 4.0f + 8.0f * kPi / 30.0f},
        {14, 520.0f, -156.0f, kPi / 2.0f + kPi / 4.0f + 14.0f * kPi / 30.0f},
        {15, -520.0f, -180.0f, -kPi / 4.0f},
    };
    for (const auto& c : cases) {
        const AttachNode& node = *sides[c.rocket]->attachNode();
        EXPECT_NEAR(node.localPosition.x, c.x, 0.001f) << "rocket " << c.rocket;
        EXPECT_NEAR(node.localPosition.y, c.y, 0.001f) << "rocket " << c.rocket;
        EXPECT_NEAR(node.localAngle, c.angle, 1e-5f) << "rocket " << c.rocket;
        EXPECT_EQ(node.attachFactor, 0.0f) << "rocket " << c.rocket;
    }
}

// The strikes draw no network random numbers: the choice of target is the
// rocket's, when it leaves.
TEST_F(MissileStrikeWaveTest, DrawsNoRandomNumbers)
{
    startWaiting();
    for (int32_t wave : {5, 73}) {
        const NetRandom before = world->server->random;
        build(wave);
        EXPECT_TRUE(world->server->random == before) << "wave " << wave;
    }
}

// With an interval of 0 the whole salvo leaves in the first frame; with the
// wave's half second the last rocket still waits 5.25 s after the first
// left and has left 0.5 s later (it leaves 5.5 s after the first).
TEST_F(MissileStrikeWaveTest, RocketsLeaveOneAnInterval)
{
    startWaiting();
    GroupReleaser* now = rootOf<GroupReleaser>(*build(5, [](WaveBuilder& builder) -> Enemy* {
        return MissileStrikeWaves::spawnWaveMissileStrike2(builder, 0.0f, 300.0f);
    }));
    ASSERT_NE(now, nullptr);
    world->frames(3);
    EXPECT_EQ(now->heldMembers()->countChildren(), 0);

    startWaiting();
    GroupReleaser* salvo = rootOf<GroupReleaser>(*build(5));
    ASSERT_NE(salvo, nullptr);
    ASSERT_TRUE(world->runUntil([&] { return salvo->heldMembers()->countChildren() < 12; }, 2.0));
    world->frames(int(5.25 / LockstepWorld::kFrame));
    EXPECT_EQ(salvo->heldMembers()->countChildren(), 1) << "the last still waits";
    world->frames(int(0.5 / LockstepWorld::kFrame));
    EXPECT_EQ(salvo->heldMembers()->countChildren(), 0);
}

// Every machine builds and plays the same salvos; also over a bad line
// with a machine that joins late.
TEST_F(MissileStrikeWaveTest, EveryMachineBuildsAndPlaysTheSameWave)
{
    EXPECT_EQ(playInLockstep(5, 3.0), "");
    EXPECT_EQ(playInLockstep(73, 2.0), "");
    EXPECT_EQ(playOverABadLineWithALateJoiner(73, 2.0), "");
}
