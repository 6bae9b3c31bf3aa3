/*
 * Registers the plasma gun's level call under WeaponSetLevelCall, its class ID derived from its
 * name.
 */
#include "weapons/WeaponPlasmaSetLevelCall.h"

KIV_REGISTER_GAME_CLASS(WeaponPlasmaSetLevelCall, WeaponSetLevelCall, RuntimeClass::nameToClassID(u"WeaponPlasmaSetLevelCall"))
