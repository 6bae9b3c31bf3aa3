/*
 * Gives the saucer its own kill record: the target is written as a UfoBoss, then the base fields
 * in their usual order.
 */
#include "enemies/UfoBossOnKilledCall.h"

#include "core/Packet.h"
#include "enemies/UfoBoss.h"

KIV_REGISTER_GAME_CLASS(UfoBossOnKilledCall, EnemyOnKilledCall, RuntimeClass::nameToClassID(u"UfoBossOnKilledCall"))

void UfoBossOnKilledCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<UfoBoss>(packet);
    serializeFields(packet);
}
