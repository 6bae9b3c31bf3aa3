/*
 * Writes or reads the kill call's target as a PlimSurfaceBoss, then the base kill call's fields,
 * in the same order on both ends.
 */
#include "enemies/PlimSurfaceBossOnKilledCall.h"

#include "core/Packet.h"
#include "enemies/PlimSurfaceBoss.h"

KIV_REGISTER_GAME_CLASS(PlimSurfaceBossOnKilledCall, EnemyOnKilledCall, RuntimeClass::nameToClassID(u"PlimSurfaceBossOnKilledCall"))

void PlimSurfaceBossOnKilledCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<PlimSurfaceBoss>(packet);
    serializeFields(packet);
}
