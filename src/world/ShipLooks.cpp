/*
 * Builds a ship's sprites from named resources and steps them each frame from a Flight. The tilt
 * picks a bank frame and its mirroring, the position places the exhaust, flares and speech bubble,
 * and the thrust sizes the flame. follow and placePredictor place the ship and predictor sprites
 * apart from fly.
 */
#include "world/ShipLooks.h"

#include "core/ResourceManager.h"
#include "media/Skin.h"
#include "media/Texture.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr uint32_t kFlareColour = 0x80FFFFFF;
// The flame sprite points left; the ship flies nose up, so its flame and
// streaks turn a quarter to point down.
constexpr float kDownward = kPi / 2;

// Looks a skin up by name in the active resource manager.
Skin* sprite(const char16_t* name)
{
    return static_cast<Skin*>(ResourceManager::active()->find(true, name));
}

}  // namespace

ShipLooks::ShipLooks(int32_t playerID)
    : bankFrames(static_cast<Texture*>(ResourceManager::active()->find(true, u"spaceship")))
{
    shipSprite.setSkin(sprite(u"spaceship:0"));
    predictorSprite.setSkin(sprite(u"networkPredictor:0"));
    exhaust.colorizeExhaust(playerID);
    exhaust.rotation.z = kDownward;
    auto* flames = static_cast<Texture*>(ResourceManager::active()->find(true, u"exhaustSpaceship"));
    for (Renderable* flare : {&leftFlare, &rightFlare}) {
        flare->color = kFlareColour;
        // A playerID outside the exhaust skins leaves the flares without a skin.
        if (playerID >= 0 && size_t(playerID) < flames->skins.size())
            flare->setSkin(flames->skins[size_t(playerID)]);
    }
    // The ship keeps its bubble for the next line: it only stops showing.
    speechBubble.bRemoveWhenDone = false;
}

// With 9 bank frames, last is 8. Tilt 0.5 gives k 4, frame 4 unmirrored; tilt -0.5 gives frame 4
// mirrored. The cast truncates toward zero, and tilt 0 gives frame 0 marked mirrored.
ShipLooks::Bank ShipLooks::bankFor(float tilt) const
{
    const auto last = int32_t(bankFrames->skins.size()) - 1;
    const auto k = int32_t(float(last) * tilt);
    return {std::abs(k), k <= 0};
}

void ShipLooks::fly(const Flight& flight, double time, double dt)
{
    const Bank bank = bankFor(flight.tilt);
    // A tilt beyond ±1 points past the frames, and the old skin then stays.
    if (size_t(bank.frame) < bankFrames->skins.size())
        shipSprite.setSkin(bankFrames->skins[size_t(bank.frame)]);
    shipSprite.setScale({bank.bMirrored ? -1.0f : 1.0f, 1.0f, 1.0f});

    const Vec3& at = flight.at;
    exhaust.setPosition({at.x, at.y - 12.0f, at.z});

    bShowFlares = flight.detail >= 1;
    if (bShowFlares) {
        // u runs from 0 at tilt -1 to 1 at tilt 1, sliding the flares across.
        const float u = (flight.tilt + 1.0f) / 2.0f;
        const Vec3 turn{0.0f, 0.0f, kDownward};
        // The streak width is |tilt|, so at tilt 0 the streaks have no width.
        const Vec3 streak{std::fabs(flight.tilt), 0.1f, 1.0f};
        const Vec3 left{at.x - 24.0f + 10.0f * u - 2.0f, at.y - 21.0f + 8.0f * u - 2.0f, at.z};
        const Vec3 right{at.x + 24.0f + 10.0f * u - 8.0f, at.y - 21.0f + 6.0f - 8.0f * u, at.z};
        leftFlare.setPlacement(nullptr, &left, &turn, &streak, nullptr);
        rightFlare.setPlacement(nullptr, &right, &turn, &streak, nullptr);
    }

    const float s = flight.thrust;
    exhaust.thrust = s;
    exhaust.flameScaleX = s;
    // The puff spread never falls below 16: thrust 2 gives 32, and thrust 0.5 gives 16.
    exhaust.puffSpread = s > 1.0f ? 16.0f * s : 16.0f;
    const float flameHeight = exhaust.pSkin ? exhaust.pSkin->height : 0.0f;
    // Stretches the flame to the spread: a spread of 32 over a 16-high skin gives 2, and no skin
    // or a zero height gives 1.
    exhaust.flameScaleY = flameHeight > 0.0f ? exhaust.puffSpread / flameHeight : 1.0f;
    exhaust.puffDistance = 60.0f * s;
    exhaust.tick(time, dt);

    speechBubble.setPosition({at.x + 10.0f, at.y + 10.0f, at.z});
    speechBubble.tick(time, dt);
}

void ShipLooks::follow(const Matrix& shipXform)
{
    shipSprite.setPostXform(shipXform);
}

void ShipLooks::placePredictor(const Vec3& at)
{
    predictorSprite.setPosition(at);
}

void ShipLooks::say(const std::u16string& text, double seconds)
{
    speechBubble.show(text, 0.0f, seconds);
}

void ShipLooks::renderFlares()
{
    if (!bShowFlares)
        return;
    leftFlare.render();
    rightFlare.render();
}
