// The laser ray's strike: the nearest enemy circle on its line from the
// muzzle, no farther than the display's height, at the point where the ray
// meets the circle; a beam on every client, a hit on every machine.
#include "weapons/LaserRay.h"
#include "weapons/LaserRay2.h"
#include "weapons/LaserRay3.h"
#include "weapons/LaserRay4.h"

#include "support/ShotWorld.h"

#include "core/ChildIterator.h"
#include "support/Angles.h"
#include "world/HitCircle.h"
#include "world/LaserBeam.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

// A ray without a ship at (0, -200) pointing up: its muzzle is its offset.
template <class Ray = LaserRay>
Ray* aimUp(ShotWorld& shots, PlayerInfo* owner = nullptr, float x = 0.0f, float y = -200.0f)
{
    return shots.fire<Ray>([&](Ray& ray) { ray.launch(owner, x, y, kHeadingUp); });
}

int32_t laserBeamsOn(LockstepWorld& world, NetRole& role)
{
    int32_t count = 0;
    KivBase* layer = world.controller(role)->layer(WorldController::LAYER_SHOT_FLARE);
    for (ChildIterator walk(layer); !walk.done(); walk.next())
        count += dynamic_cast<LaserBeam*>(walk.current()) != nullptr;
    return count;
}

}  // namespace

TEST(LaserRayTest, StrikesTheNearestCircleOnItsLineAtItsSurface)
{
    struct Case {
        const char* name;
        std::vector<TargetCircle> circles;
        int hitIndex;  // -1: none
        float impactY;
    };
    const Case cases[] = {
        {"the nearer of two", {{0.0f, 100.0f, 10.0f}, {0.0f, 0.0f, 10.0f}}, 1, -10.0f},
        {"one that holds the muzzle, at distance 0", {{5.0f, -195.0f, 10.0f}}, 0, -200.0f},
        {"one reached just within the display's height", {{0.0f, 289.0f, 10.0f}}, 0, 279.0f},
        {"one just beyond it", {{0.0f, 291.0f, 10.0f}}, -1, 0.0f},
        {"one beside the line by its radius and 3.5", {{13.5f, 0.0f, 10.0f}}, 0, 0.0f},
        {"one beside the line by its radius and 4.5", {{14.5f, 0.0f, 10.0f}}, -1, 0.0f},
        {"one behind the muzzle", {{0.0f, -250.0f, 10.0f}}, -1, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShotWorld shots(1);
        shots.play(-300.0f);
        std::vector<StandInTarget*> targets;
        for (const TargetCircle& circle : c.circles)
            targets.push_back(shots.world.addTarget(circle.x, circle.y, circle.radius));
        LaserRay* ray = aimUp(shots);
        shots.world.frames(5);
        shots.world.asServer([&] { ray->fire(); });
        shots.world.frames(20);
        for (size_t i = 0; i < targets.size(); ++i) {
            EXPECT_EQ(targets[i]->hits, int(i) == c.hitIndex ? 1 : 0) << i;
            if (int(i) == c.hitIndex) {
                EXPECT_NEAR(targets[i]->lastAt.x, 0.0f, 1e-3f);
                EXPECT_NEAR(targets[i]->lastAt.y, c.impactY, 1e-3f);
            }
        }
        EXPECT_EQ(shots.world.controller(*shots.world.server)->statistics.shotsFired, 1);
        EXPECT_NE(shots.world.server->findObject(uint32_t(ray->objectUID)), nullptr);  // a ray stays
        EXPECT_EQ(shots.world.settle(), "");
    }
}

// The tiers differ in damage and in the half width that grazes a circle.
TEST(LaserRayTest, TiersHitHarderAndWider)
{
    struct Case {
        const char* name;
        std::function<LaserRay*(ShotWorld&)> make;
        int32_t damage;
        float halfWidth;
    };
    const Case cases[] = {
        {"LaserRay", [](ShotWorld& s) -> LaserRay* { return aimUp<LaserRay>(s); }, 100, 4.0f},
        {"LaserRay2", [](ShotWorld& s) -> LaserRay* { return aimUp<LaserRay2>(s); }, 200, 6.0f},
        {"LaserRay3", [](ShotWorld& s) -> LaserRay* { return aimUp<LaserRay3>(s); }, 300, 8.0f},
        {"LaserRay4", [](ShotWorld& s) -> LaserRay* { return aimUp<LaserRay4>(s); }, 400, 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShotWorld shots(1);
        shots.play(-300.0f);
        StandInTarget* grazed = shots.world.addTarget(-(10.0f + c.halfWidth - 0.5f), 0.0f, 10.0f);
        StandInTarget* missed = shots.world.addTarget(10.0f + c.halfWidth + 0.5f, 50.0f, 10.0f);
        LaserRay* ray = c.make(shots);
        shots.world.asServer([&] { ray->fire(); });
        shots.world.frames(20);
        EXPECT_EQ(grazed->hits, 1);
        EXPECT_EQ(grazed->lastAmount, c.damage);
        EXPECT_EQ(grazed->lastKind, 2);
        EXPECT_EQ(missed->hits, 0);
    }
}

// Every strike shows a beam on each client (none on the server), hit or
// not; the ray follows the ship that owns it.
TEST(LaserRayTest, FollowsItsShipAndShowsABeamOnEveryClient)
{
    ShotWorld shots(2, kLossyLine);
    shots.world.extraClientDraws = 2;
    shots.play(-100.0f, 200.0f);
    StandInTarget* above = shots.world.addTarget(-100.0f, 100.0f, 15.0f);
    LaserRay* ray = aimUp(shots, shots.world.player(0), 0.0f, 20.0f);
    // A beam fades within 0.2 s: count the most seen at once on each machine.
    std::vector<int32_t> mostBeams(shots.world.roles().size(), 0);
    auto watch = [&] {
        std::vector<NetRole*> roles = shots.world.roles();
        for (size_t i = 0; i < roles.size(); ++i)
            mostBeams[i] = std::max(mostBeams[i], laserBeamsOn(shots.world, *roles[i]));
    };
    for (int i = 0; i < 10; ++i) {
        shots.world.asServer([&] { ray->fire(); });
        for (int f = 0; f < 5; ++f) {
            shots.world.frame();
            watch();
        }
    }
    // Lost datagrams come again later: watch until every client drew one.
    shots.world.runUntil([&] {
        watch();
        return std::all_of(mostBeams.begin() + 1, mostBeams.end(), [](int32_t most) { return most > 0; });
    }, 30.0);
    EXPECT_EQ(above->hits, 10);
    EXPECT_TRUE(shots.world.runUntil([&] {
        for (auto& client : shots.world.clients)
            if (shots.on<StandInTarget>(*client, above->objectUID)->hits != 10)
                return false;
        return true;
    }, 60.0));
    EXPECT_EQ(shots.world.settle(60.0), "");
    EXPECT_EQ(mostBeams[0], 0);  // the server
    for (size_t i = 1; i < mostBeams.size(); ++i)
        EXPECT_GT(mostBeams[i], 0) << i;
}
