#include "enemies/FlyingSaucerAttackCall.h"

#include "core/Packet.h"
#include "enemies/FlyingSaucer.h"

KIV_REGISTER_GAME_CLASS(FlyingSaucerAttackCall, RPC, RuntimeClass::nameToClassID(u"FlyingSaucerAttackCall"))

void FlyingSaucerAttackCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<FlyingSaucer>(packet);
    packet.doFloat16(x);
    packet.doFloat16(y);
    packet.doInt(code);
}
