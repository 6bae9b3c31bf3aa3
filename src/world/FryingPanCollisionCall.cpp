/*
 * Carries a pan's collision: the target is read as a FryingPan, then both circles as pointers.
 * execute calls GameObject's own onCollision by qualified name, so FryingPan's override does not
 * run.
 */
#include "world/FryingPanCollisionCall.h"

#include "core/Packet.h"
#include "world/FryingPan.h"
#include "world/HitCircle.h"

KIV_REGISTER_GAME_CLASS(FryingPanCollisionCall, RPC, RuntimeClass::nameToClassID(u"FryingPanCollisionCall"))

void FryingPanCollisionCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<FryingPan>(packet);
    packet.doPointer(own);
    packet.doPointer(other);
}

void FryingPanCollisionCall::execute()
{
    static_cast<FryingPan*>(target)->GameObject::onCollision(own, other);
}

bool FryingPanCollisionCall::acceptsReceived(NetRole&) const
{
    return target && own && other;
}
