// Atoms: one weapon level up for the collector, and a halo in the colour of
// the player an atom is reserved for.
#include "weapons/CollectibleAtom.h"

#include "PickupStage.h"

#include <gtest/gtest.h>

namespace {

// Launches an atom at (x, y) through the shared drop helper and returns the server's object.
CollectibleAtom* dropAtom(ShotWorld& shots, float x, float y)
{
    return drop<CollectibleAtom>(shots, [&](CollectibleAtom& atom) { atom.launch(x, y); });
}

}  // namespace

TEST(CollectibleAtomTest, RaisesTheWeaponLevelByOne)
{
    struct Case {
        int32_t type, level;
        std::vector<std::u16string> notices;
    };
    // Type 2 at 19 reaches 20 and adds "Max power!"; type 2 at 4 gets only "Firepower". Type 6 at
    // 20 still rises to 21, but with no max notice, so the level can pass 20 and the notice marks
    // only reaching it.
    const Case cases[] = {
        {2, 19, {u"Firepower", u"Max power!"}},
        {2, 4, {u"Firepower"}},
        {6, 20, {u"Firepower"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        ShotWorld shots(1);
        shots.play(0.0f, 0.0f, -100.0f);
        shots.world.asServer([&] { shots.world.ship(0)->setWeapon(c.type, c.level); });
        shots.world.frames(10);
        const size_t noticesBefore = noticesOn(shots, 0).size();
        // The atom starts just above player 0's ship, so it is collected without being thrown.
        const int32_t uid = dropAtom(shots, 0.0f, -20.0f)->objectUID;
        ASSERT_TRUE(shots.world.runUntil([&] { return shots.goneEverywhere(uid); }, 10.0));
        EXPECT_EQ(shots.world.settle(), "");
        for (NetRole* role : shots.world.roles()) {
            EXPECT_EQ(shots.world.ship(0, role)->weaponType(), c.type);
            EXPECT_EQ(shots.world.ship(0, role)->weaponLevel(), c.level + 1);
            EXPECT_EQ(shots.world.controller(*role)->statistics.powerupsCollected, 1);
        }
        std::vector<std::u16string> notices = noticesOn(shots, 0);
        // Notices from before the drop are discarded so only those caused by the atom are
        // compared.
        notices.erase(notices.begin(), notices.begin() + long(noticesBefore));
        EXPECT_EQ(notices, c.notices);
    }
}

// A reserved atom draws its halo in its player's colour before itself; an
// atom for everyone draws only itself.
TEST(CollectibleAtomTest, AReservedAtomGlowsInItsPlayersColour)
{
    ShotWorld shots(2);
    shots.play(-300.0f, 300.0f);
    CollectibleAtom* mine = dropAtom(shots, 0.0f, 200.0f);
    CollectibleAtom* anyone = dropAtom(shots, 100.0f, 200.0f);
    // The reservation is set on the server after launch, and must reach the client through
    // replication.
    shots.world.asServer([&] { mine->setReservedCollector(shots.world.player(1)); });
    shots.world.frames(20);
    NetRole& client = *shots.world.clients[0];
    auto* reserved = shots.on<CollectibleAtom>(client, mine->objectUID);
    auto* open = shots.on<CollectibleAtom>(client, anyone->objectUID);
    ASSERT_TRUE(reserved && open);
    // The colour is compared against the client's own copy of player 1.
    EXPECT_EQ(reserved->glow.color, PlayerInfo::playerID2color(shots.world.player(1, &client)->playerID));
    EXPECT_EQ(reserved->glow.position.x, reserved->position.x);
    // Each call to draws() returns the draws since the previous call, so this first call clears
    // the count and the next ones read one render each.
    shots.sheet.draws();
    reserved->render();
    EXPECT_EQ(shots.sheet.draws(), 2);
    open->render();
    EXPECT_EQ(shots.sheet.draws(), 1);
}
