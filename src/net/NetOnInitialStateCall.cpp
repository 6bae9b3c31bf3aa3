/*
 * Registers the call under its class id; executing it runs the target's netOnInitialState.
 */
#include "net/NetOnInitialStateCall.h"

#include "core/KivBase.h"

KIV_REGISTER_GAME_CLASS(NetOnInitialStateCall, RPC, 0x3e5a502b)

void NetOnInitialStateCall::execute()
{
    target->netOnInitialState();
}
