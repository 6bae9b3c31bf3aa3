// The weapons' fire drawn with the sprites the build packs, on the OpenGL
// device under a real window: four ships of a client's world firing their
// strongest patterns, left in the build folder as "weapons-fire.png", and
// the laser, the beams and a super missile as "weapons-beams.png", and the
// spawn rings pulsing and sweeping out as "weapons-rings.png".

#include "support/LockstepWorld.h"
#include "support/SpritePictureWindow.h"
#include "core/ChildIterator.h"
#include "weapons/ShipRing.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponsEquipment.h"
#include "world/PlayerInfo.h"
#include "world/PlayerObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class WeaponsWindowTest : public SpritePictureWindowTest {
protected:
    void SetUp() override
    {
        SpritePictureWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        loadGameSprites(2027);
    }
    void TearDown() override
    {
        world.reset();
        SpritePictureWindowTest::TearDown();
    }

    // Four ships in play along the bottom of the screen.
    void startWorld()
    {
        world = std::make_unique<LockstepWorld>(4);
        ShipEquipment::install(&equipment);
        for (int i = 0; i < 4; ++i) {
            world->controls(i).pointerX = -300.0f + 200.0f * float(i);
            world->controls(i).pointerY = -170.0f;
        }
        ASSERT_TRUE(world->runUntil([&] {
            if (!world->allJoined())
                return false;
            for (int i = 0; i < 4; ++i)
                if (world->ship(i)->state != PlayerObject::STATE_PLAYING || world->ship(i)->isShielded())
                    return false;
            return true;
        }, 30.0));
    }
    void arm(const int32_t (&types)[4], int32_t level)
    {
        for (int i = 0; i < 4; ++i)
            world->asServer([&] {
                world->ship(i)->setWeapon(types[i], level);
                world->ship(i)->setCoolingRate(100.0f);
            });
        world->frames(5);
    }

    // The first client's world as its player sees it.
    std::vector<uint32_t> drawClient(const std::string& name)
    {
        NetRole& client = *world->clients[0];
        return drawPicture(name, [&] { world->asRole(client, [&] { world->controller(client)->render(); }); });
    }

    WeaponsEquipment equipment;
    std::unique_ptr<LockstepWorld> world;
};

}  // namespace

TEST_F(WeaponsWindowTest, TheStrongestBulletPatterns)
{
    startWorld();
    const int32_t types[4] = {Weapon::WEAPON_DEFAULT, Weapon::WEAPON_FORK, Weapon::WEAPON_GATLING,
                              Weapon::WEAPON_NEUTRON};
    arm(types, 20);
    for (int i = 0; i < 4; ++i)
        world->controls(i).bFireKey = true;
    world->frames(60);
    std::vector<uint32_t> pixels = drawClient("weapons-fire.png");
    // Shots above every ship, nothing in the far corners.
    for (int i = 0; i < 4; ++i) {
        float x = -300.0f + 200.0f * float(i);
        EXPECT_GT(litIn(pixels, x - 60.0f, -120.0f, x + 60.0f, 200.0f), 100) << i;
    }
    EXPECT_EQ(litIn(pixels, -400.0f, -240.0f, -380.0f, -220.0f), 0);
}

TEST_F(WeaponsWindowTest, TheLaserTheBeamsAndAMissile)
{
    startWorld();
    const int32_t types[4] = {Weapon::WEAPON_LASER, Weapon::WEAPON_LIGHTNING, Weapon::WEAPON_PLASMA,
                              Weapon::WEAPON_LIGHTNING};
    arm(types, 20);
    for (int i = 0; i < 4; ++i)
        world->addTarget(-300.0f + 200.0f * float(i), 60.0f, 24.0f);
    world->asServer([&] { world->player(3)->setMissiles(1); });
    for (int i = 0; i < 3; ++i)
        world->controls(i).bFireKey = true;
    world->controls(3).bMissileKey = true;
    world->frames(40);
    // The laser's beam pictures last a moment after each shot: draw on one.
    NetRole& client = *world->clients[0];
    KivBase* flares = world->controller(client)->layer(WorldController::LAYER_SHOT_FLARE);
    world->runUntil([&] { return flares->countChildren() > 0; }, 1.0);
    std::vector<uint32_t> pixels = drawClient("weapons-beams.png");
    for (int i = 0; i < 3; ++i) {
        float x = -300.0f + 200.0f * float(i);
        EXPECT_GT(litIn(pixels, x - 30.0f, -100.0f, x + 30.0f, 40.0f), 100) << i;
    }
}

TEST_F(WeaponsWindowTest, SpawnRingsPulseThenSweepOut)
{
    world = std::make_unique<LockstepWorld>(2);
    ShipEquipment::install(&equipment);
    world->controls(0).pointerX = -200.0f;
    world->controls(1).pointerX = 200.0f;
    NetRole& client = *world->clients[0];
    auto ringOf = [&](int player) -> ShipRing* {
        PlayerObject* ship = world->ship(player, &client);
        if (!ship || !ship->specials())
            return nullptr;
        for (ChildIterator walk(ship->specials()); !walk.done(); walk.next())
            if (auto* ring = dynamic_cast<ShipRing*>(walk.current()))
                return ring;
        return nullptr;
    };
    // The first ring pulsing, the second (a moment younger) in its last sweep.
    ASSERT_TRUE(world->runUntil([&] { return world->allJoined() && ringOf(0) && ringOf(1); }, 30.0));
    ASSERT_TRUE(world->runUntil([&] { return ringOf(0)->remaining < 1.4; }, 5.0));
    ringOf(1)->remaining = 0.2;
    world->frame();
    std::vector<uint32_t> pixels = drawClient("weapons-rings.png");
    Vec3 first = world->ship(0, &client)->position;
    EXPECT_GT(litIn(pixels, first.x - 110.0f, first.y - 110.0f, first.x + 110.0f, first.y + 110.0f), 1000);
}
