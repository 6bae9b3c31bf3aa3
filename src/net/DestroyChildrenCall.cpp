/*
 * Runs the target's destroyChildren as the body of this remote call.
 */
#include "net/DestroyChildrenCall.h"

#include "core/KivBase.h"

KIV_REGISTER_GAME_CLASS(DestroyChildrenCall, RPC, 0xa2241e4f)

void DestroyChildrenCall::execute()
{
    target->destroyChildren();
}
