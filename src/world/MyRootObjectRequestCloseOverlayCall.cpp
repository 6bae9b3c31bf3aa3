/*
 * Registers the call a machine sends to ask for an overlay to close, with its wire format, its run
 * step and its receive check.
 */
#include "world/MyRootObjectRequestCloseOverlayCall.h"

#include "core/Packet.h"
#include "net/NetRole.h"
#include "world/MyRootObject.h"

KIV_REGISTER_GAME_CLASS(MyRootObjectRequestCloseOverlayCall, RPC,
                        RuntimeClass::nameToClassID(u"MyRootObjectRequestCloseOverlayCall"))

void MyRootObjectRequestCloseOverlayCall::serializeArgs(Packet& packet)
{
    RPC::serializeArgs(packet);
    packet.doInt(overlayUID);
    // Read side only: the machine checked is the one the packet came from, not one named in the
    // arguments.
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
    MyRootObject* root = target && target == role.root ? dynamic_cast<MyRootObject*>(target) : nullptr;
    // A UID of zero or less is refused as well as a sender with no player.
    return root && overlayUID > 0 && root->findPlayerInfoByHostID(senderHostUID);
}
