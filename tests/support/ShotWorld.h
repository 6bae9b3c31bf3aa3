#pragma once
// Shots on the lockstep harness: the sprites the shots and pick-ups show
// (image-less frames of a plausible size), a screen whose camera the server
// culls against when a test asks for it, the players joined and playing, and
// the server firing a shot as a weapon or an enemy does.

#include "support/LockstepWorld.h"
#include "support/ShotResources.h"

#include "media/Context.h"
#include "world/PlayerInfo.h"
#include "world/PlayerObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

// A circle a shot may strike: its centre and radius.
struct TargetCircle {
    float x, y, radius;
};

class ShotWorld {
public:
    explicit ShotWorld(int clients = 1, LineConditions line = {}) : world(clients, NetRole::GAME_LOCAL, line) {}
    ~ShotWorld() { world.core.pCurrentContext = nullptr; }

    // Both players' ships playing, steered to x0 and x1 at y.
    void play(float x0, float x1 = 0.0f, float y = -150.0f)
    {
        world.controls(0).pointerX = x0;
        world.controls(0).pointerY = y;
        if (world.clients.size() > 1) {
            world.controls(1).pointerX = x1;
            world.controls(1).pointerY = y;
        }
        ASSERT_TRUE(world.runUntil([&] { return world.allJoined(); }, 30.0));
        ASSERT_TRUE(world.runUntil([&] {
            for (size_t i = 0; i < world.clients.size(); ++i)
                if (world.ship(int(i))->state != PlayerObject::STATE_PLAYING || world.ship(int(i))->isShielded())
                    return false;
            return true;
        }, 30.0));
        // On a bad line the pointer reaches the server late: wait for the ships.
        const float xs[] = {x0, x1};
        ASSERT_TRUE(world.runUntil([&] {
            for (size_t i = 0; i < world.clients.size() && i < 2; ++i) {
                const Vec3 at = world.ship(int(i))->position;
                if (std::fabs(at.x - xs[i]) > 1.0f || std::fabs(at.y - y) > 1.0f)
                    return false;
            }
            return true;
        }, 30.0));
        world.frames(30);
    }

    // The server makes a T as a wave does: registered, launched by launch
    // (run as the server), its post-replication and initial-state calls, and
    // added to the layer.
    template <class T>
    T* fire(const std::function<void(T&)>& launch,
            WorldController::Layer layer = WorldController::LAYER_PLAYER_SHOT)
    {
        T* made = new T;
        world.asServer([&] {
            world.server->registerObject(made);
            launch(*made);
            made->rpcNetPostReplicate();
            made->rpcNetOnInitialState();
            world.controller(*world.server)->layer(layer)->rpcAddChild(made);
        });
        return made;
    }

    // The copy of an object on a role, null when it has none.
    template <class T>
    T* on(NetRole& role, int32_t uid)
    {
        return dynamic_cast<T*>(role.findObject(uint32_t(uid)));
    }

    // A stand-in target whose circles are also player-side on every machine,
    // for the enemy shots to hit and count.
    StandInTarget* addShipLike(float x, float y, float radius)
    {
        StandInTarget* made = world.addTarget(x, y, radius);
        const int32_t uid = made->objectUID;
        EXPECT_TRUE(world.runUntil([&] {
            for (NetRole* role : world.roles())
                if (!role->findObject(uint32_t(uid)))
                    return false;
            return true;
        }, 10.0));
        for (NetRole* role : world.roles())
            world.asRole(*role, [&] {
                on<StandInTarget>(*role, uid)->registerComponents(world.controller(*role)->playerList);
            });
        return made;
    }

    bool goneEverywhere(int32_t uid)
    {
        for (NetRole* role : world.roles())
            if (role->findObject(uint32_t(uid)))
                return false;
        return true;
    }

    // The server culls against the default camera of a screen (the design
    // screen: x within +-400, y within +-240).
    void cullAgainstTheScreen() { world.core.pCurrentContext = &screen; }

    ShotResources resources;
    SpriteSheet& sheet = resources.sheet;
    Context screen;
    LockstepWorld world;
};
