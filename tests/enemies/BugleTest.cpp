// The bugle: a warning beep and flash, a zap half a second later that hurts
// the first ship it crosses, then its period and the next beep; the cycle on
// its replicated state, its facing, its hit points by the planet and its
// death.
#include "enemies/Bugle.h"

#include "EnemyWorld.h"

#include "enemies/BugleConstructCall.h"
#include "enemies/BugleZapHitCall.h"
#include "support/Angles.h"
#include "support/ChildrenOfClass.h"
#include "world/AttachNode.h"
#include "world/FlareSparks.h"
#include "world/LaserBeam.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

Bugle* bringInBugle(EnemyWorld& game, float x, float y, int32_t facing, double firstDelay, double period)
{
    Bugle* bugle = game.spawn<Bugle>([&](Bugle& made) {
        made.construct(facing, firstDelay, period);
        made.attachNode()->setPlacement({x, y, 0.0f}, 0.0f, 0.0f);
    });
    EXPECT_TRUE(game.everywhere(bugle->objectUID));
    return bugle;
}

}  // namespace

// The zap from the muzzle along the heading over its length, against
// circles ahead, behind, beside and beyond it.
TEST(BugleTest, TheZapCrossesCirclesAheadWithinItsLength)
{
    const Vec3 right{48.0f, -15.0f, 0.0f};
    const Vec3 left{-48.0f, -15.0f, 0.0f};
    const struct {
        Vec3 muzzle;
        float heading;
        Vec3 centre;
        float radius;
        bool bHit;
    } cases[] = {
        {right, 0.0f, {400.0f, -5.0f, 0.0f}, 20.0f, true},    // a = 352, 10 off the line
        {right, 0.0f, {900.0f, -15.0f, 0.0f}, 20.0f, false},  // a = 852 > 20 + 800
        {right, 0.0f, {867.0f, -15.0f, 0.0f}, 20.0f, true},   // a = 819, just within
        {right, 0.0f, {40.0f, -15.0f, 0.0f}, 20.0f, true},    // behind, overlapping the muzzle
        {right, 0.0f, {20.0f, -15.0f, 0.0f}, 20.0f, false},   // a = -28: behind
        {right, 0.0f, {35.0f, 0.0f, 0.0f}, 20.0f, true},      // a = -13, 19.8 from the muzzle
        {right, 0.0f, {35.0f, 2.0f, 0.0f}, 20.0f, false},     // a = -13, 21.4 from it
        {right, 0.0f, {400.0f, 10.0f, 0.0f}, 20.0f, false},   // 25 off the line
        {right, 0.0f, {400.0f, 4.5f, 0.0f}, 20.0f, true},     // 19.5 off the line
        {left, kPi, {-400.0f, -5.0f, 0.0f}, 20.0f, true},
        {left, kPi, {400.0f, -5.0f, 0.0f}, 20.0f, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Bugle::zapCrosses(c.muzzle, c.heading, 800.0f, c.centre, c.radius), c.bHit)
            << c.centre.x << ", " << c.centre.y << " heading " << c.heading;
}

// A bugle facing right at (0, 0) with a first delay of 1 s and a period of
// 2 s: beeps at 1, 3.5 and 6 s, zaps 0.5 s after each, every zap hurting the
// ship ahead by 100 with damage kind 2; the client flashes, beeps, draws the
// zap and hears it, the same number of times.
TEST(BugleTest, BeepsThenZapsHalfASecondLaterEveryPeriod)
{
    EnemyWorld game(1);
    game.play(-380.0f);
    StandInTarget* ship = game.addShipLike(400.0f, -5.0f, 20.0f);
    // Timed from the construct call on.
    Bugle* bugle = game.spawn<Bugle>([&](Bugle& made) {
        made.construct(1, 1.0, 2.0);
        made.attachNode()->setPlacement({0.0f, 0.0f, 0.0f}, 0.0f, 0.0f);
    });
    double now = 0.0;
    ASSERT_TRUE(game.world.runUntil([&] {
        now += LockstepWorld::kFrame;
        return game.world.clients[0]->findObject(uint32_t(bugle->objectUID)) != nullptr;
    }, 0.5));
    now -= LockstepWorld::kFrame;  // the check before the last frame
    EXPECT_EQ(bugle->hitPoints, 500);
    EXPECT_EQ(bugle->calcPoints(), 15000);
    const Vec3 muzzle = bugle->muzzle();
    EXPECT_NEAR(muzzle.x, 48.0f, 1e-4f);
    EXPECT_NEAR(muzzle.y, -15.0f, 1e-4f);
    NetRole& client = *game.world.clients[0];
    auto* copy = game.on<Bugle>(client, bugle->objectUID);
    std::vector<double> beeps, zaps;
    int32_t state = bugle->state;
    int32_t hits = ship->hits;
    size_t flashes = 0;
    for (int frame = 0; frame < 700; ++frame) {
        game.world.frame();
        now += LockstepWorld::kFrame;
        if (bugle->state != state) {
            state = bugle->state;
            (state == Bugle::STATE_WARNING ? beeps : zaps).push_back(now);
        }
        if (ship->hits != hits) {
            hits = ship->hits;
            EXPECT_EQ(ship->lastAmount, 100);
            EXPECT_EQ(ship->lastKind, 2);
        }
        flashes = std::max(flashes, size_t(copy->countChildren()));
    }
    ASSERT_EQ(beeps.size(), 3u);
    ASSERT_EQ(zaps.size(), 3u);
    const double expectedBeeps[] = {1.0, 3.5, 6.0};
    for (size_t i = 0; i < 3; ++i) {
        // Each change may fall on the frame after its time.
        EXPECT_NEAR(beeps[i], expectedBeeps[i], 0.02 + 0.01 * double(2 * i + 1)) << i;
        EXPECT_NEAR(zaps[i] - beeps[i], 0.5, 0.015) << i;
    }
    EXPECT_EQ(ship->hits, 3);
    EXPECT_EQ(game.world.settle(), "");
    auto* shipCopy = game.on<StandInTarget>(client, ship->objectUID);
    ASSERT_NE(shipCopy, nullptr);
    EXPECT_EQ(shipCopy->hits, 3) << "the zap's hit runs on every machine";
    EXPECT_EQ(game.sounds(u"bugleBeep"), 3);
    EXPECT_EQ(game.sounds(u"bugleZap"), 3);
    EXPECT_EQ(flashes, 1u) << "the warning flash rides on the bugle";
    EXPECT_EQ(copy->state, bugle->state);
}

// Two ships in line: only the first in the player list that the zap
// crosses is hurt; an untouchable one and a disabled circle are passed by.
TEST(BugleTest, HurtsOnlyTheFirstUsableShipItCrosses)
{
    EnemyWorld game(1);
    game.play(-380.0f);
    StandInTarget* far = game.addShipLike(300.0f, -15.0f, 20.0f);
    StandInTarget* near = game.addShipLike(200.0f, -15.0f, 20.0f);
    StandInTarget* behind = game.addShipLike(-300.0f, -15.0f, 20.0f);
    Bugle* bugle = bringInBugle(game, 0.0f, 0.0f, 1, 0.2, 1.0);
    ASSERT_TRUE(game.world.runUntil([&] { return far->hits + near->hits > 0; }, 2.0));
    EXPECT_EQ(far->hits, 1) << "first in the list";
    EXPECT_EQ(near->hits, 0);
    game.world.asServer([&] { far->rpcSetUntouchable(true); });
    ASSERT_TRUE(game.world.runUntil([&] { return near->hits > 0; }, 2.0));
    EXPECT_EQ(far->hits, 1);
    game.world.asServer([&] { near->firstCircle()->rpcSetEnabled(false); });
    const int32_t zapsBefore = game.sounds(u"bugleZap");
    game.world.runUntil([&] { return game.sounds(u"bugleZap") > zapsBefore; }, 2.0);
    game.world.frames(5);
    EXPECT_EQ(near->hits, 1);
    EXPECT_EQ(far->hits, 1);
    EXPECT_EQ(behind->hits, 0) << "never behind the bugle";
    EXPECT_EQ(game.sounds(u"bugleZap"), zapsBefore + 1) << "a zap that hurts nobody is still heard";
    EXPECT_EQ(game.world.settle(), "");
    (void)bugle;
}

// Facing left, the bugle is drawn mirrored and zaps leftwards from its
// mirrored muzzle; a facing other than 1 and -1 faces left unmirrored.
TEST(BugleTest, FacesItsWayOnEveryMachine)
{
    EnemyWorld game(1);
    game.play(-380.0f);
    StandInTarget* ship = game.addShipLike(-300.0f, -20.0f, 20.0f);
    Bugle* left = bringInBugle(game, 0.0f, 0.0f, -1, 0.3, 5.0);
    Bugle* odd = bringInBugle(game, 0.0f, 150.0f, 0, 5.0, 5.0);
    NetRole& client = *game.world.clients[0];
    for (Bugle* bugle : {left, game.on<Bugle>(client, left->objectUID)}) {
        EXPECT_FLOAT_EQ(bugle->heading, kPi);
        EXPECT_EQ(bugle->scale.x, -1.0f);
        EXPECT_NEAR(bugle->muzzle().x, -48.0f, 1e-4f);
        EXPECT_NEAR(bugle->muzzle().y, -15.0f, 1e-4f);
    }
    for (Bugle* bugle : {odd, game.on<Bugle>(client, odd->objectUID)}) {
        EXPECT_FLOAT_EQ(bugle->heading, kPi);
        EXPECT_EQ(bugle->scale.x, 1.0f) << "not squashed to nothing";
    }
    ASSERT_TRUE(game.world.runUntil([&] { return ship->hits > 0; }, 2.0));
    game.world.frames(10);
    EXPECT_EQ(countOfClass<LaserBeam>(game.world.controller(client)->layer(WorldController::LAYER_LOW_EFFECTS)), 1);
    EXPECT_EQ(game.world.settle(), "");
}

// Hit points by the planet; two hits within half a second ring one
// ricochet; the kill scores and bursts into sparks with a bang on the client.
TEST(BugleTest, ToughnessByThePlanetRicochetsAndDeath)
{
    const struct {
        int32_t planet, hitPoints;
    } cases[] = {{0, 500}, {1, 500}, {2, 650}, {3, 800}, {12, 2150}};
    for (const auto& c : cases) {
        EnemyWorld game(1);
        game.play(-380.0f);
        for (NetRole* role : game.world.roles())
            game.world.controller(*role)->planet = c.planet;
        Bugle* bugle = bringInBugle(game, 100.0f, 200.0f, 1, 10.0, 10.0);
        EXPECT_EQ(bugle->hitPoints, c.hitPoints) << c.planet;
        if (c.planet != 2)
            continue;
        NetRole& client = *game.world.clients[0];
        game.hit(bugle, 10);
        game.world.frame();
        game.hit(bugle, 10);
        game.world.frames(10);
        int ricochets = 0;
        for (const char16_t* name : {u"ricochet1", u"ricochet2", u"ricochet3"})
            ricochets += game.sounds(name);
        EXPECT_EQ(ricochets, 1);
        game.hit(bugle, 630);
        EXPECT_EQ(game.world.player(0)->score, 15000);
        ASSERT_TRUE(game.world.runUntil([&] { return game.sounds(u"explosionSmall") == 1; }, 2.0));
        EXPECT_EQ(countOfClass<FlareSparks>(game.world.controller(client)->layer(WorldController::LAYER_TOP_EFFECTS)), 1);
        EXPECT_EQ(game.world.settle(), "");
    }
}

// A player who joins mid-cycle gets the state, the facing and the period at
// once and hears the next beep; a client drawing from the global generator
// still agrees, on a bad line (30 % loss, 200 +- 100 ms). The period
// travels as a 16-bit float and the server keeps the same rounded value.
TEST(BugleTest, ALateJoinerJoinsTheCycle)
{
    EnemyWorld game(1, kLossyLine);
    game.world.extraClientDraws = 3;
    game.play(-380.0f);
    StandInTarget* ship = game.addShipLike(-300.0f, 85.0f, 20.0f);
    Bugle* bugle = bringInBugle(game, 0.0f, 100.0f, -1, 0.5, 2.3);
    NetRole& first = *game.world.clients[0];
    EXPECT_EQ(game.on<Bugle>(first, bugle->objectUID)->firePeriod, bugle->firePeriod);
    EXPECT_NE(bugle->firePeriod, 2.3) << "rounded as it travels";
    EXPECT_NEAR(bugle->firePeriod, 2.3, 0.01);
    game.world.frames(300);
    game.world.addClient();
    ASSERT_TRUE(game.world.runUntil([&] { return game.world.allJoined(); }, 60.0));
    auto* late = game.on<Bugle>(*game.world.clients[1], bugle->objectUID);
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->facing, -1);
    EXPECT_EQ(late->scale.x, -1.0f);
    EXPECT_EQ(late->firePeriod, bugle->firePeriod);
    EXPECT_NE(late->state, Bugle::STATE_IDLE);
    const int beepsBefore = game.sounds(u"bugleBeep", 1);
    EXPECT_TRUE(game.world.runUntil([&] { return game.sounds(u"bugleBeep", 1) > beepsBefore; }, 6.0));
    EXPECT_EQ(game.world.settle(60.0), "");
    EXPECT_GE(ship->hits, 2);
    // The first client saw every zap but perhaps the one still on the line.
    const int32_t seen = game.on<StandInTarget>(first, ship->objectUID)->hits;
    EXPECT_LE(seen, ship->hits);
    EXPECT_GE(seen, ship->hits - 1);
}

// What a peer sends is checked: a second construct, a zap hit without a
// circle and a state outside 0 to 2 are refused.
TEST(BugleTest, CallsAndFieldsFromAPeerAreChecked)
{
    EnemyWorld game(1);
    game.play(-380.0f);
    Bugle* bugle = bringInBugle(game, 0.0f, 100.0f, 1, 5.0, 5.0);
    NetRole& client = *game.world.clients[0];
    auto* copy = game.on<Bugle>(client, bugle->objectUID);
    BugleConstructCall again;
    again.target = copy;
    EXPECT_FALSE(again.acceptsReceived(client));
    BugleZapHitCall empty;
    empty.target = copy;
    EXPECT_FALSE(empty.acceptsReceived(client));
    empty.circle = copy->firstCircle();
    EXPECT_TRUE(empty.acceptsReceived(client));
    for (int32_t state : {0, 2, 3, -1}) {
        game.world.asRole(client, [&] {
            Bugle writer;
            writer.state = state;
            writer.facing = -1;
            Packet packet;
            writer.netReplicate(packet);
            packet.rewindToRead();
            Bugle reader;
            reader.netReplicate(packet);
            EXPECT_EQ(packet.hasError(), state < 0 || state > 2) << state;
            if (!packet.hasError()) {
                EXPECT_EQ(reader.state, state);
                EXPECT_EQ(reader.facing, -1);
            }
        });
    }
}

// No first delay and no period: each entry changes the state again at once,
// nested on every machine, and no change is sent twice: one beep per zap on
// the client, a zap every half second.
TEST(BugleTest, ChangesWithoutDelayNestOnEveryMachine)
{
    EnemyWorld game(1);
    game.play(-380.0f);
    StandInTarget* ship = game.addShipLike(400.0f, -15.0f, 20.0f);
    Bugle* bugle = bringInBugle(game, 0.0f, 0.0f, 1, 0.0, 0.0);
    game.world.frames(220);
    EXPECT_GE(ship->hits, 2);
    EXPECT_LE(ship->hits, 5);
    EXPECT_EQ(game.world.settle(), "");
    auto* shipCopy = game.on<StandInTarget>(*game.world.clients[0], ship->objectUID);
    EXPECT_EQ(shipCopy->hits, ship->hits);
    const int beeps = game.sounds(u"bugleBeep");
    EXPECT_GE(beeps, ship->hits);
    EXPECT_LE(beeps, ship->hits + 1);
    EXPECT_EQ(game.sounds(u"bugleZap"), ship->hits);
    EXPECT_EQ(bugle->state, Bugle::STATE_WARNING);
}
