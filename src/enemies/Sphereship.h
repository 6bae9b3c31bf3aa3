#pragma once
// The sphere ship: a ball-shaped craft that glides down into the screen and
// then hops from place to place, four seconds a hop. Each time it comes to
// rest it fires four green beams in a cross; while it moves it rolls, faster
// the longer it travels one way. Shots ricochet off it, and it dies in a
// large explosion with a magenta cloud.

#include "enemies/Enemy.h"
#include "enemies/Ricochet.h"

#include <numbers>

class Sphereship : public Enemy {
public:
    KIV_DECLARE_CLASS()

    // The beams of the cross: their opening and their rate (a 1 s life).
    static constexpr float kBeamWidth = std::numbers::pi_v<float> / 8.0f;
    static constexpr float kBeamRate = 1.0f;

    Sphereship();

    // Placed by its attach node; on the server, at rest, the cross and the
    // next hop; on clients the rolling; then the enemy's tick.
    void tick(double time, double dt) override;
    // A ricochet sound on clients, at most one per half second.
    void onHitEffect(float x, float y, float z, bool bKilled) override;
    // The kill flow, then the explosion on clients.
    void onKilled(GameObject* killer) override;
    // Four green beams, right, up, left and down, from the ship.
    void attack(float x, float y, float z, int32_t code) override;

    // Remote call, every machine: parts, hit points, the entry glide, one circle.
    void construct();
    void local_construct();

    Ricochet ricochet;
    // Rolling speed in radians per second; the clients' own.
    float spinRate = 0.0f;

private:
    // Server: a straight 4 s hop to a random place.
    void startHop();
    // Client: rolls against its horizontal travel.
    void roll(double dt);
};
