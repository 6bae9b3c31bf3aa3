/*
 * Draws a flame sprite and a fixed array of puffs owned by value. tick sets the flame's flicker
 * from the absolute time, then ages each puff. A puff is respawned across the flame's band when
 * its life passes 1 and eased toward a point behind the flame while its alpha fades. render draws
 * the flame, then the active puffs. respawn reads the flame's position and rotation, so it places
 * puffs from wherever the owner last put the flame.
 */
#include "world/ExhaustSpaceship.h"

#include "core/ErrorManager.h"
#include "core/ResourceManager.h"
#include "media/Skin.h"
#include "media/Texture.h"
#include "world/EffectDetail.h"
#include "world/EffectRandom.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {


}  // namespace

ExhaustSpaceship::ExhaustSpaceship()
{
    bSkipVisibility = true;
    colorizeExhaust(0);
    // Scales the flame to 16 units tall. Example: a skin 32 high gives 0.5. Without a skin the
    // scale is 1.
    flameScaleY = pSkin && pSkin->height > 0.0f ? 16.0f / pSkin->height : 1.0f;
    for (ExhaustPuff& puff : puffs) {
        // Random starting lives stagger the puffs. They stay hidden until tick first respawns
        // them.
        puff.life = effectRandom();
        respawn(puff);
        puff.bActive = false;
    }
}

void ExhaustSpaceship::colorizeExhaust(int32_t colorIndex)
{
    KIV_ASSERT(colorIndex<4);
    auto* frames = static_cast<Texture*>(ResourceManager::active()->find(true, u"exhaustSpaceship"));
    // An index outside the texture's skins keeps the current skin.
    if (colorIndex >= 0 && size_t(colorIndex) < frames->skins.size())
        setSkin(frames->skins[size_t(colorIndex)]);
}

void ExhaustSpaceship::hidePuffs()
{
    for (ExhaustPuff& puff : puffs)
        puff.bActive = false;
}

// A puff leaves from across the flame's band, behind the flame: those from
// the middle start brighter and larger than those from the edges.
void ExhaustSpaceship::respawn(ExhaustPuff& puff)
{
    // s lies in [-1, 1): 0 is the band's middle and ±1 its edges.
    const float s = 2.0f * effectRandom() - 1.0f;
    // Keeps the part of life past 1, so a puff at 1.1 restarts at 0.1 and the puffs do not fall
    // into step.
    puff.life = std::fmod(puff.life, 1.0f);
    puff.rate = 1.3f;
    // The scale is 1 at the middle and 0.5 at the edges.
    puff.scale = {std::cos(s * std::numbers::pi_v<float> / 2) * 0.5f + 0.5f, std::cos(s * std::numbers::pi_v<float> / 2) * 0.5f + 0.5f, 1.0f};
    // Half a turn from the flame's angle points behind the ship.
    const float a = rotation.z + std::numbers::pi_v<float>;
    const float across = puffSpread / 2 * s;
    puff.startPosition = {position.x + std::cos(a + std::numbers::pi_v<float> / 2) * across, position.y + std::sin(a + std::numbers::pi_v<float> / 2) * across,
                          position.z};
    puff.endPosition = {puff.startPosition.x + std::cos(a) * puffDistance,
                        puff.startPosition.y + std::sin(a) * puffDistance, puff.startPosition.z};
    // The alpha is 160 at the middle and 32 at the edges.
    puff.baseAlpha = uint8_t(160.0f - 128.0f * std::fabs(s));
    puff.bActive = true;
}

void ExhaustSpaceship::tick(double time, double dt)
{
    // The flicker amplitude is thrust / 8, at most 0.25. Example: thrust 1 gives 0.125, so the
    // flame's width varies by ±12.5 %.
    const float a = std::min(thrust * 0.125f, 0.25f);
    const float w = float(std::sin(64.0 * time)) * a;
    // Whatever widens the flame shortens it.
    scale = {(w + 1.0f) * flameScaleX, flameScaleY / (1.0f + 0.25f * w), 1.0f};
    updateXform();
    // At detail level 0 the puffs neither age nor move.
    if (effectDetailLevel() < 1)
        return;
    for (ExhaustPuff& puff : puffs) {
        puff.life = float(double(puff.life) + double(puff.rate) * dt);
        if (puff.life >= 1.0f)
            respawn(puff);
        const float rest = 1.0f - std::clamp(puff.life, 0.0f, 1.0f);
        // Eases out: e = 1 - (1 - life)^2, so life 0.5 has covered 75 % of the way.
        const float e = 1.0f - rest * rest;
        puff.position = {puff.startPosition.x + (puff.endPosition.x - puff.startPosition.x) * e,
                         puff.startPosition.y + (puff.endPosition.y - puff.startPosition.y) * e,
                         puff.startPosition.z + (puff.endPosition.z - puff.startPosition.z) * e};
        puff.updateXform();
        // The alpha falls from baseAlpha to 0 over the puff's life.
        puff.color = withAlpha(puff.color, uint32_t(float(puff.baseAlpha) * (1.0f - puff.life)));
    }
}

void ExhaustSpaceship::render()
{
    Renderable::render();
    for (ExhaustPuff& puff : puffs)
        if (puff.bActive)
            puff.render();
}
