/*
 * Registers the neutron fire call under WeaponFireCall, its class ID derived from its name.
 */
#include "weapons/WeaponNeutronFireCall.h"

KIV_REGISTER_GAME_CLASS(WeaponNeutronFireCall, WeaponFireCall, RuntimeClass::nameToClassID(u"WeaponNeutronFireCall"))
