#pragma once
// What coins and food share: flung out in a random direction that every
// machine draws alike, they fall under gravity and bounce off the side edges
// of the screen and off a floor line that halves their speed at each bounce,
// until a rebound too slow to see ends them. The server's copy bounces and
// corrects the others' motion at each bounce.

#include "world/Collectible.h"

#include <cstdint>

class FallingPickup : public Collectible {
public:
    static constexpr float kGravity = -256.0f;
    static constexpr float kFloor = -210.0f;
    // A rebound slower than this ends the pick-up.
    static constexpr float kSlowestRebound = 50.0f;

    // The flight's start on every machine: the type, then the direction and
    // speed drawn from the network generator, the position.
    void launchFrom(int32_t newType, float x, float y);
    // Gravity, then the move; on the server the walls and the floor.
    void fall(double dt);
    void local_setMotion(float x, float y, float velocityX, float velocityY);

    Vec3 gravity{0.0f, kGravity, 0.0f};
    Vec3 velocity;
    int32_t type = 0;

protected:
    // Sends the kind's motion call with the position and velocity.
    virtual void sendMotion() = 0;
    // Called by fall between the move and the walls (food turns here).
    virtual void afterMove(double dt) { (void)dt; }

private:
    // Server: the walls and the floor; whether the pick-up bounced.
    bool bounce();
};
