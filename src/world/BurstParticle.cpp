/*
 * Drives one burst particle from timeInState. Progress is elapsed time times rate, and the
 * particle is marked dead once progress passes 1. On each tick it shrinks, eases toward its end
 * point, and circles on a radius that grows with progress.
 */
#include "world/BurstParticle.h"

#include "core/ResourceManager.h"
#include "media/Skin.h"

#include <algorithm>
#include <cmath>

BurstParticle::BurstParticle(const Vec3& start, const Vec3& end, float phase, uint32_t colour, double progressRate)
    : startPosition(start), endPosition(end), rate(progressRate), orbitPhase(phase)
{
    bSkipVisibility = true;
    color = colour;
    pSkin = static_cast<Skin*>(ResourceManager::active()->find(true, u"particle1:0"));
    position = start;
}

void BurstParticle::tick(double time, double dt)
{
    KivBase::tick(time, dt);
    const auto p = float(timeInState * rate);
    if (p > 1.0f) {
        bDead = true;
        return;
    }
    // Size falls from 1.4 at the start to 0.15 at progress 1.
    const float size = 1.25f * (1.0f - p) * (1.0f - p) + 0.15f;
    scale = {size, size, 1.0f};
    // The orbit turns at 4 * rate radians a second, which is four radians over a life of 1 / rate
    // seconds.
    orbitPhase += float(4.0 * rate * dt);
    const float rest = 1.0f - std::clamp(p, 0.0f, 1.0f);
    const float e = 1.0f - rest * rest;
    // At p 0.5 the particle has eased 0.75 of the way and circles 10 units out.
    position = {startPosition.x + (endPosition.x - startPosition.x) * e + std::cos(orbitPhase) * 20.0f * p,
                startPosition.y + (endPosition.y - startPosition.y) * e + std::sin(orbitPhase) * 20.0f * p,
                startPosition.z + (endPosition.z - startPosition.z) * e};
    updateXform();
}
