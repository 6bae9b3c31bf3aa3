/*
 * Registers the set-overlay call. It carries the overlay as an object pointer, and on each machine
 * that accepts it, it hands that pointer to the root's local_setContextOverlay.
 */
#include "world/MyRootObjectSetOverlayCall.h"

#include "core/Packet.h"
#include "net/NetRole.h"
#include "world/MyRootObject.h"
#include "world/WorldOverlay.h"

KIV_REGISTER_GAME_CLASS(MyRootObjectSetOverlayCall, RPC, RuntimeClass::nameToClassID(u"MyRootObjectSetOverlayCall"))

void MyRootObjectSetOverlayCall::serializeArgs(Packet& packet)
{
    RPC::serializeArgs(packet);
    packet.doPointer2(overlay);
}

void MyRootObjectSetOverlayCall::execute()
{
    static_cast<MyRootObject*>(target)->local_setContextOverlay(overlay);
}

bool MyRootObjectSetOverlayCall::acceptsReceived(NetRole& role) const
{
    // Null clears the overlay; any other object must be a WorldOverlay.
    return target && target == role.root && dynamic_cast<MyRootObject*>(target) &&
           (!overlay || dynamic_cast<WorldOverlay*>(overlay));
}
