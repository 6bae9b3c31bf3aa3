#include "world/FallingClothing.h"

#include "media/KivGraphics.h"
#include "world/EffectRandom.h"

#include <numbers>

// Moves a sprite by its own velocity and gravity, spinning it, until it is below the screen and
// culled.
FallingClothing::FallingClothing(Skin* sprite, const Vec3& where)
{
    // The sideways speed is -256 to 256 and the upward speed 128 to 256, less 256 per second of
    // gravity each tick.
    velocity = {512.0f * effectRandom() - 256.0f, 128.0f * effectRandom() + 128.0f, 0.0f};
    constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
    // One to two turns per second, in a random direction.
    spin = kTwoPi + kTwoPi * effectRandom();
    spin *= effectRandomSign();
    setPlacement(sprite, &where, nullptr, nullptr, nullptr);
}

void FallingClothing::tick(double, double dt)
{
    angle += float(double(spin) * dt);
    velocity.y -= float(256.0 * dt);
    position.x += float(double(velocity.x) * dt);
    position.y += float(double(velocity.y) * dt);
    position.z += float(double(velocity.z) * dt);
    rotation = {0.0f, 0.0f, angle};
    updateXform();
    const KivGraphics* graphics = KivGraphics::active();
    // The bottom of the design screen, or -240 without graphics.
    const float bottom = graphics ? -float(graphics->designHeight / 2) : -240.0f;
    // Below the screen is not enough: the piece must also be culled.
    if (position.y < bottom && !bVisible)
        bDead = true;
}
