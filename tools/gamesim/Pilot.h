#pragma once
// The players of a fought game, one pilot a client: each reads its own
// machine's world, as a player reads the screen, and moves the pointer and
// holds the buttons. It holds fire all the time, aims under the nearest
// target above the ship, goes for a pick-up that falls within reach, steps
// aside from the enemy shots and enemies coming down at it, and fires a
// missile now and then while a target is in sight.

#include "world/ControlSource.h"
#include "media/Vec3.h"

#include <cstdint>
#include <map>
#include <vector>

class LoopbackWorld;
class NetRole;
class WorldController;

class Pilot {
public:
    // The controls of client i for the next frame.
    PlayerControls steer(LoopbackWorld& world, int client);

private:
    // A shot or an enemy, where it is, how far it reaches and how fast it
    // moves (from where it was in the frame before).
    struct Threat {
        float x;
        float y;
        float reach;
        float vx = 0.0f;
        float vy = 0.0f;
        // A shot is dodged from afar; an enemy only once it is close, or the
        // pilot would never stay under one to shoot it.
        bool bShot = true;
    };
    // Where the ship would like to be: under a target, where it will be
    // when a shot reaches it, or at a pick-up.
    float wantedX(WorldController& controller, Vec3 ship, bool& bHasTarget) const;
    // Of the places beside wantedX, the one least in the way of a threat.
    static float safestX(float wanted, Vec3 ship, const std::vector<Threat>& threats, float left, float right);
    // How much in the way of a ship at x the threat is: 0 when it passes by.
    static float danger(const Threat& threat, float x, Vec3 ship);
    std::vector<Threat> threatsOn(WorldController& controller);

    int32_t frames = 0;
    // Where each threat was in the frame before, by object.
    std::map<const void*, Vec3> lastSeen;
};
