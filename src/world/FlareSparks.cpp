/*
 * Builds a hit flash with count streak particles as its children, each given an angle and a speed
 * drawn by the spread rule around direction. The flash then shrinks over a quarter second while
 * the children tick on, and the object dies once the flash is gone and no child remains. A zero
 * colour picks the default flash tint and the second spark skin.
 */
#include "world/FlareSparks.h"

#include "core/ResourceManager.h"
#include "media/Skin.h"
#include "media/StreakParticle.h"
#include "world/SpreadRule.h"

#include <algorithm>

FlareSparks::FlareSparks(int32_t count, const Vec3& where, float minSpeed, float maxSpeed, float direction,
                         float spread, uint32_t colour, float scaleOfFlash, double lifetime)
    : flashScale(scaleOfFlash)
{
    ResourceManager& resources = *ResourceManager::active();
    // Colour 0 means default: an orange tint for the flash here, and white sparks with the second
    // spark skin below.
    color = colour != 0 ? colour : 0xFFFF4000;
    setPlacement(static_cast<Skin*>(resources.find(true, u"flareBig:0")), &where, nullptr, nullptr, nullptr);
    auto* spark = static_cast<Skin*>(resources.find(true, colour != 0 ? u"spark:0" : u"spark:1"));
    const uint32_t sparkColour = colour != 0 ? colour : 0xFFFFFFFF;
    // A lifetime of 0 or less gives rate 0, and that rate is what each particle receives.
    const double rate = lifetime > 0.0 ? 1.0 / lifetime : 0.0;
    for (int32_t i = 0; i < count; ++i) {
        const SpreadDraw draw = drawSpread(direction, spread, minSpeed, maxSpeed);
        addChild(new StreakParticle(spark, where, draw.angle, draw.speed, sparkColour, rate));
    }
}

void FlareSparks::tick(double time, double dt)
{
    KivBase::tick(time, dt);
    // timeInState times 4 reaches 1 at 0.25 s; at 0.1 s p is 0.4 and the flash is at 60% of
    // flashScale.
    const float p = std::min(float(4.0 * timeInState), 1.0f);
    setScaleXY(flashScale * (1.0f - p));
    if (p >= 1.0f && !getFirstChild())
        bDead = true;
}

void FlareSparks::render()
{
    KivBase::render();
    Renderable::render();
}
