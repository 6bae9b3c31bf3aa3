// Egg ships on curves. Ships in (wave 53): fifteen ships weave up their own
// columns from 72 pixels below the bottom edge to 72 above the top, one
// every 1 to 3 s. Fly-by (waves 25 and 85): ships sweep in from the bottom
// corners 120 pixels beyond the sides, right and left in turn, up past the
// centre and out through the exit rectangle 30 % beyond the screen; wide
// (wave 25) they pass on the far side of a safe centre. Numbers worked out
// by hand on the 800 x 480 screen (half sizes 400 and 240); the draws
// replayed from a copy of the server's generator.

#include "WaveWorld.h"

#include "support/ChildrenOfClass.h"

#include "app/Global.h"
#include "enemies/EggShip.h"
#include "flow/EggShipWaves.h"
#include "media/VertexBuffer.h"
#include "world/WarningStrip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

class EggShipWaveTest : public WaveWorld {};

constexpr uint32_t kSafe = 0x0000FF00u;
constexpr uint32_t kDanger = 0x00FFAD00u;

}  // namespace

// Each wave's ships, intervals, "Wave n", title and marker: ships in warn
// of danger near the bottom, the wide fly-by rings the centre safe, the
// narrow one marks nothing; markers on the clients only.
TEST_F(EggShipWaveTest, CountsTimesTitlesAndMarksEachWave)
{
    startWaiting();
    const struct {
        int32_t wave;
        int32_t ships;
        double minInterval, maxInterval;
        StringId title;
        const char* name;
        bool bMarked;
        float markY;
        uint32_t colour;
    } cases[] = {
        {53, 15, 1.0, 3.0, STR_WAVEEGGSHIPSIN, "EggShipsIn", true, -216.0f, kDanger},
        {25, 12, 2.0, 2.0, STR_WAVEEGGSHIPFLYBY, "EggShipFlyBy", true, 0.0f, kSafe},
        {85, 16, 1.5, 1.5, STR_WAVEEGGSHIPFLYBY, "EggShipFlyBy", false, 0.0f, 0},
    };
    for (const auto& c : cases) {
        const std::string what = "wave " + std::to_string(c.wave);
        // Each wave's marker alone: the last one's has faded.
        world->frames(int(3.5 / LockstepWorld::kFrame));
        GroupReleaser* ships = rootOf<GroupReleaser>(*build(c.wave));
        ASSERT_NE(ships, nullptr) << what;
        EXPECT_EQ(leafEnemies(), c.ships) << what;
        EXPECT_EQ(ships->releaseCountdown, 0.0) << what;
        EXPECT_EQ(ships->releaseIntervalMin, c.minInterval) << what;
        EXPECT_EQ(ships->releaseIntervalMax, c.maxInterval) << what;
        EXPECT_STREQ(server()->waveGeneratorName, c.name);
        world->frames(5);
        EXPECT_EQ(shownLetters(*client(), 1), waveLine(c.wave)) << what;
        EXPECT_EQ(shownLetters(*client(), 2), english(c.title))
            << what;
        // The layer also takes the breaking eggs' splashes: the newest strip.
        const std::vector<WarningStrip*> strips = childrenOfClass<WarningStrip>(client()->pHazardLayer);
        WarningStrip* strip = strips.empty() ? nullptr : strips.back();
        ASSERT_EQ(strip != nullptr, c.bMarked) << what;
        if (strip) {
            EXPECT_EQ(strip->position.x, 0.0f) << what;
            EXPECT_EQ(strip->position.y, c.markY) << what;
            EXPECT_EQ(strip->color & 0x00FFFFFFu, c.colour) << what << ": its colour, fading in";
        }
        EXPECT_EQ(server()->pHazardLayer->getFirstChild(), nullptr) << what;
    }
}

// Ships in, by their draws in order: column getF(1.6) - 0.8 of the half
// width, weave getF(100) + 25, speed 100 + getF(100); five points up the
// column with handles of (weave, 50) swinging right and left in turn; no
// end factor; removed at the end.
TEST_F(EggShipWaveTest, ShipsComingInWeaveUpTheirColumns)
{
    startWaiting();
    GroupReleaser* releaser = rootOf<GroupReleaser>(*build(53));
    ASSERT_NE(releaser, nullptr);
    std::vector<EggShip*> ships = childrenOf<EggShip>(releaser->heldMembers());
    ASSERT_EQ(ships.size(), 15u);
    inServerLockstep([&] {
        for (size_t i = 0; i < ships.size(); ++i) {
            const std::string what = "ship " + std::to_string(i);
            ASSERT_NE(ships[i], nullptr) << what;
            const float x = (generatorBefore.getF(1.6f) - 0.8f) * 400.0f;
            const float r = generatorBefore.getF(100.0f) + 25.0f;
            const float speed = 100.0f + generatorBefore.getF(100.0f);
            EXPECT_TRUE(ships[i]->attachNode()->bRemoveOwnerWhenDone) << what;
            BezierMotion* path = entryOf(*ships[i]);
            ASSERT_NE(path, nullptr) << what;
            EXPECT_EQ(path->speed, speed) << what;
            EXPECT_FALSE(path->bSpeedIsRate) << what;
            EXPECT_EQ(path->endFactor, -1.0f) << what;
            expectPath(*path,
                       {{x, -312.0f, r, 50.0f},
                        {x, -144.0f, -r, 50.0f},
                        {x, 0.0f, r, 50.0f},
                        {x, 144.0f, -r, 50.0f},
                        {x, 312.0f, r, 50.0f}},
                       what);
        }
    });
    EXPECT_TRUE(generatorBefore == world->server->random) << "no other draw";
}

// Fly-by, one draw a ship, the exit angle a = getF(pi/2): ship i comes
// from the right when even, the left when odd, from the bottom corner
// (+-520, -312) heading in and up, up through (100 s, 0) (wide: (-200 s,
// 0), bending harder) and out where the ray from the centre at a leaves
// the exit rectangle, mirrored for the left, along the exit angle.
TEST_F(EggShipWaveTest, FlyByShipsSweepInFromAlternateCorners)
{
    startWaiting();
    const RectF exit{-520.0f, 312.0f, 520.0f, -312.0f};
    const struct {
        int32_t wave;
        float middle, middleHandle, speed;
    } cases[] = {{25, -200.0f, 300.0f, 150.0f}, {85, 100.0f, 150.0f, 200.0f}};
    for (const auto& c : cases) {
        GroupReleaser* releaser = rootOf<GroupReleaser>(*build(c.wave));
        ASSERT_NE(releaser, nullptr);
        std::vector<EggShip*> ships = childrenOf<EggShip>(releaser->heldMembers());
        inServerLockstep([&] {
            for (size_t i = 0; i < ships.size(); ++i) {
                const std::string what = "wave " + std::to_string(c.wave) + " ship " + std::to_string(i);
                ASSERT_NE(ships[i], nullptr) << what;
                const float s = i % 2 == 0 ? 1.0f : -1.0f;
                const float a = generatorBefore.getF(std::numbers::pi_v<float> / 2.0f);
                const Vec3 out = Global::rayToRectEdge(0.0f, 0.0f, 0.0f, a, exit);
                // Out through the top or the ship's own side of the rectangle.
                EXPECT_TRUE(std::fabs(out.y - 312.0f) < 0.01f || std::fabs(out.x - 520.0f) < 0.01f) << what;
                EXPECT_TRUE(ships[i]->attachNode()->bRemoveOwnerWhenDone) << what;
                BezierMotion* path = entryOf(*ships[i]);
                ASSERT_NE(path, nullptr) << what;
                EXPECT_EQ(path->speed, c.speed) << what;
                EXPECT_FALSE(path->bSpeedIsRate) << what;
                EXPECT_EQ(path->endFactor, -1.0f) << what;
                expectPath(*path,
                           {{520.0f * s, -312.0f, -100.0f * s, 100.0f},
                            {c.middle * s, 0.0f, 0.0f, c.middleHandle},
                            {out.x * s, out.y, 200.0f * s * std::cos(a), 200.0f * std::sin(a)}},
                           what);
            }
        });
        EXPECT_TRUE(generatorBefore == world->server->random) << "wave " << c.wave << ": no other draw";
    }
}

// A fly-by of none builds nothing and its empty releaser ends the wave at
// once; with an odd count one more ship comes from the right.
TEST_F(EggShipWaveTest, AFlyByOfNoneEndsAtOnceAndAnOddOneEndsOnTheRight)
{
    startWaiting();
    const int32_t uid = build(25, [](WaveBuilder& builder) -> Enemy* {
                            return EggShipWaves::spawnWaveEggShipFlyBy(builder, 0, true, 2.0f, 150.0f);
                        })->objectUID;
    EXPECT_EQ(leafEnemies(), 0);
    EXPECT_TRUE(goneEverywhere(uid, 2.0));

    GroupReleaser* releaser = rootOf<GroupReleaser>(*build(25, [](WaveBuilder& builder) -> Enemy* {
        return EggShipWaves::spawnWaveEggShipFlyBy(builder, 3, false, 2.0f, 150.0f);
    }));
    ASSERT_NE(releaser, nullptr);
    std::vector<EggShip*> ships = childrenOf<EggShip>(releaser->heldMembers());
    ASSERT_EQ(ships.size(), 3u);
    const float starts[] = {520.0f, -520.0f, 520.0f};
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(pathPoints(*entryOf(*ships[i])).front().position.x, starts[i]) << "ship " << i;
}

// Every machine builds and plays the same ships; also over a bad line with
// a machine that joins late.
TEST_F(EggShipWaveTest, EveryMachineBuildsAndPlaysTheSameWave)
{
    EXPECT_EQ(playInLockstep(25, 4.0), "");
    EXPECT_EQ(playInLockstep(53, 4.0), "");
    EXPECT_EQ(playOverABadLineWithALateJoiner(85, 3.0), "");
}
