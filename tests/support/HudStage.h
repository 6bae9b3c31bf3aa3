#pragma once
// In-game displays over a lockstep world: a server and its clients with
// their players and ships, and a ContextHud built on any role as the game
// controller's construct call builds it (as a child of that role's
// controller). The display's fonts and sprites come from the resources the
// test registers first (ShellResources); the test's graphics device records
// or shows what the displays draw. The displays tick on the world's clock.

#include "flow/ContextHud.h"
#include "net/NetRole.h"
#include "world/PlayerInfo.h"
#include "world/PlayerObject.h"

#include "support/LockstepWorld.h"

#include <gtest/gtest.h>

#include <vector>

class HudStage {
public:
    explicit HudStage(int clients, int32_t gameType = NetRole::GAME_LOCAL) : world(clients, gameType)
    {
        joined = world.runUntil([&] { return world.allJoined(); }, 20.0);
        EXPECT_TRUE(joined);
    }
    ~HudStage() { TouchButtons::clear(); }

    NetRole& client(int i) { return *world.clients[size_t(i)]; }

    // A display on the role, a child of its controller. Left unregistered:
    // the stand-in controller's construct call does not make one on every
    // machine, so a UID taken here alone could meet one the server hands out.
    ContextHud* build(NetRole& role)
    {
        ContextHud* hud = nullptr;
        world.asRole(role, [&] {
            hud = new ContextHud;
            world.controller(role)->addChild(hud);
        });
        return hud;
    }
    ContextHud* build(int i) { return build(client(i)); }

    // One world frame of 10 ms, then the display's frame on its role.
    void frame(NetRole& role, ContextHud* hud)
    {
        world.frame();
        world.asRole(role, [&] { hud->tick(0.0, 0.0); });
    }
    void frames(NetRole& role, ContextHud* hud, int count)
    {
        for (int i = 0; i < count; ++i)
            frame(role, hud);
    }
    void render(NetRole& role, ContextHud* hud)
    {
        world.asRole(role, [&] { hud->render(); });
    }

    // Client i's player and ship as its own machine holds them.
    PlayerInfo* player(int i) { return world.player(i, &client(i)); }
    PlayerObject* ship(int i) { return world.ship(i, &client(i)); }

    LockstepWorld world;
    bool joined = false;
};
