/*
 * Draws three layers that all take the star's transform as their post transform. Each tick eases
 * the middle layer's offset toward the target set by moveMiddleTo, and eases a tint that fades
 * green out of the middle layer's colour.
 */
#include "cutscenes/CutscenePropIntroPlimStar.h"

#include "cutscenes/PropSprites.h"

namespace {

// Ease out: 1 - (1 - t)^2.
constexpr int32_t kEaseOut = 2;
constexpr Vec3 kRestingOffset{46.0f, 24.0f, 0.0f};

}  // namespace

CutscenePropIntroPlimStar::CutscenePropIntroPlimStar(int32_t variant)
    : middleOffset(2.0f, kEaseOut), middleTint(0.5f, kEaseOut)
{
    middleOffset.value = middleOffset.start = middleOffset.target = kRestingOffset;
    baseLayer.setSkin(propSkin(u"introPlimStar:0"));
    // Variant 0 to 3 takes skins 2 to 5 of the sheet.
    variantLayer.setSkin(propSheet(u"introPlimStar")->skins[size_t(variant + 2)]);
    middleLayer.setSkin(propSkin(u"introPlimStar:1"));
    middleLayer.position = kRestingOffset;
    updateXform();
}

void CutscenePropIntroPlimStar::moveMiddleTo(const Vec3& offset)
{
    // Restarts from the current value, so a move issued part way does not jump.
    middleOffset.start = middleOffset.value;
    middleOffset.target = offset;
    middleOffset.progress = 0.0f;
}

void CutscenePropIntroPlimStar::tick(double time, double dt)
{
    middleOffset.tick(time, dt);
    middleLayer.position = middleOffset.value;
    middleLayer.updateXform();
    middleTint.tick(time, dt);
    // Worked: tint 0 gives green 255, so the colour is 0xFFFFFFFF; tint 1 gives green 0, so the
    // colour is 0xFFFF00FF. The mask keeps green within one byte.
    const auto green = uint32_t(int(255.0f - 255.0f * middleTint.value)) & 0xFFu;
    middleLayer.color = 0xFFFF00FFu | (green << 8);
}

void CutscenePropIntroPlimStar::render()
{
    baseLayer.render();
    middleLayer.render();
    variantLayer.render();
}

void CutscenePropIntroPlimStar::updateXform()
{
    Renderable::updateXform();
    baseLayer.setPostXform(xform);
    variantLayer.setPostXform(xform);
    middleLayer.setPostXform(xform);
}
