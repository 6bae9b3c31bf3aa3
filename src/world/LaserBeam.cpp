/*
 * A short-lived laser flash: a textured quad along the beam with a flare sprite at each end. build
 * creates the quad and both flares. Each tick scrolls the texture, shrinks the flares and fades
 * the colour until the beam marks itself dead.
 */
#include "world/LaserBeam.h"

#include "core/ResourceManager.h"
#include "media/Quad.h"
#include "media/Skin.h"
#include "world/EffectRandom.h"

#include <algorithm>
#include <cmath>

namespace {

// The flare is allocated here and deleted by the destructor.
Renderable* makeFlare(const char16_t* sprite, uint32_t colour, const Vec3& where)
{
    auto* flare = new Renderable;
    flare->color = colour;
    flare->setPlacement(static_cast<Skin*>(ResourceManager::active()->find(true, sprite)), &where, nullptr, nullptr,
                        nullptr);
    return flare;
}

}  // namespace

LaserBeam::LaserBeam(const Vec3& origin, float length, float angle) : strength(0.5f)
{
    build(origin, length, angle, u"laserGreen:0", u"flareSmall:0", 0xFF00FF00);
}

// Level 0 gives strength 0.5, and level 2 gives 1.5.
LaserBeam::LaserBeam(const Vec3& origin, float length, float angle, int32_t level)
    : strength(float(level + 1) * 0.5f)
{
    build(origin, length, angle, u"laser:0", u"flareSmall:2", 0xFFFFFFFF);
}

LaserBeam::~LaserBeam()
{
    delete originFlare;
    delete endFlare;
}

// The beam maps its texture by pixels, so that it repeats along the beam, from
// a random place of it, so that no two flashes look alike.
void LaserBeam::build(const Vec3& origin, float length, float angle, const char16_t* beamSprite,
                      const char16_t* flareSprite, uint32_t flareColour)
{
    const auto* sprite = static_cast<const Quad*>(ResourceManager::active()->find(true, beamSprite));
    auto* beam = new Quad;
    beam->pTexture = sprite->pTexture;
    beam->uvRect = sprite->uvRect;
    beam->bTexelMapped = true;
    // The texture starts half a sprite width back, plus effectRandom() times the width.
    beam->texelOffset.x = -sprite->width / 2 + sprite->width * effectRandom();
    beam->setSize(length, sprite->height);
    beam->setAlignment(4);
    bOwnsSkin = true;
    const Vec3 turn{0.0f, 0.0f, angle};
    setPlacement(beam, &origin, &turn, nullptr, nullptr);
    originFlare = makeFlare(flareSprite, flareColour, origin);
    // The far end lies length along the angle from origin.
    const Vec3 end{origin.x + std::cos(angle) * length, origin.y + std::sin(angle) * length, origin.z};
    endFlare = makeFlare(flareSprite, flareColour, end);
}

void LaserBeam::tick(double time, double dt)
{
    VertexBuffer& vertices = pSkin->vertexBuffer;
    for (int32_t i = 0; i < vertices.vertexCount; ++i)
        vertices.vertices[i].u -= float(dt * 0.5 * double(strength));
    vertices.upload();
    // a runs from 0 to 1 over the first 0.2 seconds. At 0.1 seconds a is 0.5, the flares are at
    // half their full scale and alpha is 191.
    const float a = std::clamp(float(timeInState / 0.2), 0.0f, 1.0f);
    originFlare->setScaleXY((0.75f + 0.5f * effectRandom()) * (strength + 0.8f) * (1.0f - a));
    endFlare->setScaleXY((0.75f + 0.5f * effectRandom()) * 2.0f * strength * (1.0f - a));
    const auto alpha = uint32_t(255.0f * (1.0f - a * a));
    color = withAlpha(color, alpha);
    // At 0.2 seconds alpha reaches 0, and the beam is marked dead.
    if (alpha == 0)
        bDead = true;
    KivBase::tick(time, dt);
}

void LaserBeam::render()
{
    // The flares are drawn over the beam.
    Renderable::render();
    originFlare->render();
    endFlare->render();
}
