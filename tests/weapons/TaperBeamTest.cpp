// Tapered beams: they open, hit the first ship circle in the cone on every
// server tick while fully open, close, and end with their life or their
// emitter.
#include "weapons/TaperBeam.h"
#include "weapons/TaperBeamGreen.h"
#include "weapons/TaperBeamPlim.h"
#include "weapons/TaperBeamRed.h"

#include "support/Angles.h"
#include "support/ShotWorld.h"

#include <gtest/gtest.h>


namespace {

// Launches a beam of the given type from (0, 0) heading straight up (pi/2) into the enemy-shot
// layer, tied to emitter, with rate 1 and a width of pi/16 unless given.
template <class Beam = TaperBeamRed>
Beam* launchBeam(ShotWorld& shots, GameObject* emitter, float rate = 1.0f, float maxWidth = kPi / 16.0f)
{
    return shots.fire<Beam>([&](Beam& beam) { beam.launch(emitter, 0.0f, 0.0f, kPi / 2.0f, maxWidth, rate); },
                            WorldController::LAYER_ENEMY_SHOT);
}

}  // namespace

// Width: maxWidth x (1 - (1 - 4p)^2) opening, maxWidth open, maxWidth x (1 -
// 4(p - 0.75))^2 closing.
TEST(TaperBeamTest, WidthOpensStaysAndCloses)
{
    ShotWorld shots(1);
    TaperBeamGreen beam;
    beam.maxWidth = 0.4f;
    // Worked through the formula with maxWidth 0.4: at 0.125, 1 - (1 - 0.5)^2 = 0.75, giving 0.3.
    // At 0.875, (1 - 0.5)^2 = 0.25, giving 0.1. Progress past 1 gives width 0.
    const struct {
        float progress, width;
        bool bOpen;
    } cases[] = {{0.0f, 0.0f, false},  {0.125f, 0.3f, false}, {0.25f, 0.4f, true},  {0.5f, 0.4f, true},
                 {0.75f, 0.4f, true},  {0.875f, 0.1f, false}, {1.0f, 0.0f, false}, {1.5f, 0.0f, false}};
    for (const auto& c : cases) {
        beam.progress = c.progress;
        bool bOpen = false;
        // bOpen is set only for progress from 0.25 to 0.75 inclusive, the edges included.
        EXPECT_NEAR(beam.width(&bOpen), c.width, 1e-6f) << c.progress;
        EXPECT_EQ(bOpen, c.bOpen) << c.progress;
    }
}

// A beam of rate 1 hits from 0.25 s to 0.75 s only, once a tick, then ends.
TEST(TaperBeamTest, HitsOnlyWhileFullyOpenOncePerTick)
{
    ShotWorld shots(1);
    shots.play(-300.0f);
    StandInTarget* ship = shots.addShipLike(0.0f, 200.0f, 10.0f);
    StandInTarget* emitter = shots.world.addTarget(300.0f, 200.0f, 10.0f);
    // The beam starts at the origin and points up, so its axis runs through the ship at (0, 200)
    // while the emitter stands off to the side.
    TaperBeam* beam = launchBeam(shots, emitter);
    const int32_t uid = beam->objectUID;
    int32_t hitsWhileOpen = 0;
    while (shots.world.server->findObject(uint32_t(uid))) {
        const int32_t before = ship->hits;
        shots.world.frame();
        // The frame that removes the beam is not counted, because progress can no longer be read
        // for it.
        if (!shots.world.server->findObject(uint32_t(uid)))
            break;
        const bool bOpen = beam->progress >= 0.25f && beam->progress <= 0.75f;
        EXPECT_EQ(ship->hits - before, bOpen ? 1 : 0) << beam->progress;
        hitsWhileOpen += bOpen;
    }
    EXPECT_EQ(ship->hits, hitsWhileOpen);
    // At rate 1 the beam is open for half its life. The bounds allow one tick more or fewer at the
    // open edges.
    EXPECT_GE(hitsWhileOpen, 49);
    EXPECT_LE(hitsWhileOpen, 51);
    EXPECT_EQ(ship->lastAmount, 1);
    EXPECT_EQ(ship->lastKind, 0);
    EXPECT_EQ(shots.world.settle(), "");
    EXPECT_TRUE(shots.world.runUntil(
        [&] { return shots.on<StandInTarget>(*shots.world.clients[0], ship->objectUID)->hits == ship->hits; }, 5.0));
}

TEST(TaperBeamTest, AShipCrossingTheAxisBetweenTwoTicksIsHit)
{
    ShotWorld shots(1);
    shots.play(-300.0f);
    // The ship starts off the axis at x = -200 and is moved to x = 200 in one step. The hit can
    // only come from the path swept between two ticks.
    StandInTarget* ship = shots.addShipLike(-200.0f, 300.0f, 5.0f);
    StandInTarget* emitter = shots.world.addTarget(300.0f, -200.0f, 10.0f);
    launchBeam(shots, emitter);
    shots.world.frames(40);
    EXPECT_EQ(ship->hits, 0);
    shots.world.asServer([&] { ship->rpcSetPosition(200.0f, 300.0f); });
    shots.world.frame();
    EXPECT_EQ(ship->hits, 1);
}

TEST(TaperBeamTest, OnlyTheFirstShipInTheListIsHitInATick)
{
    ShotWorld shots(1);
    shots.play(-300.0f);
    // The first ship lies farther from the beam's start than the second, so list order, not
    // distance, decides which one is hit.
    StandInTarget* first = shots.addShipLike(0.0f, 200.0f, 10.0f);
    StandInTarget* second = shots.addShipLike(0.0f, 150.0f, 10.0f);
    StandInTarget* emitter = shots.world.addTarget(300.0f, -200.0f, 10.0f);
    launchBeam<TaperBeamPlim>(shots, emitter, 0.75f);
    shots.world.frames(150);
    EXPECT_GT(first->hits, 60);
    EXPECT_EQ(second->hits, 0);
}

// Killing the emitter ends the beam at the next server tick, half-open or not.
TEST(TaperBeamTest, EndsWithItsEmitter)
{
    ShotWorld shots(2);
    shots.play(-300.0f, 300.0f);
    StandInTarget* emitter = shots.world.addTarget(300.0f, -200.0f, 10.0f);
    TaperBeam* beam = launchBeam<TaperBeamGreen>(shots, emitter);
    const int32_t uid = beam->objectUID;
    shots.world.frames(10);
    // The beam is still opening when its emitter dies.
    ASSERT_LT(beam->progress, 0.25f);
    // Only the server's emitter is marked dead, yet the beam must vanish on every machine.
    shots.world.asServer([&] { emitter->bDead = true; });
    ASSERT_TRUE(shots.world.runUntil([&] { return shots.goneEverywhere(uid); }, 5.0));
    EXPECT_EQ(shots.world.settle(), "");
}

TEST(TaperBeamTest, BeamsAgreeOverALossyLine)
{
    ShotWorld shots(2, kLossyLine);
    shots.world.extraClientDraws = 2;
    shots.play(-300.0f, 300.0f);
    StandInTarget* ship = shots.addShipLike(0.0f, 200.0f, 10.0f);
    StandInTarget* emitter = shots.world.addTarget(300.0f, -200.0f, 10.0f);
    const int32_t first = launchBeam<TaperBeamGreen>(shots, emitter)->objectUID;
    shots.world.frames(30);
    // Launched 30 frames after the green beam with rate 2, so the two beams overlap in time.
    const int32_t second = launchBeam<TaperBeamRed>(shots, emitter, 2.0f)->objectUID;
    ASSERT_TRUE(shots.world.runUntil([&] { return shots.goneEverywhere(first) && shots.goneEverywhere(second); },
                                     30.0));
    EXPECT_GT(ship->hits, 50);
    // Under loss the clients lag behind, so the test waits until every client's hit count matches
    // the server's.
    EXPECT_TRUE(shots.world.runUntil([&] {
        for (auto& client : shots.world.clients)
            if (shots.on<StandInTarget>(*client, ship->objectUID)->hits != ship->hits)
                return false;
        return true;
    }, 60.0));
    EXPECT_EQ(shots.world.settle(60.0), "");
}
