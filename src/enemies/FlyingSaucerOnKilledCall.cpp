#include "enemies/FlyingSaucerOnKilledCall.h"

#include "core/Packet.h"
#include "enemies/FlyingSaucer.h"

KIV_REGISTER_GAME_CLASS(FlyingSaucerOnKilledCall, RPC, RuntimeClass::nameToClassID(u"FlyingSaucerOnKilledCall"))

void FlyingSaucerOnKilledCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<FlyingSaucer>(packet);
    packet.doPointer(killer);
}
