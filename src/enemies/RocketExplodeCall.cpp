/*
 * Carries Rocket::explode as its target alone; on whichever machine runs it, it calls the rocket's
 * local_explode.
 */
#include "enemies/RocketExplodeCall.h"

#include "core/Packet.h"
#include "enemies/Rocket.h"

KIV_REGISTER_GAME_CLASS(RocketExplodeCall, RPC, RuntimeClass::nameToClassID(u"RocketExplodeCall"))

void RocketExplodeCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<Rocket>(packet);
}

void RocketExplodeCall::execute()
{
    static_cast<Rocket*>(target)->local_explode();
}
