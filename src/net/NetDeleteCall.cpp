#include "net/NetDeleteCall.h"

#include "engine/AddProperty.h"
#include "engine/KivBase.h"
#include "net/NetRole.h"
#include "net/Packet.h"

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
    NetRole::current()->unregisterObject(object);
    delete object;
}

bool NetDeleteCall::acceptsReceived(NetRole& role) const
{
    return target && target == role.root && object && object != role.root && object->objectUID > 0;
}
