/*
 * Sends a comet's kill call: the target written as a Comet, then whatever fields the base kill
 * call serializes.
 */
#include "enemies/CometOnKilledCall.h"

#include "core/Packet.h"
#include "enemies/Comet.h"

KIV_REGISTER_GAME_CLASS(CometOnKilledCall, EnemyOnKilledCall, RuntimeClass::nameToClassID(u"CometOnKilledCall"))

void CometOnKilledCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<Comet>(packet);
    serializeFields(packet);
}
