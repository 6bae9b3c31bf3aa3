#include "world/Feather.h"

#include "core/ResourceManager.h"
#include "media/Texture.h"
#include "world/EffectRandom.h"

#include <algorithm>
#include <cmath>
#include <numbers>

// Eases a feather from where it is knocked toward a point distance away along direction. It sinks
// and wobbles, spins through its frames ever slower, and shrinks in its last 15 %. Its age comes
// from timeInState, and it is marked dead once that passes its lifetime.
Feather::Feather(const Vec3& where, float direction, float distance)
    : startPosition(where),
      endPosition{where.x + std::cos(direction) * distance, where.y + std::sin(direction) * distance, where.z},
      lifetime(1.5 + 1.5 * effectRandom()),
      wobbleFrequency(2.0 + 2.0 * effectRandom()),
      wobblePhase(2.0 * std::numbers::pi * effectRandom()),
      baseScale(1.0f + 0.4f * effectRandom()),
      frames(static_cast<Texture*>(ResourceManager::active()->find(true, u"feather")))
{
    spinSpeed = 0.5f + 2.5f * effectRandom();
    spinSpeed *= effectRandomSign();
    spinPhase = effectRandom();
    bSkipVisibility = true;
    setPlacement(frames->skins.empty() ? nullptr : frames->skins[0], &where, nullptr, nullptr, nullptr);
}

void Feather::tick(double time, double dt)
{
    // The base tick runs first; the motion below reads timeInState.
    KivBase::tick(time, dt);
    const double t = timeInState;
    if (t > lifetime) {
        bDead = true;
        return;
    }
    // Eases out over the first second: t = 0.5 gives e = 0.75. From 1 s on, the drift reaches its
    // end point.
    const auto e = float(1.0 - std::pow(1.0 - std::clamp(t, 0.0, 1.0), 2.0));
    // The wobble's size grows with age, from 0 to ±16 at the end of life.
    const float wobble = float(16.0 * std::cos(t * wobbleFrequency + wobblePhase) * std::clamp(t / lifetime, 0.0, 1.0));
    position = {startPosition.x + (endPosition.x - startPosition.x) * e + wobble,
                startPosition.y + (endPosition.y - startPosition.y) * e - float(64.0 * t), startPosition.z};
    // k goes from 0 at 85 % of the lifetime to 1 at the end. Example: a lifetime of 2 s shrinks
    // from 1.7 s to 2 s.
    const double k = std::clamp((t - 0.85 * lifetime) / (lifetime - 0.85 * lifetime), 0.0, 1.0);
    scale = {baseScale * float(1.0 - k), baseScale * float(1.0 - k), 1.0f};
    // The spin slows linearly to nothing at the end of life.
    spinPhase += float(double(spinSpeed) * (1.0 - t / lifetime) * dt);
    // Wraps the phase into [0, 1) whatever the spin's sign.
    while (spinPhase < 0.0f)
        spinPhase += 1.0f;
    while (spinPhase >= 1.0f)
        spinPhase -= 1.0f;
    const auto count = int32_t(frames->skins.size());
    // Example: 8 frames at phase 0.5 shows frame 3.
    const auto frame = int32_t(float(count - 1) * spinPhase);
    if (frame >= 0 && frame < count)
        pSkin = frames->skins[size_t(frame)];
    updateXform();
}
