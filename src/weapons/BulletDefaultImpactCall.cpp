/*
 * Only registers the impact record's class under its own name.
 */
#include "weapons/BulletDefaultImpactCall.h"

KIV_REGISTER_GAME_CLASS(BulletDefaultImpactCall, RPC, RuntimeClass::nameToClassID(u"BulletDefaultImpactCall"))
