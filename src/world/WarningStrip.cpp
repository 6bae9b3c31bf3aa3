/*
 * Builds a zone warning around a point: a textured band ring that turns slowly, with a centred
 * text label as its child; both fade in over the first half second and out over the last. The two
 * spawn functions pick the colour and the safe-zone or danger-zone text.
 */
#include "world/WarningStrip.h"

#include "core/ResourceManager.h"
#include "media/FontQuad.h"
#include "media/StripQuad.h"
#include "media/TextAlignment.h"
#include "media/TextLabel.h"
#include "text/Language.h"
#include "world/EffectDetail.h"
#include "world/EffectRandom.h"

#include <algorithm>
#include <cmath>
#include <numbers>

WarningStrip::WarningStrip(const Vec3& where, uint32_t colour, const std::u16string& text, float radius)
{
    ResourceManager& resources = *ResourceManager::active();
    auto* sprite = static_cast<Quad*>(resources.find(true, u"warningStrip:0"));
    auto* band = new StripQuad(effectDetailLevel() == 0 ? 32 : 64);
    // The texture repeats once per 256 units of the circumference, in quarters.
    const float circumference = 2.0f * std::numbers::pi_v<float> * radius;
    // Radius 100: circumference 628.3, 4 × 628.3 / 256 = 9.8, truncated to 9, gives 2.25 repeats.
    band->layoutAlong(sprite, std::trunc(4.0f * circumference / 256.0f) / 4.0f);
    // The band is the sprite's height wide, centred on the radius.
    band->buildRing(radius + sprite->height / 2, radius - sprite->height / 2);
    bOwnsSkin = true;
    color = colour;
    setPlacement(band, &where, nullptr, nullptr, nullptr);

    auto* label = new TextLabel(where, text, static_cast<FontQuad*>(resources.find(true, u"fontSmall")), colour);
    label->flags |= TextAlignment::VCENTER;
    label->bShadow = false;
    // The label uses the strip's own lifetime and half-second fades, so both fade together.
    label->lifetime = lifetime;
    label->fadeIn = 0.5;
    label->fadeOut = 0.5;
    addChild(label);
}

void WarningStrip::tick(double time, double dt)
{
    KivBase::tick(time, dt);
    rotation.z += float(0.125 * dt);
    updateXform();
    // Lifetime 3: elapsed 0.25 gives alpha 127, and elapsed 2.75 gives 127 too.
    double alpha = 255.0;
    if (elapsed < 0.5)
        alpha = 255.0 * std::clamp(elapsed / 0.5, 0.0, 1.0);
    else if (lifetime - elapsed < 0.5)
        alpha = 255.0 * (1.0 - std::clamp((elapsed - (lifetime - 0.5)) / 0.5, 0.0, 1.0));
    color = withAlpha(color, uint32_t(alpha));
    // elapsed grows after the alpha is taken, so the first tick shows alpha 0.
    elapsed += dt;
    if (elapsed > lifetime)
        bDead = true;
}

void WarningStrip::render()
{
    Renderable::render();
    KivBase::render();
}

WarningStrip* spawnWarningStripA(const Vec3& where, float radius)
{
    return new WarningStrip(where, 0xFF00FF00, Language::active()->getText(STR_SAFEZONE), radius);
}

WarningStrip* spawnWarningStripB(const Vec3& where, float radius)
{
    return new WarningStrip(where, 0xFFFFAD00, Language::active()->getText(STR_DANGERZONE), radius);
}
