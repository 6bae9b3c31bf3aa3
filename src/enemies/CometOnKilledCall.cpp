#include "enemies/CometOnKilledCall.h"

#include "core/Packet.h"
#include "enemies/Comet.h"

KIV_REGISTER_GAME_CLASS(CometOnKilledCall, RPC, RuntimeClass::nameToClassID(u"CometOnKilledCall"))

void CometOnKilledCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<Comet>(packet);
    packet.doPointer(killer);
}
