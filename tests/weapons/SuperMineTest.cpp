// The super mine: laid instead of a missile in a local game with the mine
// option, and blowing up where it lies one second later.
#include "weapons/SuperMine.h"

#include "WeaponWorld.h"

#include "app/ProfileData.h"
#include "core/ChildIterator.h"
#include "weapons/MissileLauncher.h"
#include "weapons/SuperMissile.h"
#include "world/WorldProfile.h"

#include <gtest/gtest.h>

namespace {

// Returns the first object of type Special found among the children of the given machine's
// player-shot layer, or nullptr when there is none. Both the mine and the missile are looked for
// here, so one helper can tell which of the two a launch made.
template <class Special>
Special* specialIn(LockstepWorld& world, NetRole& role)
{
    KivBase* layer = world.controller(role)->layer(WorldController::LAYER_PLAYER_SHOT);
    for (ChildIterator walk(layer); !walk.done(); walk.next())
        if (auto* found = dynamic_cast<Special*>(walk.current()))
            return found;
    return nullptr;
}

class SuperMineTest : public testing::Test {
protected:
    // Each test gets its own ProfileData as the current world profile, so the mine option it
    // writes is the one the world reads. The destructor clears it again, so no later test is left
    // pointing at this fixture's member.
    SuperMineTest() { WorldProfile::setCurrent(&profile); }
    ~SuperMineTest() override { WorldProfile::setCurrent(nullptr); }
    ProfileData profile;
};

}  // namespace

TEST_F(SuperMineTest, TheMineOptionLaysAMineThatBlowsUpASecondLaterWhereItLies)
{
    // Set before the WeaponWorld is built, so the game already has the option when the launch
    // happens.
    profile.unlockableSetting[MissileLauncher::kMineOption] = 1;
    WeaponWorld game;
    ASSERT_TRUE(game.allPlaying());
    LockstepWorld& world = *game.world;
    StandInTarget* target = world.addTarget(200.0f, 100.0f, 10.0f);
    world.frames(10);
    // The same launch call that fires a missile lays the mine here, at (-30, -100), and it still
    // counts as one missile used.
    world.asServer([&] { world.ship(0)->missileLauncher()->rpcLaunch(-30.0f, -100.0f); });
    SuperMine* mine = specialIn<SuperMine>(world, *world.server);
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(specialIn<SuperMissile>(world, *world.server), nullptr);
    EXPECT_EQ(world.controller(*world.server)->statistics.missilesUsed, 1);
    auto uid = uint32_t(mine->objectUID);
    // Counts whole frames until the target's first hit, so the time is only known to within a
    // frame. That is why the expected second has a tolerance.
    double waited = 0.0;
    while (target->hits == 0 && waited < 2.0) {
        world.frame();
        waited += LockstepWorld::kFrame;
    }
    EXPECT_NEAR(waited, 1.0, 0.015);
    // The blast came from where the mine was laid, and the mine is gone.
    EXPECT_FLOAT_EQ(target->lastAt.x, -30.0f);
    EXPECT_FLOAT_EQ(target->lastAt.y, -100.0f);
    // Two more frames let the removal take effect on the server. The hit count, still 1, shows
    // that the blast struck only once.
    world.frames(2);
    EXPECT_EQ(world.server->findObject(uid), nullptr);
    EXPECT_EQ(target->hits, 1);
    EXPECT_EQ(world.settle(), "");
    std::vector<std::u16string> sounds = world.presentation.of(world.hostOf(0), u"sound");
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), u"superMine"), 1);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), u"missileLaunch"), 0);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), u"explosionMissile"), 1);
}

TEST_F(SuperMineTest, WithoutTheOptionOrInANetworkGameTheButtonFiresAMissile)
{
    // The option is 0 for the local game and 1 for the LAN game. So one game lacks the option and
    // the other has it but is a network game, and a missile is expected in both.
    for (int32_t gameType : {NetRole::GAME_LOCAL, NetRole::GAME_LAN}) {
        profile.unlockableSetting[MissileLauncher::kMineOption] = gameType == NetRole::GAME_LAN;
        WeaponWorld game(1, gameType);
        ASSERT_TRUE(game.allPlaying());
        LockstepWorld& world = *game.world;
        world.asServer([&] { world.ship(0)->missileLauncher()->rpcLaunch(0.0f, -200.0f); });
        EXPECT_NE(specialIn<SuperMissile>(world, *world.server), nullptr) << gameType;
        EXPECT_EQ(specialIn<SuperMine>(world, *world.server), nullptr) << gameType;
        EXPECT_EQ(world.settle(), "");
    }
}
