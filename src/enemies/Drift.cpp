/*
 * Motion helpers shared by screen-crossing enemies. startDrift fixes the heading and a constant
 * velocity that the caller keeps, driftBy advances the position by that velocity each tick, and
 * hasDriftedAway combines isInView with the display's half-size to tell the server when an object
 * can go.
 */
#include "enemies/Drift.h"

#include "weapons/Projectile.h"
#include "world/EffectRandom.h"
#include "world/GameObject.h"

#include <cmath>

float randomSpinRate()
{
    const float direction = effectRandomSign();
    // Example: effectRandom() of 0.5 gives a magnitude of 0.25 + 0.125 = 0.375, then scaled by the
    // sign from the first draw.
    return (0.25f + 0.25f * effectRandom()) * direction;
}

void startDrift(GameObject& object, Vec3& velocity, float x, float y, float speed, float angle)
{
    object.heading = angle;
    object.headingVector = {std::cos(angle), std::sin(angle), 0.0f};
    // The velocity reuses the unit heading vector, so its length equals speed: speed 100 at angle
    // 0 gives (100, 0, 0).
    velocity = {speed * object.headingVector.x, speed * object.headingVector.y, 0.0f};
    object.position = {x, y, 0.0f};
}

void driftBy(GameObject& object, const Vec3& velocity, double dt)
{
    // z is advanced as well, and it stays 0 for any velocity set by startDrift.
    const float step = float(dt);
    object.position.x += velocity.x * step;
    object.position.y += velocity.y * step;
    object.position.z += velocity.z * step;
    object.updateXform();
}

bool isInView(Renderable& object)
{
    // A hidden object skips the refresh, so the result is whatever bVisible last held.
    if (!object.bHidden)
        object.updateVisibility();
    return object.bVisible;
}

bool hasDriftedAway(GameObject& object, const Vec3& velocity, float margin)
{
    if (isInView(object))
        return false;
    // The game reckons the edges from integer halves of the display.
    const float halfWidth = float(designDisplayWidth() / 2);
    const float halfHeight = float(designDisplayHeight() / 2);
    const Vec3& at = object.position;
    // Each side needs both tests. At x = halfWidth + margin + 1 with velocity.x = -5, the object
    // is heading back and is kept. A velocity of exactly 0 on that side counts as moving away.
    return (at.x > halfWidth + margin && velocity.x >= 0.0f) || (at.x < -halfWidth - margin && velocity.x <= 0.0f) ||
           (at.y > halfHeight + margin && velocity.y >= 0.0f) || (at.y < -halfHeight - margin && velocity.y <= 0.0f);
}
