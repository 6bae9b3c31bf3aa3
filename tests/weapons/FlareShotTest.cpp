// Cone beams: the strike picks the nearest enemy centre inside the cone in
// front of the muzzle, hits it at its surface, and locks the beam on it; the
// pictures and sounds exist on clients only.
#include "weapons/BulletLightning.h"
#include "weapons/BulletPlasma.h"
#include "weapons/FlareShot.h"

#include "support/ShotWorld.h"

#include "support/Angles.h"
#include "world/BoltStrip.h"
#include "world/HitCircle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace {

// A beam without a ship at (0, -200) aiming up with a cone of 90 degrees.
template <class Beam = BulletLightning>
Beam* aimBeam(ShotWorld& shots, PlayerInfo* owner = nullptr, float x = 0.0f, float y = -200.0f)
{
    // Each kind passes its own damage back into launch, so the strike uses it; the last argument
    // is the intensity, 1.0. setFiring(true) leaves the beam on, so each later fire() strikes
    // without another launch.
    return shots.fire<Beam>([&](Beam& beam) {
        beam.launch(owner, x, y, kPi / 2.0f, kPi / 2.0f, beam.damage, 1.0f);
        beam.setFiring(true);
    });
}

}  // namespace

// Each case builds a fresh world with ship 0 at x = -300, out of the cone, so the only candidates
// are the listed circles.
TEST(FlareShotTest, StrikesTheNearestCentreInTheConeAtItsSurface)
{
    struct Case {
        const char* name;
        std::vector<TargetCircle> circles;
        int hitIndex;  // -1: none
        float impactX, impactY;
    };
    // From the muzzle at (0, -200): a centre at (100, -150) lies 100 across and 50 up, about 63
    // degrees off the aim, past the 45 degree half cone. The last two cases have a surface at 249
    // - 10 = 239 and at 251 - 10 = 241.
    const Case cases[] = {
        // The second's surface is nearer (60 - 30 = 30 against 50 - 5 = 45),
        // its centre is not.
        {"the nearer centre, not the nearer surface", {{0.0f, -150.0f, 5.0f}, {30.0f, -148.0f, 30.0f}}, 0, 0.0f,
         -155.0f},
        {"one directly behind the muzzle", {{0.0f, -210.0f, 5.0f}}, -1, 0.0f, 0.0f},
        {"one outside the cone", {{100.0f, -150.0f, 5.0f}}, -1, 0.0f, 0.0f},
        {"one whose edge reaches into the cone", {{45.0f, -150.0f, 12.0f}}, 0, 0.0f, 0.0f},
        {"one reached below the top of the screen", {{0.0f, 249.0f, 10.0f}}, 0, 0.0f, 239.0f},
        {"one reached only beyond it", {{0.0f, 251.0f, 10.0f}}, -1, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShotWorld shots(1);
        shots.play(-300.0f);
        std::vector<StandInTarget*> targets;
        for (const TargetCircle& circle : c.circles)
            targets.push_back(shots.world.addTarget(circle.x, circle.y, circle.radius));
        FlareShot* beam = aimBeam(shots);
        shots.world.asServer([&] { beam->fire(); });
        shots.world.frames(20);
        for (size_t i = 0; i < targets.size(); ++i) {
            EXPECT_EQ(targets[i]->hits, int(i) == c.hitIndex ? 1 : 0) << i;
            // The impact point is checked only for circles centred on x = 0. There it lies
            // straight below the centre, for example -150 - 5 = -155.
            if (int(i) == c.hitIndex && c.circles[i].x == 0.0f) {
                EXPECT_NEAR(targets[i]->lastAt.x, c.impactX, 1e-3f);
                EXPECT_NEAR(targets[i]->lastAt.y, c.impactY, 1e-3f);
            }
        }
        const bool bLocked = c.hitIndex >= 0;
        // A hit locks the beam on the struck target's first circle, and a miss leaves no goal.
        EXPECT_EQ(beam->goalCircle(), bLocked ? targets[size_t(c.hitIndex)]->firstCircle() : nullptr);
        // A strike, hit or miss, does not switch the beam off.
        EXPECT_TRUE(beam->bFiring);
        // One fire() counts as one shot fired on the server, even when nothing is hit.
        EXPECT_EQ(shots.world.controller(*shots.world.server)->statistics.shotsFired, 1);
        EXPECT_EQ(shots.world.settle(), "");
        // After settling, the client's copy must agree with the server about whether the beam is
        // locked.
        auto* copy = shots.on<FlareShot>(*shots.world.clients[0], beam->objectUID);
        EXPECT_EQ(copy->goalCircle() != nullptr, bLocked);
    }
}

// Each kind of beam hits with its own damage and kind; the beam stays.
TEST(FlareShotTest, LightningAndPlasmaDamage)
{
    struct Case {
        const char* name;
        std::function<FlareShot*(ShotWorld&)> make;
        int32_t damage, kind;
    };
    const Case cases[] = {
        {"lightning", [](ShotWorld& s) -> FlareShot* { return aimBeam<BulletLightning>(s); }, 10, 4},
        {"plasma", [](ShotWorld& s) -> FlareShot* { return aimBeam<BulletPlasma>(s); }, 100, 8},
    };
    // Three fires ten frames apart give three separate strikes on the one target at (0, 0).
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShotWorld shots(1);
        shots.play(-300.0f);
        StandInTarget* target = shots.world.addTarget(0.0f, 0.0f, 10.0f);
        FlareShot* beam = c.make(shots);
        for (int i = 0; i < 3; ++i) {
            shots.world.asServer([&] { beam->fire(); });
            shots.world.frames(10);
        }
        EXPECT_EQ(target->hits, 3);
        EXPECT_EQ(target->lastAmount, c.damage);
        EXPECT_EQ(target->lastKind, c.kind);
        // The beam object outlives its hits, unlike a bullet.
        EXPECT_NE(shots.world.server->findObject(uint32_t(beam->objectUID)), nullptr);
        EXPECT_EQ(shots.world.settle(), "");
    }
}

// A peer's call may destroy a beam's children, its pictures among them: the
// beam fires on without them.
TEST(FlareShotTest, FiresOnWhenAPeerDestroysItsPictures)
{
    ShotWorld shots(1);
    shots.play(-300.0f, 300.0f);
    shots.world.addTarget(0.0f, 0.0f, 10.0f);
    BulletLightning* beam = aimBeam<BulletLightning>(shots);
    shots.world.asServer([&] { beam->fire(); });
    shots.world.frames(10);
    // The copy on the client holds a bolt after a strike; the server's beam never holds one.
    auto* copy = shots.on<BulletLightning>(*shots.world.clients[0], beam->objectUID);
    ASSERT_NE(copy->bolt(), nullptr);
    // The destruction runs as the client, so only that machine's copy loses its children.
    shots.world.asRole(*shots.world.clients[0], [&] { copy->destroyChildren(); });
    EXPECT_EQ(copy->bolt(), nullptr);
    EXPECT_EQ(copy->muzzleFlare(), nullptr);
    EXPECT_EQ(copy->hitFlare(), nullptr);
    // Twenty more frames of firing without pictures must leave every machine in agreement.
    shots.world.frames(20);
    EXPECT_EQ(shots.world.settle(), "");
}

// Switched off while locked, a beam loses its goal; the server never holds
// a bolt or flares, each client does.
TEST(FlareShotTest, SwitchingOffDropsTheGoalAndOnlyClientsHavePictures)
{
    ShotWorld shots(2);
    shots.play(-300.0f, 300.0f);
    StandInTarget* target = shots.world.addTarget(0.0f, 0.0f, 10.0f);
    BulletPlasma* beam = aimBeam<BulletPlasma>(shots);
    shots.world.asServer([&] { beam->fire(); });
    shots.world.frames(20);
    // On the server the beam has no children at all, while each client's copy has three.
    EXPECT_EQ(beam->bolt(), nullptr);
    EXPECT_EQ(beam->countChildren(), 0);
    for (auto& client : shots.world.clients) {
        auto* copy = shots.on<BulletPlasma>(*client, beam->objectUID);
        ASSERT_NE(copy->bolt(), nullptr);
        EXPECT_EQ(copy->countChildren(), 3);
        EXPECT_EQ(copy->goalCircle(), shots.on<StandInTarget>(*client, target->objectUID)->firstCircle());
        EXPECT_FALSE(copy->bolt()->bHidden);
        EXPECT_FALSE(copy->hitFlare()->bHidden);
    }
    shots.world.asServer([&] { beam->setFiring(false); });
    // Switching off reaches each client over the network, so the test waits until every copy
    // reports bFiring false.
    ASSERT_TRUE(shots.world.runUntil([&] {
        for (auto& client : shots.world.clients)
            if (shots.on<BulletPlasma>(*client, beam->objectUID)->bFiring)
                return false;
        return true;
    }, 5.0));
    // One more frame lets the copies act on the switch before their goal, pictures and sound are
    // checked.
    shots.world.frame();
    EXPECT_EQ(shots.world.settle(), "");
    EXPECT_EQ(beam->goalCircle(), nullptr);
    for (auto& client : shots.world.clients) {
        auto* copy = shots.on<BulletPlasma>(*client, beam->objectUID);
        EXPECT_EQ(copy->goalCircle(), nullptr);
        EXPECT_FALSE(copy->bFiring);
        EXPECT_TRUE(copy->bolt()->bHidden);
        EXPECT_TRUE(copy->hitFlare()->bHidden);
        // With the beam off, no sound loop plays on any client.
        EXPECT_EQ(copy->loopPlaying, nullptr);
    }
    // On again, it starts with the miss loop.
    shots.world.asServer([&] { beam->setFiring(true); });
    EXPECT_TRUE(shots.world.runUntil([&] {
        for (auto& client : shots.world.clients) {
            auto* copy = shots.on<BulletPlasma>(*client, beam->objectUID);
            // Both conditions are needed: a copy that is on again but still silent, or playing
            // another loop, keeps the wait going.
            if (!copy->bFiring || copy->loopPlaying != copy->missSound)
                return false;
        }
        return true;
    }, 5.0));
}

// Beams on ships, striking many targets over a bad line: every machine agrees.
TEST(FlareShotTest, BeamsOnShipsAgreeOverALossyLine)
{
    ShotWorld shots(2, kLossyLine);
    shots.world.extraClientDraws = 3;
    shots.play(-150.0f, 150.0f);
    std::vector<StandInTarget*> targets;
    for (int i = 0; i < 6; ++i)
        targets.push_back(shots.world.addTarget(-250.0f + 100.0f * float(i), 50.0f + 20.0f * float(i % 2), 12.0f));
    // The two beams sit 20 units apart, each owned by one player, so their hits count for
    // different players.
    FlareShot* left = aimBeam<BulletLightning>(shots, shots.world.player(0), -10.0f, 20.0f);
    FlareShot* right = aimBeam<BulletPlasma>(shots, shots.world.player(1), 10.0f, 20.0f);
    for (int i = 0; i < 40; ++i) {
        shots.world.asServer([&] {
            left->fire();
            right->fire();
        });
        shots.world.frames(5);
    }
    EXPECT_EQ(shots.world.settle(60.0), "");
    int32_t hits = 0;
    for (StandInTarget* target : targets)
        hits += target->hits;
    // 40 rounds of two fires give 80 strikes, so every fire must hit exactly one target.
    EXPECT_EQ(hits, 80);
}

// A machine that joins while a beam is locked on gets its state: on, its
// angles, damage and intensity; its later strikes agree everywhere.
TEST(FlareShotTest, AMachineThatJoinsWhileItStrikesAgrees)
{
    ShotWorld shots(1);
    shots.play(-150.0f);
    StandInTarget* target = shots.world.addTarget(-150.0f, 100.0f, 12.0f);
    FlareShot* beam = aimBeam<BulletPlasma>(shots, shots.world.player(0), 0.0f, 20.0f);
    // This strike lands before the second client exists, so it is the one hit the newcomer never
    // sees.
    shots.world.asServer([&] { beam->fire(); });
    shots.world.addClient();
    ASSERT_TRUE(shots.world.runUntil([&] { return shots.world.allJoined(); }, 30.0));
    EXPECT_EQ(shots.world.settle(), "");
    // clients[1] is the machine added above, and its copy must have received the beam's full state
    // on joining.
    auto* copy = shots.on<BulletPlasma>(*shots.world.clients[1], beam->objectUID);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->bFiring);
    EXPECT_EQ(copy->damage, 100);
    EXPECT_FLOAT_EQ(copy->intensity, 1.0f);
    EXPECT_NEAR(copy->aimAngle, kPi / 2.0f, 1e-3f);
    EXPECT_NEAR(copy->coneAngle, kPi / 2.0f, 1e-3f);
    for (int i = 0; i < 5; ++i) {
        shots.world.asServer([&] { beam->fire(); });
        shots.world.frames(5);
    }
    // The server's count is the one strike before the join plus five after it: 1 + 5 = 6.
    EXPECT_EQ(target->hits, 6);
    // The newcomer counts the hits made after it joined.
    EXPECT_TRUE(shots.world.runUntil([&] {
        // The first client saw all six strikes. The newcomer saw only the five made after it
        // joined, because the earlier hit is not replayed to it.
        return shots.on<StandInTarget>(*shots.world.clients[0], target->objectUID)->hits == 6 &&
               shots.on<StandInTarget>(*shots.world.clients[1], target->objectUID)->hits == 5;
    }, 5.0));
    EXPECT_EQ(shots.world.settle(), "");
}
