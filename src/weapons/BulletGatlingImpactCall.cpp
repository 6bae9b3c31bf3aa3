/*
 * Registers the gatling impact record in the runtime class list under RPC.
 */
#include "weapons/BulletGatlingImpactCall.h"

KIV_REGISTER_GAME_CLASS(BulletGatlingImpactCall, RPC, RuntimeClass::nameToClassID(u"BulletGatlingImpactCall"))
