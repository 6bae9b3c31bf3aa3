/*
 * Shows a big flare as two copies of the "flareBig:0" skin turning opposite ways. They grow to
 * twice their size over two seconds. The flare adds streak children from a maker the program's
 * assembly installs, up to a count that grows with age. Children are ticked and drawn through the
 * base class, between the inner and outer sprites.
 */
#include "world/FlareBig.h"

#include "core/ResourceManager.h"
#include "core/Seam.h"
#include "media/Skin.h"
#include "world/EffectRandom.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Filled by the program's assembly. Without it the flare makes no streaks.
Seam<FlareBig::StreakMaker> streakMaker{"FlareBig::streakMaker", SeamBase::FilledBy::Assembly};

int32_t childCount(const KivBase& parent)
{
    int32_t count = 0;
    for (const KivBase* c = parent.getFirstChild(); c; c = static_cast<const KivBase*>(c->pNext))
        ++count;
    return count;
}

}  // namespace

void FlareBig::setStreakMaker(StreakMaker maker)
{
    streakMaker.fill(std::move(maker));
}

FlareBig::FlareBig(const Vec3& where, double rateOfGrowth) : centre(where), growRate(rateOfGrowth)
{
    auto* sprite = static_cast<Skin*>(ResourceManager::active()->find(true, u"flareBig:0"));
    color = 0xFF00C0FF;
    setPlacement(sprite, &where, nullptr, nullptr, nullptr);
    inner.color = 0xFF0080FF;
    inner.setPlacement(sprite, &where, nullptr, nullptr, nullptr);
}

int32_t FlareBig::wantedStreaks(double age) const
{
    // (growRate x age + 1)^2, truncated and capped at 50. Example: growRate 2 at age 1 wants 9.
    const double grown = growRate * age + 1.0;
    return int32_t(std::min(std::trunc(grown * grown), 50.0));
}

void FlareBig::tick(double time, double dt)
{
    // At most one streak is added per tick, at a random angle and at a radius of 50 to 300, so the
    // count catches up over several frames.
    if (childCount(*this) < wantedStreaks(timeInState) && streakMaker.filled()) {
        const float angle = 2.0f * std::numbers::pi_v<float> * effectRandom();
        const float radius = 50.0f + 250.0f * effectRandom();
        if (KivBase* streak = streakMaker.get()(centre, angle, radius))
            addChild(streak);
    }
    KivBase::tick(time, dt);
    // Grows with age and holds at scale 2 after two seconds.
    const auto s = float(std::min(timeInState, 2.0));
    scale = {s, s, 1.0f};
    // The outer sprite turns with time and the inner one the opposite way.
    rotation.z = float(time);
    updateXform();
    inner.scale = {s, s, 1.0f};
    inner.rotation.z = float(-time);
    inner.updateXform();
}

void FlareBig::render()
{
    // The inner sprite is drawn first, then the streaks, then the outer sprite on top.
    inner.render();
    KivBase::render();
    Renderable::render();
}
