/*
 * Registers the atom's collect record in the runtime class list under RPC.
 */
#include "weapons/CollectibleAtomCollectCall.h"

KIV_REGISTER_GAME_CLASS(CollectibleAtomCollectCall, RPC, RuntimeClass::nameToClassID(u"CollectibleAtomCollectCall"))
