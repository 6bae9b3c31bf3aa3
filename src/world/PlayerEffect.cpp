#include "world/PlayerEffect.h"

#include "net/SpawnableClasses.h"
#include "world/PlayerEffectSetOwnerCall.h"

KIV_REGISTER_GAME_CLASS(PlayerEffect, GameObject, RuntimeClass::nameToClassID(u"PlayerEffect"))
KIV_SPAWNABLE(PlayerEffect)

void PlayerEffect::rpcSetOwner(PlayerInfo* owner)
{
    PlayerEffectSetOwnerCall call;
    call.target = this;
    call.owner = owner;
    call.callRemote();
}
