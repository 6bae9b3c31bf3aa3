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

#include <array>
#include <cstdint>
#include <map>
#include <vector>

class GameObject;
class HitCircle;
class LoopbackWorld;
class NetRole;
class PlayerInfo;
class PlayerObject;
class WorldController;

class Pilot {
public:
    // The controls of client i for the next frame.
    PlayerControls steer(LoopbackWorld& world, int client);

private:
    // A shot or an enemy, where it is, how far it reaches, for how long it
    // may be trusted to keep its heading and how fast it moves (from where
    // it was in the frame before).
    struct Threat {
        float x;
        float y;
        float reach;
        float warning;
        float vx = 0.0f;
        float vy = 0.0f;
        // A beam reaches along this heading from where it stands, in a cone
        // this wide (radians), from when it opens to when it closes
        // (seconds from now): cone 0 for a shot or enemy.
        float heading = 0.0f;
        float cone = 0.0f;
        float opensIn = 0.0f;
        float closesIn = 0.0f;
    };
    // What the ship's shots may hurt: where a shot fired now would find it
    // (ahead of it when it moves), how wide it is to a shot and how far off
    // that guess may be (the faster it moves and the longer the shot takes,
    // the further).
    struct Target {
        float x;
        float y;
        float width;
        float spread;
        // For a target whose path cannot be foreseen (one that circles or
        // weaves), where it was sideways in its track, in order: it may be
        // expected to pass the same places again.
        std::vector<float> pastX;
    };
    // Where a target circle was, a few times a second for the last few
    // seconds, oldest first: how well its path can be foreseen.
    struct Track {
        std::vector<Vec3> places;
        int32_t lastFrame = 0;
    };
    // How far off the guess of where the circle will be in this many
    // seconds, led along its heading, proved in its track: the same guess
    // made that long ago, against where it went.
    float guessError(const Track& track, float seconds) const;
    // A part that only stops shots, as a boss's gun arm.
    struct Blocker {
        float x;
        float y;
        float width;
    };
    // How high the ship flies: near the bottom, lower when a target comes
    // down close to that, at the bottom on a late line.
    float shipLine(WorldController& controller) const;
    // The targets and blockers above the ship, in what the pilot sees now.
    void lookAtTargets(WorldController& controller, Vec3 ship);
    // How many targets a shot fired from x now may be expected to hurt.
    float hitChance(float x, Vec3 ship) const;
    // Where the ship would like to be: at a pick-up, or where its shots
    // find the most to hurt.
    float wantedX(WorldController& controller, Vec3 ship, const PlayerInfo* player) const;
    // How the ship's shots climb, learnt from watching them (a weapon's
    // shot may start slowly and speed up).
    void timeShots(WorldController& controller, Vec3 ship);
    // How long a shot takes to climb this high above the ship.
    float climbSeconds(float height) const;
    // How fast the circle moves, from where it was in the frame before.
    Vec3 velocity(const HitCircle& circle) const;
    // Fire is held while the gun has heat to spare and released to let it
    // cool well before it overheats, which would lock it until fully cool.
    bool gunReady(const PlayerObject& ship);
    // Of the places beside wantedX, the one least in the way of a threat.
    float safestX(float wanted, Vec3 ship, const std::vector<Threat>& threats, float left, float right) const;
    // How much in the way of a ship at x from one time to another (seconds
    // from now) the threat is: 1 when it hits, 0 when it passes by.
    static float danger(const Threat& threat, float x, Vec3 ship, float from, float until);
    // How much in the way of a ship at x the beam's cone is.
    static float beamDanger(const Threat& beam, float x, Vec3 ship);
    // The worst danger of the threat on the ship's way to x, each place
    // looked at when the ship will be there.
    float wayDanger(const Threat& threat, Vec3 ship, float x) const;
    std::vector<Threat> threatsOn(WorldController& controller);
    // Adds where each target circle is now to its track.
    void followTargets(WorldController& controller);

    int32_t frames = 0;
    int32_t lastMissileFrame = 0;
    float pointerX = 0.0f;
    float lagSeconds = 0.0f;
    bool bCooling = false;
    std::vector<Target> targets;
    // What the pilot remembers of an object is kept under its UID, which
    // its machine never hands out again: an address is, to whatever is
    // made next in the freed memory, so that a new shot would take an old
    // one's speed, and which one depends on where this run's memory lies.
    // An object without a UID is seen afresh every frame.
    // Where each of the ship's shots was in the frame before, and the sums
    // of the fit of their speed to their height: weight, x, y, x^2, x y.
    std::map<int32_t, float> shotsSeen;
    std::array<double, 5> shotFit{};
    std::vector<Blocker> blockers;
    std::map<int32_t, Track> tracks;
    // Where each threat was in the frame before.
    std::map<int32_t, Vec3> lastSeen;

    // Offence.
    // Whether the fire button is down this frame while the pilot wants to
    // fire: pressed anew each time the client has sent it let go, as a
    // press shoots at once and for less heat than a hold; held over a late
    // line.
    bool trigger(const NetRole& client) const;
    // How far towards the sway the ship may stand off x (which its shots
    // hurt from) and still hurt: the whole sway when nothing is hurt from x
    // or over a late line.
    float swayRoom(float x, float sway, Vec3 ship, float chance) const;
    // Whether the pick-up is worth going for: not a gift that would swap
    // the weapon for a worse one.
    static bool worthTaking(const GameObject& pickup, const PlayerInfo* player);
};
