/*
 * Registers the system-message call. It carries a text limited by kMaxLength and a beep flag, and
 * once accepted by a role whose root is its target, it adds the line through
 * local_addSystemMessage.
 */
#include "world/MyRootObjectSystemMessageCall.h"

#include "core/Packet.h"
#include "net/NetRole.h"
#include "world/MyRootObject.h"

KIV_REGISTER_GAME_CLASS(MyRootObjectSystemMessageCall, RPC,
                        RuntimeClass::nameToClassID(u"MyRootObjectSystemMessageCall"))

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
    return target && target == role.root && dynamic_cast<MyRootObject*>(target);
}
