/*
 * Registers the food's collect record in the runtime class list under RPC.
 */
#include "weapons/CollectibleFoodCollectCall.h"

KIV_REGISTER_GAME_CLASS(CollectibleFoodCollectCall, RPC, RuntimeClass::nameToClassID(u"CollectibleFoodCollectCall"))
