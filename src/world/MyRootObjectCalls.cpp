/*
 * Registers the four remote calls of the world root and gives each its wire format, its run step
 * and its receive check. Each call writes or reads the base record first, then its own arguments.
 * When it runs, it forwards to the matching local_ method of the root. A received call is accepted
 * only when its target is this role's own root, and some calls add a check on the overlay's class
 * or on the sender having a player.
 */
#include "world/MyRootObjectCalls.h"

#include "core/Packet.h"
#include "net/NetRole.h"
#include "world/MyRootObject.h"
#include "world/WorldOverlay.h"

KIV_REGISTER_GAME_CLASS(MyRootObjectSetOverlayCall, RPC, RuntimeClass::nameToClassID(u"MyRootObjectSetOverlayCall"))
KIV_REGISTER_GAME_CLASS(MyRootObjectCloseOverlayCall, RPC,
                        RuntimeClass::nameToClassID(u"MyRootObjectCloseOverlayCall"))
KIV_REGISTER_GAME_CLASS(MyRootObjectRequestCloseOverlayCall, RPC,
                        RuntimeClass::nameToClassID(u"MyRootObjectRequestCloseOverlayCall"))
KIV_REGISTER_GAME_CLASS(MyRootObjectSystemMessageCall, RPC,
                        RuntimeClass::nameToClassID(u"MyRootObjectSystemMessageCall"))

namespace {

// Answers the target as the world root only when it is the very root of this role. Any other
// target, or none, gives null, so a call aimed at another object is refused before execute casts
// it.
MyRootObject* rootOf(const RPC& record, NetRole& role)
{
    return record.target && record.target == role.root ? dynamic_cast<MyRootObject*>(record.target) : nullptr;
}

}  // namespace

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
    // A null overlay clears the current one; any other object must be a WorldOverlay.
    return rootOf(*this, role) && (!overlay || dynamic_cast<WorldOverlay*>(overlay));
}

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
    return rootOf(*this, role);
}

void MyRootObjectRequestCloseOverlayCall::serializeArgs(Packet& packet)
{
    RPC::serializeArgs(packet);
    packet.doInt(overlayUID);
    // Only when reading: the sender's machine is taken from the packet that carried the call, not
    // from its arguments, and acceptsReceived then looks for that machine's player.
    if (!packet.bWriting)
        senderHostUID = packet.senderHostUID;
}

void MyRootObjectRequestCloseOverlayCall::execute()
{
    static_cast<MyRootObject*>(target)->local_requestCloseOverlay(overlayUID);
}

bool MyRootObjectRequestCloseOverlayCall::acceptsReceived(NetRole& role) const
{
    // Only a machine that plays may close the overlay that stops the game.
    MyRootObject* root = rootOf(*this, role);
    // An overlay UID of zero or less is refused along with a machine that has no player.
    return root && overlayUID > 0 && root->findPlayerInfoByHostID(senderHostUID);
}

void MyRootObjectSystemMessageCall::serializeArgs(Packet& packet)
{
    RPC::serializeArgs(packet);
    packet.doUString(text, kMaxLength);
    packet.doBool(bBeep);
}

void MyRootObjectSystemMessageCall::execute()
{
    static_cast<MyRootObject*>(target)->local_addSystemMessage(text, bBeep);
}

bool MyRootObjectSystemMessageCall::acceptsReceived(NetRole& role) const
{
    return rootOf(*this, role);
}
