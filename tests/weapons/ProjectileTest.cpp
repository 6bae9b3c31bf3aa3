// The impact rule every shot shares: each machine makes the target take the
// hit in its own world, the server removes a shot that does not keep hitting,
// and only the players' shots count as hits of the wave.
#include "weapons/Projectile.h"

#include "support/ShotWorld.h"

#include "weapons/BulletDefault.h"
#include "weapons/BulletFork.h"
#include "weapons/LaserRay.h"
#include "weapons/ProjectileCollideCall.h"
#include "weapons/ProjectileImpactCall.h"
#include "world/HitCircle.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

struct ImpactCase {
    const char* name;
    std::function<Projectile*(ShotWorld&)> make;
    int32_t damage;
    int32_t kind;
    bool bRemoved;
    int32_t shotsImpacted;
};

Projectile* idleFork(ShotWorld& shots, PlayerInfo* owner)
{
    // Aimed down and away from everything, so that only the call hits.
    return shots.fire<BulletFork>([&](BulletFork& shot) { shot.launch(owner, 300.0f, 0.0f, -1.5707964f); });
}

}  // namespace

TEST(ProjectileTest, AnImpactHitsTheOwnerOfTheCircleOnEveryMachine)
{
    const ImpactCase cases[] = {
        {"player bullet", [](ShotWorld& s) { return idleFork(s, s.world.player(0)); }, 300, 16, true, 1},
        {"ownerless shot", [](ShotWorld& s) { return idleFork(s, nullptr); }, 300, 16, true, 0},
        {"persistent ray",
         [](ShotWorld& s) {
             return s.fire<LaserRay>([&](LaserRay& ray) { ray.launch(s.world.player(0), 0.0f, 0.0f, 0.0f); });
         },
         100, 2, false, 1},
    };
    for (const ImpactCase& c : cases) {
        SCOPED_TRACE(c.name);
        ShotWorld shots(2);
        shots.play(-100.0f, 100.0f);
        StandInTarget* target = shots.world.addTarget(0.0f, 100.0f, 10.0f);
        Projectile* shot = c.make(shots);
        shots.world.frames(20);
        const int32_t shotUID = shot->objectUID, targetUID = target->objectUID;
        shots.world.asServer([&] { shot->rpcImpact(target->firstCircle(), 5.0f, 95.0f); });
        shots.world.frames(40);
        EXPECT_EQ(shots.world.settle(), "");
        for (NetRole* role : shots.world.roles()) {
            auto* copy = shots.on<StandInTarget>(*role, targetUID);
            ASSERT_NE(copy, nullptr);
            EXPECT_EQ(copy->hits, 1);
            EXPECT_EQ(copy->lastAmount, c.damage);
            EXPECT_EQ(copy->lastKind, c.kind);
            EXPECT_NEAR(copy->lastAt.x, 5.0f, 0.01f);
            EXPECT_NEAR(copy->lastAt.y, 95.0f, 0.1f);
            EXPECT_EQ(copy->lastCircle, copy->firstCircle());
            EXPECT_EQ(role->findObject(uint32_t(shotUID)) == nullptr, c.bRemoved);
            EXPECT_EQ(shots.world.controller(*role)->statistics.shotsImpacted, c.shotsImpacted);
        }
    }
}

// A collision carries no point: each machine takes the impact where its own
// copy of the shot is.
TEST(ProjectileTest, ACollisionHitsWhereEachMachinesShotIs)
{
    ShotWorld shots(1);
    shots.play(-100.0f);
    StandInTarget* target = shots.world.addTarget(0.0f, 100.0f, 10.0f);
    Projectile* shot = idleFork(shots, shots.world.player(0));
    shots.world.frames(10);
    const int32_t targetUID = target->objectUID, shotUID = shot->objectUID;
    NetRole& client = *shots.world.clients[0];
    // The client's copy stands elsewhere across (it flies straight down).
    auto* clientShot = shots.on<Projectile>(client, shotUID);
    clientShot->placeAt(123.0f, clientShot->position.y);
    shots.world.asServer([&] { shot->rpcCollide(target->firstCircle()); });
    const Vec3 serverAt = shots.on<StandInTarget>(*shots.world.server, targetUID)->lastAt;
    EXPECT_EQ(serverAt.x, 300.0f);
    EXPECT_EQ(serverAt.y, shot->position.y);
    ASSERT_TRUE(shots.world.runUntil([&] { return shots.on<StandInTarget>(client, targetUID)->hits == 1; }, 5.0));
    EXPECT_NEAR(shots.on<StandInTarget>(client, targetUID)->lastAt.x, 123.0f, 0.01f);
    EXPECT_EQ(shots.world.settle(), "");
}

// A record from a peer that names no circle would hit nothing: it is refused
// (and the peer dropped) instead of running.
TEST(ProjectileTest, ImpactRecordsWithoutACircleAreRefused)
{
    ShotWorld shots(1);
    shots.play(-100.0f);
    StandInTarget* target = shots.world.addTarget(0.0f, 100.0f, 10.0f);
    Projectile* shot = idleFork(shots, nullptr);
    ProjectileImpactCall impact;
    ProjectileCollideCall collide;
    impact.target = shot;
    collide.target = shot;
    EXPECT_FALSE(impact.acceptsReceived(*shots.world.server));
    EXPECT_FALSE(collide.acceptsReceived(*shots.world.server));
    impact.circle = target->firstCircle();
    collide.circle = target->firstCircle();
    EXPECT_TRUE(impact.acceptsReceived(*shots.world.server));
    EXPECT_TRUE(collide.acceptsReceived(*shots.world.server));
}
