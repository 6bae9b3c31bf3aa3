/*
 * Registers FlareShot's impact record as its own game class, under its own name.
 */
#include "weapons/FlareShotImpactCall.h"

KIV_REGISTER_GAME_CLASS(FlareShotImpactCall, RPC, RuntimeClass::nameToClassID(u"FlareShotImpactCall"))
