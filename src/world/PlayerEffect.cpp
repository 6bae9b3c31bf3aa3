/*
 * Gives player effects their remote owner setter and the orbit step that keeps circling effects
 * around the owner's ship.
 */
#include "world/PlayerEffect.h"

#include "net/SpawnableClasses.h"
#include "world/PlayerEffectSetOwnerCall.h"
#include "world/PlayerInfo.h"
#include "world/PlayerObject.h"

#include <cmath>
#include <numbers>

KIV_REGISTER_GAME_CLASS(PlayerEffect, GameObject, RuntimeClass::nameToClassID(u"PlayerEffect"))
KIV_SPAWNABLE(PlayerEffect)

void PlayerEffect::rpcSetOwner(PlayerInfo* owner)
{
    // The call carries this effect and the owner; its execute hands the owner to local_setOwner on
    // each machine that runs it.
    PlayerEffectSetOwnerCall call;
    call.target = this;
    call.owner = owner;
    call.callRemote();
}

float PlayerEffect::orbitShip(float& angle, float speed, float offset, float radius, double dt)
{
    constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
    angle += speed * float(dt);
    // Loops rather than a single subtraction, so a step longer than a turn, or a negative speed,
    // still wraps.
    while (angle >= kTwoPi)
        angle -= kTwoPi;
    while (angle < 0.0f)
        angle += kTwoPi;
    const float direction = angle + offset;
    PlayerInfo* owner = findOwner();
    PlayerObject* ship = owner ? owner->getShip() : nullptr;
    const Vec3 centre = ship ? ship->position : Vec3{};
    position = {centre.x + radius * std::cos(direction), centre.y + radius * std::sin(direction), 0.0f};
    return direction;
}
