/*
 * The crack remote call for an egg: it writes only its target as an Egg, and execution shows the
 * crack locally.
 */
#include "enemies/EggCrackCall.h"

#include "core/Packet.h"
#include "enemies/Egg.h"

KIV_REGISTER_GAME_CLASS(EggCrackCall, RPC, RuntimeClass::nameToClassID(u"EggCrackCall"))

void EggCrackCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<Egg>(packet);
}

void EggCrackCall::execute()
{
    static_cast<Egg*>(target)->local_crack();
}
