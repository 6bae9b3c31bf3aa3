/*
 * Runs the scooter enemy. Each tick takes the heading that followAttachNode returns. Where the
 * scope's bServer flag is false, it shows that heading's skin and drops a grey exhaust puff every
 * exhaustInterval seconds, layered by the heading; then the enemy's tick runs. The remote
 * construct call gives every machine the parts, 100 hit points and one 16-unit circle.
 */
#include "enemies/Scooter.h"

#include "core/ExecutesOnServerScope.h"
#include "enemies/CraftExhaust.h"
#include "enemies/FollowAttachNode.h"
#include "enemies/ScooterConstructCall.h"
#include "enemies/SpriteFrames.h"
#include "media/Texture.h"
#include "net/SpawnableClasses.h"
#include "weapons/Projectile.h"
#include "world/AngleWrap.h"

#include <numbers>

KIV_REGISTER_GAME_CLASS(Scooter, Enemy, RuntimeClass::nameToClassID(u"Scooter"))
KIV_SPAWNABLE(Scooter)

namespace {


}  // namespace

Scooter::Scooter()
{
    frameSprite = findSprite(u"scooter");
    if (!frameSprite->skins.empty())
        setSkin(frameSprite->skins[0]);
    pointValue = 1000;
}

int32_t Scooter::frameForHeading(float h, int32_t count)
{
    if (count <= 0)
        return 0;
    // Four skins give five sectors of 2π/5. A heading of 4.9 rad falls in sector 3 and shows skin
    // 3; 5.5 rad falls in sector 4 and wraps round to skin 0.
    const float sector = kTwoPi / float(count + 1);
    return int32_t(wrapAngle(h) / sector) % count;
}

void Scooter::construct()
{
    ScooterConstructCall call;
    call.target = this;
    call.callRemote();
}

void Scooter::local_construct()
{
    createParts();
    setHitPoints(100);
    addHitCircle(0.0f, -8.0f, 16.0f);
}

void Scooter::tick(double time, double dt)
{
    const float h = followAttachNode(*this, time, dt);
    {
        ExecutesOnServerScope clientOnly;
        if (!clientOnly.bServer) {
            const auto count = int32_t(frameSprite->skins.size());
            // A sprite without skins keeps the skin it has.
            if (count > 0)
                setSkin(frameSprite->skins[size_t(frameForHeading(h, count))]);
            exhaustTimer += dt;
            if (exhaustTimer >= exhaustInterval) {
                // Reset to zero rather than reduced, so even a long frame drops only one puff.
                exhaustTimer = 0.0;
                KivBase* puff = makeExhaustPuff(true, position, h, 0xFF808080u);
                // Climbing, the smoke shows over the ships; diving, under the enemies.
                if (wrapAngle(h) < std::numbers::pi_v<float>)
                    addEffectFirst(puff, WorldController::LAYER_TOP_EFFECTS);
                else
                    Projectile::addEffect(puff, WorldController::LAYER_LOW_EFFECTS);
            }
        }
    }
    Enemy::tick(time, dt);
}
