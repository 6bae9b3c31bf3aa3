/*
 * Carries SuperMine::explode: only the target mine travels, and execute runs its local_explode,
 * the blast in the mine's colour without sparks.
 */
#include "weapons/SuperMineExplodeCall.h"

#include "core/Packet.h"
#include "weapons/SuperMine.h"

KIV_REGISTER_GAME_CLASS(SuperMineExplodeCall, RPC, RuntimeClass::nameToClassID(u"SuperMineExplodeCall"))

void SuperMineExplodeCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<SuperMine>(packet);
}

void SuperMineExplodeCall::execute()
{
    static_cast<SuperMine*>(target)->local_explode();
}
