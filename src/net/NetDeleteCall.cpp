/*
 * Writes or reads one object pointer after the base call's own arguments, and on receipt checks
 * that a peer's call targets the role's root.
 */
#include "net/NetDeleteCall.h"

#include "core/AddProperty.h"
#include "core/KivBase.h"
#include "core/Packet.h"
#include "net/NetRole.h"

KIV_REGISTER_GAME_CLASS(NetDeleteCall, RPC, 0x15424376)

void NetDeleteCall::serializeArgs(Packet& packet)
{
    RPC::serializeArgs(packet);
    packet.doPointer2(object);
}

void NetDeleteCall::describeArgs(PropertyContainer* parent)
{
    addPropertyPointer<KivBase>(&object, parent, u"");
}

void NetDeleteCall::execute()
{
    // Unregistering first keeps the role's map from holding a pointer to freed memory.
    NetRole::current()->unregisterObject(object);
    delete object;
}

bool NetDeleteCall::acceptsReceived(NetRole& role) const
{
    // A zero or negative objectUID fails the check.
    return target && target == role.root && object && object != role.root && object->objectUID > 0;
}
