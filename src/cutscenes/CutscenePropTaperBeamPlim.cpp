/*
 * Builds the tapered beam from a StripQuad of kSegments, shaped from the taperBeamPlim:0 quad and
 * set as the prop's skin, plus two child flare sprites. setEndpoints builds the strip's arc, puts
 * the prop at the midpoint turned along the segment, and puts the flares at the ends. Each tick
 * then scrolls the texture, rebuilds the arc from the stored length and widths, and rescales the
 * flares at random. Until setEndpoints runs, the arc is built with zero length and widths.
 */
#include "cutscenes/CutscenePropTaperBeamPlim.h"

#include "core/ResourceManager.h"
#include "media/Quad.h"
#include "media/StripQuad.h"
#include "world/BeamStrip.h"
#include "world/EffectRandom.h"

#include <cmath>

namespace {

Renderable* endFlareSprite()
{
    auto* flare = new Renderable;
    flare->setSkin(static_cast<Skin*>(ResourceManager::active()->find(true, u"flareSmall:3")));
    return flare;
}

}  // namespace

CutscenePropTaperBeamPlim::CutscenePropTaperBeamPlim() : strip(new StripQuad(kSegments))
{
    bOwnsSkin = true;
    BeamStrip::copyShapeFrom(*strip, *static_cast<Quad*>(ResourceManager::active()->find(true, u"taperBeamPlim:0")));
    strip->bTexelMapped = true;
    pSkin = strip;
    updateXform();
    startFlare = endFlareSprite();
    addChild(startFlare);
    endFlare = endFlareSprite();
    addChild(endFlare);
}

void CutscenePropTaperBeamPlim::setEndpoints(const Vec3& from, const Vec3& to)
{
    const Vec3 d{to.x - from.x, to.y - from.y, to.z - from.z};
    length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // For example, width 1 gives ends 16 wide and a middle 32 wide.
    endWidth = 16.0f * width;
    middleWidth = 2.0f * endWidth;
    strip->buildArc(length, endWidth, middleWidth);
    position = Vec3{(from.x + to.x) / 2.0f, (from.y + to.y) / 2.0f, (from.z + to.z) / 2.0f};
    updateXform();
    rotation.z = std::atan2(d.y, d.x);
    updateXform();
    startFlare->position = from;
    startFlare->updateXform();
    endFlare->position = to;
    endFlare->updateXform();
}

void CutscenePropTaperBeamPlim::tick(double, double dt)
{
    // fmod keeps the offset within ±256, so at the default speed of 256 the texture wraps once per
    // second.
    strip->texelOffset.x = std::fmod(strip->texelOffset.x + scrollSpeed * float(dt), kScrollWrap);
    strip->buildArc(length, endWidth, middleWidth);
    startFlare->setScaleXY((0.75f + 0.5f * effectRandom()) * width);
    endFlare->setScaleXY((0.75f + 0.5f * effectRandom()) * width);
}

void CutscenePropTaperBeamPlim::render()
{
    Renderable::render();
    KivBase::render();
}
