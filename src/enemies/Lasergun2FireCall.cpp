#include "enemies/Lasergun2FireCall.h"

#include "core/Packet.h"
#include "enemies/Lasergun2.h"

// Writes the fire record for a Lasergun2: the target checked as that gun, then the tentacle fire
// call's fields.
KIV_REGISTER_GAME_CLASS(Lasergun2FireCall, TentacleFireCall, RuntimeClass::nameToClassID(u"Lasergun2FireCall"))

void Lasergun2FireCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<Lasergun2>(packet);
    serializeFields(packet);
}
