#include "enemies/HomingRocketOnKilledCall.h"

#include "core/Packet.h"
#include "enemies/HomingRocket.h"

KIV_REGISTER_GAME_CLASS(HomingRocketOnKilledCall, RPC, RuntimeClass::nameToClassID(u"HomingRocketOnKilledCall"))

void HomingRocketOnKilledCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<HomingRocket>(packet);
    packet.doPointer(killer);
}
