/*
 * Registers the call under its class id; executing it runs the target's netPostReplicate.
 */
#include "net/NetPostReplicateCall.h"

#include "core/KivBase.h"

KIV_REGISTER_GAME_CLASS(NetPostReplicateCall, RPC, 0x6c1efe62)

void NetPostReplicateCall::execute()
{
    target->netPostReplicate();
}
