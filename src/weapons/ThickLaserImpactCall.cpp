/*
 * Registers ThickLaserImpactCall as a game class under RPC, keyed by its name.
 */
#include "weapons/ThickLaserImpactCall.h"

KIV_REGISTER_GAME_CLASS(ThickLaserImpactCall, RPC, RuntimeClass::nameToClassID(u"ThickLaserImpactCall"))
