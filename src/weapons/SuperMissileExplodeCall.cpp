#include "weapons/SuperMissileExplodeCall.h"

#include "core/Packet.h"
#include "weapons/SuperMissile.h"

KIV_REGISTER_GAME_CLASS(SuperMissileExplodeCall, RPC, RuntimeClass::nameToClassID(u"SuperMissileExplodeCall"))

void SuperMissileExplodeCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<SuperMissile>(packet);
}

void SuperMissileExplodeCall::execute()
{
    static_cast<SuperMissile*>(target)->local_explode();
}
