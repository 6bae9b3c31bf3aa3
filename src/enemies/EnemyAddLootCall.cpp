/*
 * Carries an object into an enemy's loot holder: execute hands it to local_addLoot, and a received
 * call is checked first.
 */
#include "enemies/EnemyAddLootCall.h"

#include "core/KivBase.h"
#include "core/Packet.h"
#include "enemies/Enemy.h"

KIV_REGISTER_GAME_CLASS(EnemyAddLootCall, RPC, RuntimeClass::nameToClassID(u"EnemyAddLootCall"))

void EnemyAddLootCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<Enemy>(packet);
    packet.doPointer2(object);
}

void EnemyAddLootCall::execute()
{
    static_cast<Enemy*>(target)->local_addLoot(object);
}

bool EnemyAddLootCall::acceptsReceived(NetRole&) const
{
    KivBase* holder = target ? static_cast<Enemy*>(target)->lootHolder() : nullptr;
    if (!holder || !object || object->pParent)
        return false;
    // Walking up from the holder stops the object from becoming its own ancestor, which would loop
    // the tree.
    for (const BasicLink* ancestor = holder; ancestor; ancestor = ancestor->pParent)
        if (ancestor == object)
            return false;
    return true;
}
