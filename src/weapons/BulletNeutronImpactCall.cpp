/*
 * Registers the neutron impact record in the runtime class list under RPC.
 */
#include "weapons/BulletNeutronImpactCall.h"

KIV_REGISTER_GAME_CLASS(BulletNeutronImpactCall, RPC, RuntimeClass::nameToClassID(u"BulletNeutronImpactCall"))
