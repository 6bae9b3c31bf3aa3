#include "enemies/Lasergun1FireCall.h"

#include "core/Packet.h"
#include "enemies/Lasergun1.h"

// Writes the fire record for a Lasergun1: the target checked as that gun, then the tentacle fire
// call's fields.
KIV_REGISTER_GAME_CLASS(Lasergun1FireCall, TentacleFireCall, RuntimeClass::nameToClassID(u"Lasergun1FireCall"))

void Lasergun1FireCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<Lasergun1>(packet);
    serializeFields(packet);
}
