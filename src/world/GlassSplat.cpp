/*
 * A splat of a white layer and a centre layer, placed at a point and scaled by size; both layers
 * draw in this object's frame through the post transform. For the first quarter second the splat
 * pops and wobbles. After that it sags, the centre slides down and the whole falls with growing
 * speed, until the white layer is no longer visible and the splat dies. Sounds play at creation
 * and at half a second.
 */
#include "world/GlassSplat.h"

#include "core/ResourceManager.h"
#include "media/Skin.h"
#include "media/Sound.h"
#include "world/EffectRandom.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

Sound& namedSound(const char16_t* name)
{
    return *static_cast<Sound*>(ResourceManager::active()->find(true, name));
}

}  // namespace

GlassSplat::GlassSplat(const Vec3& where, float size)
{
    ResourceManager& resources = *ResourceManager::active();
    const Vec3 whiteTurn{0.0f, 0.0f, kPi / 4 * effectRandom() - kPi / 8};
    whiteSplat.setPlacement(static_cast<Skin*>(resources.find(true, u"splatWhite:0")), nullptr, &whiteTurn, nullptr,
                            nullptr);
    const Vec3 centreTurn{0.0f, 0.0f, kPi / 2 * effectRandom() - kPi / 4};
    centreSplat.setPlacement(static_cast<Skin*>(resources.find(true, u"splatPlim:0")), nullptr, &centreTurn, nullptr,
                             nullptr);
    const Vec3 sized{size, size, 1.0f};
    setPlacement(nullptr, &where, nullptr, &sized, nullptr);
    // Bigger splats sound lower.
    namedSound(u"eggSplat").playAtFrequency(1.0f - 0.5f * std::clamp(size - 0.5f, 0.0f, 1.0f) + 0.25f * effectRandom());
}

void GlassSplat::tick(double time, double dt)
{
    KivBase::tick(time, dt);
    const double t = timeInState;
    // Fires once, on the tick that crosses 0.5 s: the previous time was below it and the current
    // one is at or above it.
    if (t >= 0.5 && t - dt < 0.5)
        namedSound(u"glassSqueak").playAtFrequency(0.75f + 0.25f * effectRandom());
    if (t < 0.25) {
        // u runs from 0 to 1 over the first quarter second.
        const auto u = float(std::clamp(t / 0.25, 0.0, 1.0));
        // White scale is sin(u·3π/4)/1.414 + 0.5: 0.5 at the start, 1.207 at u 2/3, and 1.0 at u
        // 1.
        whiteSplat.setScaleXY(std::sin(u * 3.0f * kPi / 4.0f) / 1.414f + 0.5f);
        // The centre squashes by q across and 1/q up, keeping its area: at u 0.25, q is 1 + 0.25 ×
        // 0.75 = 1.1875, and it is back to 1 at u 0.5 and at u 1.
        const float q = 1.0f + std::sin(2.0f * kPi * u) * 0.25f * (1.0f - u);
        centreSplat.setScale({q, 1.0f / q, 1.0f});
        return;
    }
    // d eases from 0 at 0.25 s to 1 at 5 s (0.25 + 4.75); after that the sine turns back down.
    const auto d = float(std::sin((t - 0.25) / 4.75 * double(kPi) / 2.0));
    // The white layer stretches: at d 1 it is 0.8 wide and 2 high.
    whiteSplat.setPostScale({1.0f / (1.0f + 0.25f * d), 1.0f + d, 1.0f});
    centreSplat.setPosition({0.0f, 150.0f * d, 0.0f});
    // Velocity y loses 150 units per second every second, then each position axis integrates its
    // velocity.
    velocity.y -= float(150.0 * dt);
    position.x += float(double(velocity.x) * dt);
    position.y += float(double(velocity.y) * dt);
    position.z += float(double(velocity.z) * dt);
    updateXform();
    if (!whiteSplat.bVisible)
        bDead = true;
}

void GlassSplat::updateXform()
{
    Renderable::updateXform();
    // Both layers apply this object's transform after their own, so their turn and squash stay
    // relative to the splat.
    whiteSplat.setPostXform(xform);
    centreSplat.setPostXform(xform);
}

void GlassSplat::render()
{
    // Only the two layers draw, white under centre; this object was placed with no skin.
    whiteSplat.render();
    centreSplat.render();
}
