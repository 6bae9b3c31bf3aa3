/*
 * Registers the gift collect call in the runtime class table under its own name.
 */
#include "weapons/CollectibleGiftCollectCall.h"

KIV_REGISTER_GAME_CLASS(CollectibleGiftCollectCall, RPC, RuntimeClass::nameToClassID(u"CollectibleGiftCollectCall"))
