/*
 * Draws the world map sprite, scaled and placed at the given position, with a pin child that
 * placePin moves from a direction vector.
 */
#include "shell/WorldMap.h"

#include "core/FormatString.h"
#include "core/ResourceManager.h"
#include "media/Skin.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kPi = 3.14159265358979f;

Skin* findSkin(const std::u16string& name)
{
    return static_cast<Skin*>(ResourceManager::active()->find(true, name));
}

}  // namespace

WorldMap::WorldMap(float x, float y, float z, float mapScale, int32_t pinFrame) : pPin(new Renderable)
{
    bHasInvXform = true;
    setSkin(findSkin(u"worldmap:0"));
    setPostScale({mapScale, mapScale, 1.0f});
    setPosition({x, y, z});
    pPin->setSkin(findSkin(formatString(u"pushpin:%d", pinFrame)));
    addChild(pPin);
}

// The direction comes from the stored configuration: a height past the
// poles (or no number at all) stands on the nearest pole or the equator.
void WorldMap::placePin(float x, float y, float z)
{
    // A quarter-turn offset makes (0, 0, -1) give longitude 0: atan2(-1, 0) is -pi/2, and adding
    // pi/2 gives 0. Results above pi wrap to the negative side.
    float longitude = std::atan2(z, x) + kPi / 2.0f;
    if (longitude > kPi)
        longitude -= 2.0f * kPi;
    const float height = std::isnan(y) ? 0.0f : std::clamp(y, -1.0f, 1.0f);
    const float latitude = std::asin(height);
    const float w = pSkin->width;
    const float h = pSkin->height;
    const float s = postScale.x;
    // Maps longitude -pi..pi across the width and latitude -pi/2..pi/2 up the height, centred on
    // the map's position and scaled by its x scale.
    pPin->setPosition({position.x + s * ((longitude + kPi) / (2.0f * kPi) * w - w / 2.0f),
                       position.y + s * ((latitude + kPi / 2.0f) / kPi * h - h / 2.0f), position.z});
}

void WorldMap::render()
{
    Renderable::render();
    KivBase::render();
}
