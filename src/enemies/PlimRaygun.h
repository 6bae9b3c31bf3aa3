#pragma once
// A ray gun riding the rim of the plim shell within its own band of the
// screen width: it slides to a random place in the band, charges for a
// second, fires a plim beam straight down, rests and moves on. Shots that
// strike it are stopped but do it no harm; it goes with the shell.

#include "enemies/Enemy.h"

#include <cstdint>

class PlimRaygun : public Enemy {
public:
    KIV_DECLARE_CLASS()

    enum State : int32_t {
        STATE_WAIT = 0,
        STATE_MOVE = 1,
        STATE_CHARGE = 2,
        STATE_FIRE = 3,
        STATE_REST = 4,
        STATE_COUNT
    };
    // The height of the rim above the shell's lowest point.
    static constexpr float kRimHeight = 150.0f;
    static constexpr float kMoveSpeed = 300.0f;
    // How far below the gun the beam starts.
    static constexpr float kMuzzle = 120.0f;

    PlimRaygun();

    // Placed on the curved rim; on the server the charge once a move is
    // over; then the enemy's tick.
    void tick(double time, double dt) override;
    // The enemy's fields, the state and its time, the band.
    void netReplicate(Packet& packet) override;
    // The entry actions of the gun's states, every machine.
    void local_onStateChange() override;
    // A plim beam straight down from the muzzle, every machine.
    void attack(float x, float y, float z, int32_t code) override;

    // Remote call, every machine: parts, the place in the band, one circle
    // and the first move 7 to 8 s later. The band's ends are rounded as the
    // wire rounds them before anything uses them, so that a machine that
    // got them through the wire draws from the same numbers.
    void construct(float newMinX, float newMaxX);
    void local_construct(float newMinX, float newMaxX);

    // The y of the rim at x (relative to the gun's place): 110 lower in the
    // middle of the screen than at x = +-500.
    static float rimDrop(float x);

    float minX = 0.0f;
    float maxX = 0.0f;
};
