#pragma once
// The players of a fought game, one pilot a client: each reads its own
// machine's world, as a player reads the screen, and moves the pointer and
// holds the buttons. It plays as a patient player does: it lines up under
// the nearest target that its shots can hurt now, where no part that only
// stops shots (a boss's gun arm) stands in the way, fires while such a
// target is above the ship and lets the gun cool before it overheats; it
// goes for a pick-up that falls within reach, steps aside from the enemy
// shots and enemies coming down at it, and launches its missiles at a boss.

#include "world/ControlSource.h"
#include "media/Vec3.h"

#include <cstdint>
#include <map>
#include <vector>

class HitCircle;
class LoopbackWorld;
class NetRole;
class PlayerObject;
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
    };
    // Where the ship would like to be: at a pick-up, or under a target.
    float wantedX(WorldController& controller, Vec3 ship) const;
    // Where to aim at the circle from the ship's line so that the shots
    // meet it (ahead of it when it moves sideways) and no circle that only
    // stops shots lies in their way; false when every such line is blocked.
    bool clearAim(WorldController& controller, const HitCircle& target, Vec3 ship, float& aimX) const;
    // Whether shots fired from x now hurt something above the ship.
    bool hurtsFrom(WorldController& controller, Vec3 ship) const;
    // Whether anything that only stops shots stands in the column at x
    // between the ship and height y.
    static bool blocked(WorldController& controller, float x, float shipY, float y);
    // Where the circle will be when a shot from the ship reaches it.
    float ledX(const HitCircle& circle, Vec3 ship) const;
    // Fire is held while the gun has heat to spare and released to let it
    // cool well before it overheats, which would lock it until fully cool.
    bool gunReady(const PlayerObject& ship);
    // Of the places beside wantedX, the one least in the way of a threat.
    static float safestX(float wanted, Vec3 ship, const std::vector<Threat>& threats, float left, float right);
    // How much in the way of a ship at x from one time to another (seconds
    // from now) the threat is: 1 when it hits, 0 when it passes by.
    static float danger(const Threat& threat, float x, Vec3 ship, float from, float until);
    // The worst danger of the threat on the ship's way to x, each place
    // looked at when the ship will be there.
    static float wayDanger(const Threat& threat, Vec3 ship, float x);
    std::vector<Threat> threatsOn(WorldController& controller);

    int32_t frames = 0;
    int32_t lastMissileFrame = 0;
    float pointerX = 0.0f;
    bool bCooling = false;
    // Where each threat was in the frame before, by object.
    std::map<const void*, Vec3> lastSeen;
};
