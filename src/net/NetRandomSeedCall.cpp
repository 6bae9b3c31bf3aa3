/*
 * Registers the seed call, writes its seed after the base call's arguments, and on execution
 * reseeds the running role's generator with it.
 */
#include "net/NetRandomSeedCall.h"

#include "core/AddProperty.h"
#include "core/Packet.h"
#include "net/NetRole.h"

KIV_REGISTER_GAME_CLASS(NetRandomSeedCall, RPC, 0xfe8a9025)

void NetRandomSeedCall::serializeArgs(Packet& packet)
{
    RPC::serializeArgs(packet);
    packet.doRaw(seed);
}

void NetRandomSeedCall::describeArgs(PropertyContainer* parent)
{
    addPropertyDWORD(&seed, parent, u"");
}

void NetRandomSeedCall::execute()
{
    NetRole::current()->random.seed(seed);
}
