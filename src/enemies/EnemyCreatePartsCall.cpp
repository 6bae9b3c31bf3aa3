/*
 * Asks every machine to build an enemy's attach node and loot holder through createParts.
 */
#include "enemies/EnemyCreatePartsCall.h"

#include "core/Packet.h"
#include "enemies/Enemy.h"

KIV_REGISTER_GAME_CLASS(EnemyCreatePartsCall, RPC, RuntimeClass::nameToClassID(u"EnemyCreatePartsCall"))

void EnemyCreatePartsCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<Enemy>(packet);
}

void EnemyCreatePartsCall::execute()
{
    static_cast<Enemy*>(target)->createParts();
}

bool EnemyCreatePartsCall::acceptsReceived(NetRole&) const
{
    // Refused once the attach node exists, so a repeated call cannot build the parts twice.
    return target && !static_cast<Enemy*>(target)->attachNode();
}
