/*
 * Runs the shared flight of falling pick-ups. launchFrom draws direction and speed from the
 * network generator. fall applies gravity, then moves the pick-up each frame. On the server,
 * bounce reflects it off the walls and the floor, and each bounce is resent through the subclass's
 * sendMotion, which the other machines replay through local_setMotion.
 */
#include "weapons/FallingPickup.h"

#include "net/NetRole.h"
#include "weapons/Projectile.h"

#include <cmath>
#include <numbers>

void FallingPickup::launchFrom(int32_t newType, float x, float y)
{
    type = newType;
    NetRandom& random = NetRole::current()->random;
    const float angle = random.getF(2.0f * std::numbers::pi_v<float>);
    const float speed = 100.0f + random.getF(200.0f);
    placeAt(x, y);
    velocity = {speed * std::cos(angle), speed * std::sin(angle), 0.0f};
}

void FallingPickup::fall(double dt)
{
    // Velocity changes before position: with dt 0.5 and gravity -256, vy drops by 128 before the
    // move uses it.
    const float step = float(dt);
    velocity.x += gravity.x * step;
    velocity.y += gravity.y * step;
    velocity.z += gravity.z * step;
    position.x += velocity.x * step;
    position.y += velocity.y * step;
    position.z += velocity.z * step;
    afterMove(dt);
    updateXform();
    NetRole* role = NetRole::current();
    // bounce runs only on the server, and a pick-up that just died from a slow rebound sends no
    // motion.
    if (role && role->bIsServer && bounce() && !bDead)
        sendMotion();
}

// The side edges are walls; the floor line halves the speed, and a rebound
// slower than kSlowestRebound ends the pick-up uncollected.
bool FallingPickup::bounce()
{
    // Integer halving before the float conversion: a width of 800 puts the walls at -400 and 400.
    const float w = float(designDisplayWidth() / 2);
    bool bBounced = false;
    if (position.x < -w && velocity.x < 0.0f) {
        velocity.x = std::fabs(velocity.x);
        bBounced = true;
    }
    if (position.x > w && velocity.x > 0.0f) {
        velocity.x = -std::fabs(velocity.x);
        bBounced = true;
    }
    // Landing at vy -150 reflects to 150 and halves to 75, above 50, so the pick-up lives. At vy
    // -90 it halves to 45 and ends.
    if (position.y < kFloor && velocity.y < 0.0f) {
        velocity.y = std::fabs(velocity.y);
        velocity.x *= 0.5f;
        velocity.y *= 0.5f;
        velocity.z *= 0.5f;
        if (velocity.y < kSlowestRebound)
            bDead = true;
        bBounced = true;
    }
    return bBounced;
}

void FallingPickup::local_setMotion(float x, float y, float velocityX, float velocityY)
{
    placeAt(x, y);
    velocity = {velocityX, velocityY, 0.0f};
}
