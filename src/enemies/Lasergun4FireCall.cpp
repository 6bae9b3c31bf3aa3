#include "enemies/Lasergun4FireCall.h"

#include "core/Packet.h"
#include "enemies/Lasergun4.h"

// Writes the fire record for a Lasergun4: the target checked as that gun, then the tentacle fire
// call's fields.
KIV_REGISTER_GAME_CLASS(Lasergun4FireCall, TentacleFireCall, RuntimeClass::nameToClassID(u"Lasergun4FireCall"))

void Lasergun4FireCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<Lasergun4>(packet);
    serializeFields(packet);
}
