/*
 * Writes or reads the kill call's target as a Present, then the base kill call's fields, in the
 * same order on both ends.
 */
#include "enemies/PresentOnKilledCall.h"

#include "core/Packet.h"
#include "enemies/Present.h"

KIV_REGISTER_GAME_CLASS(PresentOnKilledCall, EnemyOnKilledCall, RuntimeClass::nameToClassID(u"PresentOnKilledCall"))

void PresentOnKilledCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<Present>(packet);
    serializeFields(packet);
}
