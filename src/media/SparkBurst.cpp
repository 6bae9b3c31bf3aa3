/*
 * Creates up to kMaxSparks sparks, never more, each with its own angle, travel distance, progress
 * rate and scale drawn from the global generator, and adds each one as a SparkParticle child of
 * the burst.
 */
#include "media/SparkBurst.h"

#include "core/GlobalRandom.h"
#include "media/SparkParticle.h"

#include <algorithm>
#include <cmath>
#include <numbers>

SparkBurst::SparkBurst(int32_t count, const Vec3& position, float minDistance, float maxDistance, float direction,
                       float spread, float minScale, float maxScale, uint32_t colour, Texture* frames,
                       double minRate, double maxRate)
{
    constexpr float kPi = std::numbers::pi_v<float>;
    for (int32_t i = 0; i < std::min(count, kMaxSparks); ++i) {
        // Mapping the draw through 2r - 1 gives a value from -1 to 1, so the angle falls within
        // direction ± spread / 2.
        const float a = 2 * float(globalRandomReal()) - 1;
        const float angle = direction + spread / 2 * a;
        float distance = minDistance + float(globalRandomReal()) * (maxDistance - minDistance);
        // The cosine shortens the sparks at the edges of the cone: a = 0 keeps the full distance,
        // and a = ±1 gives cos(π/2) = 0. A spread of a full turn or more is left uncut.
        if (spread < 2 * kPi)
            distance *= std::cos(a * kPi / 2);
        const auto rate = float(minRate + globalRandomReal() * (maxRate - minRate));
        const float sparkScale = minScale + float(globalRandomReal()) * (maxScale - minScale);
        addChild(new SparkParticle(position, angle, distance, sparkScale, colour, frames, rate));
    }
}
