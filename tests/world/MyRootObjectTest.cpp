/*
 * Tests for the world's root object, each run in a LockstepWorld of one server and a given number
 * of clients that is stepped frame by frame. Most tests first join every player through the
 * fixture. They then act through controls, through calls made as a chosen role, or through packets
 * built by hand, and check the result on the server and on each client. The tests cover joining
 * and leaving, the pause overlay, checks on received state and spawned classes, deletes that must
 * clear pointers, savegame loading and the chat line. Tests that inspect the machines after play
 * finish by expecting settle() to return an empty string.
 */
#include "world/MyRootObject.h"

#include "support/LockstepWorld.h"

#include "app/ProfileData.h"
#include "media/Camera.h"
#include "media/KivInput.h"
#include "net/NetDeleteCall.h"
#include "net/Node.h"
#include "support/TestFiles.h"
#include "world/HitCircle.h"
#include "world/PlayerInfo.h"
#include "world/PlayerObject.h"
#include "world/WorldProfile.h"

#include <gtest/gtest.h>

namespace {

class MyRootObjectTest : public ::testing::Test {
protected:
    // An ASSERT inside this helper returns only from the helper, so a join that times out marks
    // the test failed while the caller's body still runs.
    void join(LockstepWorld& world) { ASSERT_TRUE(world.runUntil([&] { return world.allJoined(); }, 20.0)); }
};

}  // namespace

TEST_F(MyRootObjectTest, PlayersJoinWithTheLowestFreeIdAndLeaveEverywhere)
{
    LockstepWorld world(3);
    join(world);
    // Player i has ID i on the server and on each client, so IDs follow join order from 0.
    for (int i = 0; i < 3; ++i)
        for (NetRole* role : world.roles())
            EXPECT_EQ(world.player(i, role)->playerID, i);
    EXPECT_EQ(world.settle(), "");

    // The second player's machine leaves: its player and ship go everywhere.
    uint32_t leaving = world.hostOf(1);
    // Taken before the machine leaves, so the ship can still be looked up by its UID on the server
    // afterwards.
    int32_t shipUID = world.ship(1)->objectUID;
    // Client 1 drops the first node in its own list; the server must notice the departure and
    // remove that machine's player everywhere.
    world.clients[1]->removeNode(*world.clients[1]->nodes.front(), true);
    ASSERT_TRUE(world.runUntil([&] { return !world.serverRoot()->findPlayerInfoByHostID(leaving); }, 10.0));
    // Each remaining client is waited on by itself, since the removal reaches each one on its own
    // frame.
    for (int i : {0, 2})
        ASSERT_TRUE(world.runUntil(
            [&] { return !world.root(*world.clients[size_t(i)])->findPlayerInfoByHostID(leaving); }, 10.0));
    EXPECT_EQ(world.server->findObject(uint32_t(shipUID)), nullptr);
    // IDs 0 and 2 are still taken, so 1 is the lowest free one: a freed ID is handed out again
    // before any higher one.
    EXPECT_EQ(world.serverRoot()->getAvailablePlayerID(), 1);
    EXPECT_EQ(world.serverRoot()->countPlayers(), 2);

    // The welcome and the farewell reach the players' message viewers.
    std::vector<std::u16string> messages = world.presentation.of(world.hostOf(0), u"message");
    // Only host 0's viewer is read; both the joined line and the left line for the second player,
    // named player2, must be there.
    EXPECT_NE(std::find(messages.begin(), messages.end(), u"Player 'player2' joined."), messages.end());
    EXPECT_NE(std::find(messages.begin(), messages.end(), u"Player 'player2' has left the game."), messages.end());
}

TEST_F(MyRootObjectTest, AMachineThatLeavesBeforeItHasAPlayerIsIgnored)
{
    LockstepWorld world(1);
    join(world);
    // A node made on the server's role that never joined, so no player belongs to its UID and the
    // disconnect must find nothing to remove.
    Node stranger(*world.server);
    stranger.nodeUID = 0x5555;
    stranger.name = u"nobody";
    // Called as the server, where disconnects are handled; the count staying at 1 shows the
    // unknown node changed nothing.
    world.asServer([&] { world.serverRoot()->server_playerDisconnected(stranger); });
    EXPECT_EQ(world.serverRoot()->countPlayers(), 1);
    EXPECT_EQ(world.settle(), "");
}

TEST_F(MyRootObjectTest, PauseOfAnyPlayerStopsTheWorldEverywhereUntilClosed)
{
    LockstepWorld world(2);
    join(world);
    ASSERT_EQ(world.settle(), "");
    PlayerObject* serverShip = world.ship(0);
    // The ship must be playing first, or its standing still under the menu would prove nothing.
    ASSERT_TRUE(world.runUntil([&] { return serverShip->state == PlayerObject::STATE_PLAYING; }, 5.0));

    // A newly pressed key lasts one frame, so it is set for a single frame and cleared. Client 1
    // presses it, yet the overlay must appear on every role.
    world.controls(1).newlyPressedKey = KivInput::kKeyPause;
    world.frame();
    world.controls(1).newlyPressedKey = 0;
    ASSERT_TRUE(world.runUntil([&] {
        for (NetRole* role : world.roles())
            if (!world.root(*role)->contextOverlay)
                return false;
        return true;
    }, 10.0));
    for (auto& client : world.clients) {
        auto* menu = dynamic_cast<StandInPauseMenu*>(world.root(*client)->contextOverlay);
        ASSERT_NE(menu, nullptr);
        // One activation per client shows each menu was brought up once, not again on later
        // frames.
        EXPECT_EQ(menu->activations, 1);
    }
    // The world stands: the ship follows no steering while the menu is up.
    const Vec3 stood = world.ship(0)->position;
    // Steering is given while paused. The ship must stay put now, and once the menu closes it must
    // reach x 150, which shows the steering was held back rather than lost.
    world.controls(0).pointerX = 150.0f;
    world.frames(100);
    EXPECT_EQ(world.ship(0)->position.x, stood.x);
    EXPECT_EQ(world.ship(0)->position.y, stood.y);

    // A request naming another overlay does nothing; the right one closes it.
    int32_t menuUID = world.serverRoot()->contextOverlay->objectUID;
    // menuUID + 1000 names no open overlay, so after 50 frames the server's overlay must still be
    // there.
    world.asRole(*world.clients[1], [&] { world.root(*world.clients[1])->requestCloseOverlay(menuUID + 1000); });
    world.frames(50);
    EXPECT_NE(world.serverRoot()->contextOverlay, nullptr);
    world.asRole(*world.clients[1], [&] { world.root(*world.clients[1])->requestCloseOverlay(menuUID); });
    ASSERT_TRUE(world.runUntil([&] {
        for (NetRole* role : world.roles())
            if (world.root(*role)->contextOverlay)
                return false;
        return true;
    }, 10.0));
    // Within half a unit of 150 counts as arrived.
    ASSERT_TRUE(world.runUntil([&] { return std::abs(world.ship(0)->position.x - 150.0f) < 0.5f; }, 5.0));
    EXPECT_EQ(world.settle(), "");
}

TEST_F(MyRootObjectTest, AReceivedUidCounterOutOfRangeIsRefused)
{
    LockstepWorld world(1);
    join(world);
    NetRole& client = *world.clients[0];
    struct Case {
        uint32_t counter;
        bool bAccepted;
    };
    // Accepted counters run from 2 to 0x7FFFFFFE; 0, 1, 0x7FFFFFFF and 0xFFFFFFFF are refused. The
    // largest accepted value still fits a positive int32_t, so the cast in the check below is
    // exact.
    const Case cases[] = {{0, false},         {1, false},          {2, true},
                          {0x7FFFFFFE, true}, {0x7FFFFFFF, false}, {0xFFFFFFFF, false}};
    for (const Case& c : cases) world.asRole(client, [&] {
        // The root's state as a peer would send it: no children, no
        // controller, list or overlay, then the counter.
        Packet written;
        KivBase empty;
        empty.netReplicate(written);
        KivBase* none = nullptr;
        for (int i = 0; i < 3; ++i)
            written.doPointer2(none);
        uint32_t counter = c.counter;
        written.doUInt(counter);
        std::unique_ptr<Packet> reading = Packet::fromBytes(written.data(), written.usedLength());
        // The counter is remembered so a refusal can be shown to leave it unchanged, and it is put
        // back after each case so every case starts from the same value.
        int32_t before = client.nextObjectUID;
        // A fresh root reads the packet, so the world's own root is untouched; only the client's
        // counter is shared.
        MyRootObject fresh;
        fresh.netReplicate(*reading);
        // A refused counter shows as an error flag on the packet being read.
        EXPECT_EQ(!reading->hasError(), c.bAccepted) << c.counter;
        EXPECT_EQ(client.nextObjectUID, c.bAccepted ? int32_t(c.counter) : before) << c.counter;
        client.nextObjectUID = before;
    });
}

TEST_F(MyRootObjectTest, InputForAnotherMachinesPlayerDropsTheSender)
{
    LockstepWorld world(2);
    join(world);
    ASSERT_EQ(world.settle(), "");
    // Client 1 sends steering for client 0's player.
    world.asRole(*world.clients[1], [&] {
        // The 300 on x is the steering that the last check requires never to reach player 0 on the
        // server.
        world.player(0, world.clients[1].get())->sendInput({}, {300.0f, 0.0f, 0.0f}, true, false, 0, 0);
    });
    // The server keeps one node, client 0's, once the sender is dropped.
    ASSERT_TRUE(world.runUntil([&] { return world.server->getNumNodes() == 1; }, 10.0));
    EXPECT_EQ(world.server->findNodeByUID(world.hostOf(1)), nullptr);
    EXPECT_NE(world.player(0)->input.control.x, 300.0f);
}

TEST_F(MyRootObjectTest, AClientMakesOnlyTheClassesOfTheWorld)
{
    LockstepWorld world(1);
    join(world);
    NetRole& client = *world.clients[0];
    struct Case {
        const RuntimeClass* objectClass;
        bool bMade;
    };
    // Camera is a class the client must refuse to spawn; HitCircle and PlayerInfo are world
    // classes it must make.
    const Case cases[] = {{&Camera::classRecord, false}, {&HitCircle::classRecord, true},
                          {&PlayerInfo::classRecord, true}};
    for (const Case& c : cases) world.asRole(client, [&] {
        Packet written;
        const RuntimeClass* named = c.objectClass;
        // Only the class ID is written; it is the whole payload processCommand reads for a
        // SPAWNOBJ command here.
        written.doClassID(named);
        std::unique_ptr<Packet> reading = Packet::fromBytes(written.data(), written.usedLength());
        size_t before = client.objectMap.size();
        EXPECT_EQ(client.processCommand(*reading, NetRole::SPAWNOBJ), c.bMade);
        // The object map grows by one exactly when the spawn succeeds, and not at all on refusal.
        EXPECT_EQ(client.objectMap.size(), before + (c.bMade ? 1 : 0));
    });
}

// A server that deletes what the world leans on leaves no pointer behind:
// the player list under the root, a ship under its circle.
TEST_F(MyRootObjectTest, AnObjectTheServerDeletesLeavesNoPointerBehind)
{
    LockstepWorld world(1);
    join(world);
    NetRole& client = *world.clients[0];
    MyRootObject* root = world.root(client);
    PlayerObject* ship = world.ship(0, &client);
    // The ship's first circle; the ship's delete must clear the circle's owner pointer even after
    // the circle has left the ship's components.
    HitCircle* circle = ship->firstCircle();
    world.asRole(client, [&] {
        // The circle moves to the root's list of children by a peer's call,
        // then its ship goes: the circle forgets its owner.
        ship->components.removeChild(circle);
        root->addChild(circle);
        NetDeleteCall deleteShip;
        deleteShip.target = root;
        deleteShip.object = ship;
        // executeLocally runs the delete on the client as if it had arrived from a peer.
        deleteShip.executeLocally();
        EXPECT_EQ(circle->owner, nullptr);
        NetDeleteCall deleteList;
        deleteList.target = root;
        deleteList.object = root->playerInfoList;
        deleteList.executeLocally();
        // Once the list is gone, lookups and the count must cope with a null list and return
        // nothing.
        EXPECT_EQ(root->playerInfoList, nullptr);
        EXPECT_EQ(root->findPlayerInfoByHostID(world.hostOf(0)), nullptr);
        EXPECT_EQ(root->countPlayers(), 0);
        // Checked non-null first, so a null controller afterwards proves the delete cleared it.
        ASSERT_NE(root->controller(), nullptr);
        NetDeleteCall deleteController;
        deleteController.target = root;
        deleteController.object = root->gameController;
        deleteController.executeLocally();
        EXPECT_EQ(root->gameController, nullptr);
        EXPECT_EQ(root->controller(), nullptr);
    });
    world.frames(100);  // and the client plays on
}

// A local game with a wave save and a planet checkpoint starts from the wave
// save alone: its player comes back with the saved counters and weapon.
TEST_F(MyRootObjectTest, ALocalGameLoadsOnlyTheWaveSave)
{
    TemporaryDataHome home;
    ProfileData profile;
    profile.id = 0x00ABCDEF;
    profile.savedScore = 9;
    profile.lastWeaponLevel = 50;
    // Each save holds eight ints in this order: score, lives, food, missiles, next extra-life
    // score, extra-life step, weapon type and weapon level, matching the layout of
    // PlayerInfoTest's restore cases.
    auto save = [&](int slot, int32_t score) {
        Packet packet;
        for (int32_t value : {score, 3, 7, 2, 1000000, 1000000, 4, 11})
            packet.doInt(value);
        profile.saveSavegamePacket(slot, packet);
    };
    // The two saves differ only in score, so a loaded score of 4444 shows the wave save was used
    // and 5555 never read.
    save(ProfileData::SAVEGAME_WAVE, 4444);
    save(ProfileData::SAVEGAME_PLANET, 5555);
    WorldProfile::setCurrent(&profile);
    {
        LockstepWorld world(1);
        join(world);
        EXPECT_NE(world.serverRoot()->savegame[0], nullptr);
        EXPECT_EQ(world.serverRoot()->savegame[1], nullptr);
        EXPECT_EQ(world.settle(), "");
        for (NetRole* role : world.roles()) {
            PlayerInfo* player = world.player(0, role);
            EXPECT_EQ(player->score, 4444);
            // The profile's 9 is above the saved 3 lives, so lowering to the profile's count
            // leaves 3.
            EXPECT_EQ(player->lives, 3);
            EXPECT_EQ(player->foodCount, 7);
            EXPECT_EQ(player->missiles, 2);
            EXPECT_EQ(world.ship(0, role)->weaponType(), 4);
            EXPECT_EQ(world.ship(0, role)->weaponLevel(), 11);
        }
    }
    // Cleared because the profile is a local that ends with this test; a later test must not see
    // it.
    WorldProfile::setCurrent(nullptr);
}

TEST_F(MyRootObjectTest, TheChatLineOpensOnlyInNetworkGames)
{
    struct Case {
        int32_t gameType;
        int32_t opened;
    };
    const Case cases[] = {{NetRole::GAME_LOCAL, 0}, {NetRole::GAME_LAN, 1}, {NetRole::GAME_INTERNET, 1}};
    for (const Case& c : cases) {
        LockstepWorld world(1, c.gameType);
        join(world);
        // These statics outlive each world, so they are reset for every case.
        StandInChatLine::made = 0;
        StandInChatLine::bFinishNow = false;
        // The chat key is released for three frames and then let go; a local game must open no
        // line.
        world.controls(0).bChatKeyReleased = true;
        world.frames(3);
        world.controls(0).bChatKeyReleased = false;
        EXPECT_EQ(StandInChatLine::made, c.opened) << c.gameType;
        EXPECT_EQ(world.root(*world.clients[0])->chatInput != nullptr, c.opened == 1) << c.gameType;
        // While the chat line is open the player's keys do not steer.
        world.controls(0).bRight = true;
        world.frames(20);
        world.controls(0).bRight = false;
        // Holding right for 20 frames gives a positive velocity only when no chat line took the
        // keys.
        EXPECT_EQ(world.player(0, world.clients[0].get())->velocity.x > 0.0f, c.opened == 0) << c.gameType;
        StandInChatLine::bFinishNow = true;
        world.frame();
        EXPECT_EQ(world.root(*world.clients[0])->chatInput, nullptr);
    }
}

TEST_F(MyRootObjectTest, KeysHeldAsTheOverlayClosesAreNotTakenAsGameInput)
{
    LockstepWorld world(1);
    join(world);
    ASSERT_EQ(world.settle(), "");
    // Escape opens the overlay; the key is cleared afterwards so it counts once.
    world.controls(0).newlyPressedKey = KivInput::kKeyEscape;
    ASSERT_TRUE(world.runUntil([&] { return world.root(*world.clients[0])->contextOverlay != nullptr; }, 5.0));
    world.controls(0).newlyPressedKey = 0;
    // The player clicks the menu's button with fire held: the fire press
    // arrives on the frame the overlay closes.
    world.controls(0).bFireKey = true;
    world.frames(10);
    int32_t menu = world.serverRoot()->contextOverlay->objectUID;
    world.asServer([&] {
        // As the server, one record with fire held and key 57 arrives in the same call as the
        // close, as a click made with fire held would.
        world.player(0)->local_setInput({}, {}, true, false, 57, 0);
        world.serverRoot()->requestCloseOverlay(menu);
    });
    // The close marks the player's current input as used, so on the next frame neither the fire
    // press nor the key reaches the game.
    EXPECT_TRUE(world.player(0)->bInputConsumed);
    world.frame();
    EXPECT_FALSE(world.player(0)->input.bFirePressed);
    EXPECT_EQ(world.player(0)->input.pressedKey, 0);
    EXPECT_EQ(world.settle(), "");
    // The transition winds down as the overlay opens and as it closes.
    EXPECT_EQ(world.presentation.of(world.hostOf(0), u"transition").size(), 2u);
}
