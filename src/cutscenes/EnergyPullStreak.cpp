/*
 * A streak sprite that runs down a ray into a centre, timed by timeInState. Its head and then its
 * tail ease in along a squared curve, with the sprite stretched between them. It dies once the
 * tail arrives. installInBigFlares gives FlareBig a maker that builds these.
 */
#include "cutscenes/EnergyPullStreak.h"

#include "core/ResourceManager.h"
#include "media/Skin.h"
#include "world/FlareBig.h"

#include <algorithm>
#include <cmath>
#include <numbers>

EnergyPullStreak::EnergyPullStreak(const Vec3& where, float startRadius, float rayAngle)
    : centre(where), angle(rayAngle), radius(startRadius)
{
    pSkin = static_cast<Skin*>(ResourceManager::active()->find(true, u"energyPull:0"));
    bSkipVisibility = true;
    // Adding π turns the sprite back along the ray, towards the centre.
    rotation.z = angle + std::numbers::pi_v<float>;
    updateXform();
}

void EnergyPullStreak::tick(double time, double dt)
{
    KivBase::tick(time, dt);
    // For example, at 0.375 s p is 1.5, so the head is at the centre and the tail at 0.75 of the
    // radius.
    const float p = 4.0f * float(timeInState);
    const float a = std::clamp(p, 0.0f, 1.0f);
    const float b = std::clamp(p - 1.0f, 0.0f, 1.0f);
    const float head = radius * (1.0f - a * a);
    const float tail = radius * (1.0f - b * b);
    position = Vec3{centre.x + head * std::cos(angle), centre.y + head * std::sin(angle), centre.z};
    scale.x = (tail - head) / pSkin->width;
    scale.y = scale.x / 2.0f;
    scale.z = 1.0f;
    updateXform();
    if (tail <= 0.0f)
        bDead = true;
}

void EnergyPullStreak::installInBigFlares()
{
    FlareBig::setStreakMaker([](const Vec3& centre, float angle, float radius) -> KivBase* {
        return new EnergyPullStreak(centre, radius, angle);
    });
}
