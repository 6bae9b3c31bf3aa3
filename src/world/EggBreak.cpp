#include "world/EggBreak.h"

#include "core/ResourceManager.h"
#include "media/Texture.h"
#include "world/EffectRandom.h"

#include <algorithm>

// Plays the "eggBreak" frames once on its own clock and then marks itself dead.
EggBreak::EggBreak(const Vec3& where)
    : frames(static_cast<Texture*>(ResourceManager::active()->find(true, u"eggBreak"))),
      rate(0.75f + 0.75f * effectRandom())
{
    setPlacement(frames->skins.empty() ? nullptr : frames->skins[0], &where, nullptr, nullptr, nullptr);
}

void EggBreak::tick(double, double dt)
{
    progress = float(double(progress) + double(rate) * dt);
    const auto count = int32_t(frames->skins.size());
    if (count > 0)
        setSkin(frames->skins[size_t(std::clamp(progress, 0.0f, 1.0f) * float(count - 1))]);
    updateXform();
    if (progress >= 1.0f)
        bDead = true;
}
