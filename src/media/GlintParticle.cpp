/*
 * Moves a glint sparkle from its start point toward a point the given distance away at the given
 * angle, easing out as it spins and shrinks, and kills it once its progress passes 1.
 */
#include "media/GlintParticle.h"

#include "core/GlobalRandom.h"
#include "core/ResourceManager.h"
#include "media/ParticleTime.h"
#include "media/Skin.h"

#include <cmath>
#include <numbers>

GlintParticle::GlintParticle(const Vec3& startPoint, float angle, float distance, uint32_t colour,
                             double progressRate)
    : start(startPoint), rate(progressRate)
{
    end = {start.x + std::cos(angle) * distance, start.y + std::sin(angle) * distance, start.z};
    color = colour;
    bSkipVisibility = true;
    spin = float(globalRandomReal() * 2 * std::numbers::pi);
    pSkin = static_cast<Skin*>(ResourceManager::active()->find(true, u"glint:0"));
}

void GlintParticle::tick(double time, double dt)
{
    KivBase::tick(time, dt);
    const float t = particleProgress(rate, timeInState);
    if (t > 1.0f) {
        bDead = true;
        return;
    }
    spin += float(4.0 * dt * rate);
    // Scale falls with the square of progress: at t = 0.5 it is 1.5 - 1.5 × 0.25 = 1.125, and at t
    // = 1 it reaches 0.
    scale.x = scale.y = 1.5f - 1.5f * t * t;
    scale.z = 1.0f;
    const float e = easeOutSquare(t);
    position = {start.x + (end.x - start.x) * e, start.y + (end.y - start.y) * e, start.z + (end.z - start.z) * e};
    rotation = {0.0f, 0.0f, spin};
    updateXform();
}
