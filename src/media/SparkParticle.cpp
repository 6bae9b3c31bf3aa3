/*
 * Moves one spark from its start toward an end point that is fixed when it is built, eased by its
 * progress, and steps its skin through the texture's frames as it goes.
 */
#include "media/SparkParticle.h"

#include "core/GlobalRandom.h"
#include "media/ParticleTime.h"
#include "media/Texture.h"

#include <cmath>
#include <numbers>

SparkParticle::SparkParticle(const Vec3& startPoint, float angle, float distance, float particleScale,
                             uint32_t colour, Texture* frameTexture, double progressRate)
    : frames(frameTexture), start(startPoint), rate(progressRate)
{
    // The end point lies in the xy plane at the given angle and distance from the start; z keeps
    // the start's value.
    end = {start.x + std::cos(angle) * distance, start.y + std::sin(angle) * distance, start.z};
    color = colour;
    rotation.z = float(globalRandomReal() * 2 * std::numbers::pi);
    bSkipVisibility = true;
    scale.x = scale.y = particleScale;
}

void SparkParticle::tick(double time, double dt)
{
    KivBase::tick(time, dt);
    const float t = particleProgress(rate, timeInState);
    if (t > 1.0f) {
        bDead = true;
        return;
    }
    const float e = easeOutSquare(t);
    position = {start.x + (end.x - start.x) * e, start.y + (end.y - start.y) * e, start.z + (end.z - start.z) * e};
    const size_t frameCount = frames ? frames->skins.size() : 0;
    if (frameCount > 0) {
        // Progress 0 shows the first frame and progress 1 the last. For example, with 5 skins, t =
        // 0.5 gives frame 2. A null skin keeps the frame that was shown before.
        const auto frame = size_t(t * float(frameCount - 1));
        if (frames->skins[frame])
            pSkin = frames->skins[frame];
    }
    updateXform();
}
