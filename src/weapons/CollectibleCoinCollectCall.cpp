/*
 * Registers the coin's collect record in the runtime class list under RPC.
 */
#include "weapons/CollectibleCoinCollectCall.h"

KIV_REGISTER_GAME_CLASS(CollectibleCoinCollectCall, RPC, RuntimeClass::nameToClassID(u"CollectibleCoinCollectCall"))
