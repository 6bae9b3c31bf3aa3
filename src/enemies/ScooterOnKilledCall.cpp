#include "enemies/ScooterOnKilledCall.h"

#include "core/Packet.h"
#include "enemies/Scooter.h"

KIV_REGISTER_GAME_CLASS(ScooterOnKilledCall, RPC, RuntimeClass::nameToClassID(u"ScooterOnKilledCall"))

void ScooterOnKilledCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<Scooter>(packet);
    packet.doPointer(killer);
}
