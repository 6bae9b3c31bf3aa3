// The bullet weapons' volleys in the world: every machine makes the row's
// bullets of the right tiers at the ship's position plus the row's offsets,
// flying at the row's angles, under the same UIDs.
#include "weapons/BulletWeapon.h"

#include "WeaponWorld.h"

#include "core/ChildIterator.h"
#include "core/ExecutesOnClientScope.h"
#include "weapons/BulletDefault1.h"
#include "weapons/BulletFork1.h"
#include "weapons/BulletGatling2.h"
#include "weapons/BulletGatling3.h"
#include "weapons/BulletNeutron1.h"
#include "weapons/BulletNeutron2.h"
#include "weapons/WeaponDefault.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Returns the children of the role's player-shot layer in iteration order, cast to GameObject. The
// tests index new shots from the count taken before firing, so they assume a new shot is appended
// after the older ones.
std::vector<GameObject*> shotsIn(LockstepWorld& world, NetRole& role)
{
    std::vector<GameObject*> shots;
    KivBase* layer = world.controller(role)->layer(WorldController::LAYER_PLAYER_SHOT);
    for (ChildIterator walk(layer); !walk.done(); walk.next())
        shots.push_back(static_cast<GameObject*>(walk.current()));
    return shots;
}

// One weapon type with its bullet classes indexed by tier. A volley entry's tier picks the class,
// so in the gatling row tier 2 must be a BulletGatling3.
struct Family {
    int32_t type;
    std::vector<const RuntimeClass*> tiers;
};

}  // namespace

TEST(BulletWeaponTest, AVolleyMakesTheRowsBulletsOnEveryMachine)
{
    // Two families have two tiers and two have three, so a volley entry with tier 2 in the first
    // two rows would index past the end of the vector.
    const Family families[] = {
        {Weapon::WEAPON_DEFAULT, {&BulletDefault::classRecord, &BulletDefault1::classRecord}},
        {Weapon::WEAPON_FORK, {&BulletFork::classRecord, &BulletFork1::classRecord}},
        {Weapon::WEAPON_GATLING,
         {&BulletGatling::classRecord, &BulletGatling2::classRecord, &BulletGatling3::classRecord}},
        {Weapon::WEAPON_NEUTRON,
         {&BulletNeutron::classRecord, &BulletNeutron1::classRecord, &BulletNeutron2::classRecord}},
    };
    WeaponWorld game;
    ASSERT_TRUE(game.allPlaying());
    LockstepWorld& world = *game.world;
    NetRole& client = *world.clients[0];
    for (const Family& family : families) {
        // Each family is fired at several levels so the volleys differ in size and in tier. The
        // same game carries on from one level to the next.
        for (int32_t level : {0, 4, 8, 20}) {
            // Packs type and level into one trace number: a type of 2 at level 8 shows as 208.
            SCOPED_TRACE(family.type * 100 + level);
            game.giveWeapon(0, family.type, level);
            // Frames run between granting the weapon and reading it, so the weapon read back is
            // the granted one.
            world.frames(3);
            auto* weapon = static_cast<BulletWeapon*>(game.weapon(0));
            // The expectation comes from the weapon's own volley table, so the test checks that
            // shoot() follows volley() rather than checking fixed numbers.
            Volley expected = weapon->volley();
            // Shot counts on both machines are taken before firing, so only this volley's shots
            // are checked and leftovers from earlier rounds are ignored.
            size_t before = shotsIn(world, *world.server).size();
            size_t clientBefore = shotsIn(world, client).size();
            // The position is read before shooting because every expected offset is relative to
            // where the ship stood when it fired.
            Vec3 at = world.ship(0)->position;
            world.asServer([&] {
                ExecutesOnClientScope serverOnly;
                weapon->shoot();
            });
            std::vector<GameObject*> shots = shotsIn(world, *world.server);
            // The server must gain exactly the volley's size, no more and no fewer.
            ASSERT_EQ(shots.size(), before + expected.size());
            for (size_t i = 0; i < expected.size(); ++i) {
                GameObject* shot = shots[before + i];
                EXPECT_EQ(shot->getRuntimeClass(), family.tiers[size_t(expected[i].tier)]) << i;
                EXPECT_FLOAT_EQ(shot->position.x, at.x + expected[i].dx) << i;
                EXPECT_FLOAT_EQ(shot->position.y, at.y + expected[i].dy) << i;
                // Every bullet must report player 0 as its owner.
                EXPECT_EQ(shot->findOwner(), world.player(0));
            }
            // A network tick later the client has them.
            world.frames(10);
            std::vector<GameObject*> copies = shotsIn(world, client);
            // At least the volley must have arrived; the copies are then matched to the server's
            // shots by position from the earlier count, so the order must agree.
            ASSERT_GE(copies.size(), clientBefore + expected.size());
            for (size_t i = 0; i < expected.size(); ++i)
                EXPECT_EQ(copies[clientBefore + i]->objectUID, shots[before + i]->objectUID) << i;
            // An empty report from settle() is what counts as all machines agreeing.
            EXPECT_EQ(world.settle(), "");
        }
    }
}

TEST(BulletWeaponTest, TheGatlingsFlareAndEverySoundAreTheClientsOnly)
{
    WeaponWorld game;
    ASSERT_TRUE(game.allPlaying());
    LockstepWorld& world = *game.world;
    // Firing happens on the server, yet the flare and the sound must appear only on the client.
    game.giveWeapon(0, Weapon::WEAPON_GATLING, 5);
    world.frames(3);
    NetRole& client = *world.clients[0];
    world.asServer([&] {
        ExecutesOnClientScope serverOnly;
        game.weapon(0)->shoot();
    });
    world.frames(10);
    // The server's flare layer stays empty while the client's holds one flare.
    EXPECT_EQ(world.controller(*world.server)->layer(WorldController::LAYER_SHOT_FLARE)->countChildren(), 0);
    EXPECT_EQ(world.controller(client)->layer(WorldController::LAYER_SHOT_FLARE)->countChildren(), 1);
    // Sounds are recorded per host, so player 0's host must have heard gatlingSound exactly once
    // and the server's host nothing.
    std::vector<std::u16string> sounds = world.presentation.of(world.hostOf(0), u"sound");
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), u"gatlingSound"), 1);
    EXPECT_TRUE(world.presentation.of(world.server->hostUID, u"sound").empty());
}

TEST(BulletWeaponTest, TheFireSoundRisesWithTheLevel)
{
    struct Row {
        int32_t type;
        int32_t level;
        const char16_t* sound;
        float frequency;
    };
    const Row rows[] = {
        {Weapon::WEAPON_DEFAULT, 0, u"defaultWeaponSound", 0.75f}, {Weapon::WEAPON_DEFAULT, 5, u"defaultWeaponSound", 1.0f},
        {Weapon::WEAPON_DEFAULT, 10, u"defaultWeaponSound", 1.25f}, {Weapon::WEAPON_NEUTRON, 30, u"greenWeaponSound", 1.25f},
        {Weapon::WEAPON_FORK, 2, u"forkWeaponSound", 0.85f},        {Weapon::WEAPON_GATLING, 0, u"gatlingSound", 1.0f},
        {Weapon::WEAPON_GATLING, 2, u"gatlingSound", 1.2f},         {Weapon::WEAPON_GATLING, 7, u"gatlingSound", 1.5f},
        {Weapon::WEAPON_LASER, 4, u"laserWeaponSound", 0.95f},
    };
    WeaponWorld game;
    ASSERT_TRUE(game.allPlaying());
    LockstepWorld& world = *game.world;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.type * 100 + row.level);
        game.giveWeapon(0, row.type, row.level);
        // Ten frames let the new weapon and level reach every machine before the shot is fired.
        world.frames(10);
        // Pitches are cleared so the search below sees only this shot's sounds.
        world.presentation.pitches.clear();
        world.asServer([&] {
            ExecutesOnClientScope serverOnly;
            game.weapon(0)->shoot();
        });
        world.frames(10);
        const auto& heard = world.presentation.pitches[world.hostOf(0)];
        // Each heard entry pairs a sound name with its pitch; the first entry with the row's name
        // is taken.
        auto fire = std::find_if(heard.begin(), heard.end(), [&](const auto& entry) { return entry.first == row.sound; });
        ASSERT_NE(fire, heard.end());
        EXPECT_NEAR(fire->second, row.frequency, 1e-5f);
        // The server's host must have played no sound at any level.
        EXPECT_TRUE(world.presentation.pitches[world.server->hostUID].empty());
    }
}
