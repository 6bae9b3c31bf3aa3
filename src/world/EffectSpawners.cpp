/*
 * Builds the one-shot effect objects with new and hands them to the caller. Particle bursts and
 * glints fill a ParticleBurst with children, each placed from drawSpread's angle and distance.
 * Smoke and explosion bursts look up their frames by name and turn the life range into a rate
 * range. Flares pick a small or big flare skin by size.
 */
#include "world/EffectSpawners.h"

#include "core/FormatString.h"
#include "core/ResourceManager.h"
#include "media/GlintParticle.h"
#include "media/ParticleBurst.h"
#include "media/Skin.h"
#include "media/SparkBurst.h"
#include "media/Texture.h"
#include "world/BurstParticle.h"
#include "world/FlareFlash.h"
#include "world/SpreadRule.h"

#include <cmath>
#include <numbers>

namespace {

KivBase* makeSparkBurst(const char16_t* sprite, int32_t count, const Vec3& position, float minSpeed, float maxSpeed,
                        float direction, float spread, float minScale, float maxScale, uint32_t colour,
                        double minLife, double maxLife)
{
    // The frames are found by the sprite name, which is "smoke" or "explosion" from the callers
    // below.
    auto* frames = static_cast<Texture*>(ResourceManager::active()->find(true, sprite));
    // A spark's rate is its life's inverse: the longest life is the slowest rate.
    const double minRate = maxLife > 0.0 ? 1.0 / maxLife : 0.0;
    // A life of zero or less gives rate 0. Example: lives 0.5 to 2 s give rates 0.5 to 2.
    const double maxRate = minLife > 0.0 ? 1.0 / minLife : 0.0;
    return new SparkBurst(count, position, minSpeed, maxSpeed, direction, spread, minScale, maxScale, colour, frames,
                          minRate, maxRate);
}

}  // namespace

KivBase* spawnParticleBurst(int32_t count, const Vec3& position, float minDistance, float maxDistance,
                            float direction, float spread, uint32_t colour, double rate)
{
    auto* burst = new ParticleBurst;
    for (int32_t i = 0; i < count; ++i) {
        const SpreadDraw draw = drawSpread(direction, spread, minDistance, maxDistance);
        // Each particle ends at the drawn distance along the drawn angle, at the start's depth.
        const Vec3 end{position.x + std::cos(draw.angle) * draw.speed, position.y + std::sin(draw.angle) * draw.speed,
                       position.z};
        // A random phase in [0, 2 pi) for each particle.
        const float phase = 2.0f * std::numbers::pi_v<float> * effectRandom();
        burst->addChild(new BurstParticle(position, end, phase, colour, rate));
    }
    return burst;
}

KivBase* spawnGlint(const Vec3& position, float minSpeed, float maxSpeed, float direction, float spread,
                    uint32_t colour, double lifetime)
{
    auto* burst = new ParticleBurst;
    // Example: a lifetime of 0.25 s gives rate 4. A lifetime of zero or less gives 0.
    const double rate = lifetime > 0.0 ? 1.0 / lifetime : 0.0;
    for (int i = 0; i < 2; ++i) {
        const SpreadDraw draw = drawSpread(direction, spread, minSpeed, maxSpeed);
        burst->addChild(new GlintParticle(position, draw.angle, draw.speed, colour, rate));
    }
    return burst;
}

KivBase* makeSmokeBurst(int32_t count, const Vec3& position, float minSpeed, float maxSpeed, float direction,
                        float spread, float minScale, float maxScale, uint32_t colour, double minLife,
                        double maxLife)
{
    return makeSparkBurst(u"smoke", count, position, minSpeed, maxSpeed, direction, spread, minScale, maxScale,
                          colour, minLife, maxLife);
}

KivBase* makeExplosionBurst(int32_t count, const Vec3& position, float minSpeed, float maxSpeed, float direction,
                            float spread, float minScale, float maxScale, uint32_t colour, double minLife,
                            double maxLife)
{
    return makeSparkBurst(u"explosion", count, position, minSpeed, maxSpeed, direction, spread, minScale, maxScale,
                          colour, minLife, maxLife);
}

Renderable* spawnFlare(const Vec3& position, uint32_t colour, int32_t frameIndex, double rate, float size)
{
    ResourceManager& resources = *ResourceManager::active();
    // Example: size 2 with frame index 3 uses "flareSmall:3" at size 2. Size 3 uses "flareBig:0"
    // at 1.5.
    if (size <= 2.0f)
        return new FlareFlash(static_cast<Skin*>(resources.find(true, formatString(u"flareSmall:%d", frameIndex))),
                              position, colour, rate, size);
    return new FlareFlash(static_cast<Skin*>(resources.find(true, u"flareBig:0")), position, colour, rate,
                          size * 0.5f);
}
