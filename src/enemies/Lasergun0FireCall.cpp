/*
 * Writes the fire record for a Lasergun0: the target checked as that gun, then the tentacle fire
 * call's fields.
 */
#include "enemies/Lasergun0FireCall.h"

#include "core/Packet.h"
#include "enemies/Lasergun0.h"

KIV_REGISTER_GAME_CLASS(Lasergun0FireCall, TentacleFireCall, RuntimeClass::nameToClassID(u"Lasergun0FireCall"))

void Lasergun0FireCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<Lasergun0>(packet);
    serializeFields(packet);
}
