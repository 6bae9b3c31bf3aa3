/*
 * Registers the close-overlay call, which carries nothing beyond the base record and, once run,
 * has the world root close its overlay. A received one is accepted only when its target is this
 * role's root.
 */
#include "world/MyRootObjectCloseOverlayCall.h"

#include "net/NetRole.h"
#include "world/MyRootObject.h"

KIV_REGISTER_GAME_CLASS(MyRootObjectCloseOverlayCall, RPC, RuntimeClass::nameToClassID(u"MyRootObjectCloseOverlayCall"))

void MyRootObjectCloseOverlayCall::serializeArgs(Packet& packet)
{
    RPC::serializeArgs(packet);
}

void MyRootObjectCloseOverlayCall::execute()
{
    static_cast<MyRootObject*>(target)->local_closeOverlay();
}

bool MyRootObjectCloseOverlayCall::acceptsReceived(NetRole& role) const
{
    return target && target == role.root && dynamic_cast<MyRootObject*>(target);
}
