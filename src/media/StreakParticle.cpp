#include "media/StreakParticle.h"

#include "media/ParticleTime.h"
#include "media/Skin.h"

#include <algorithm>
#include <cmath>

namespace {

// The tail starts this share of the life after the head.
constexpr float kTailDelay = 0.25f;
// By then the tail has surely caught the head, even on a zero-length streak.
constexpr float kLastProgress = 1.0f + kTailDelay;

}  // namespace

StreakParticle::StreakParticle(Skin* skin, const Vec3& startPoint, float streakAngle, float streakDistance,
                               uint32_t colour, double progressRate)
    : start(startPoint), angle(streakAngle), distance(streakDistance), rate(progressRate)
{
    direction = {std::cos(angle), std::sin(angle), 0.0f};
    bSkipVisibility = true;
    pSkin = skin;
    rotation.z = angle;
    color = colour;
}

void StreakParticle::tick(double time, double dt)
{
    KivBase::tick(time, dt);
    const float t = particleProgress(rate, timeInState);
    const float head = distance * easeOutSquare(t);
    const float tail = 1.25f * distance * easeOutSquare(t - kTailDelay);
    position = {start.x + direction.x * head, start.y + direction.y * head, start.z + direction.z * head};
    const float skinWidth = pSkin ? pSkin->width : 0.0f;
    scale.x = skinWidth != 0.0f ? (head - tail) / skinWidth : 0.0f;
    scale.y = std::max(0.25f, scale.x / 2);
    scale.z = 1.0f;
    updateXform();
    if (tail > head || t >= kLastProgress)
        bDead = true;
}
