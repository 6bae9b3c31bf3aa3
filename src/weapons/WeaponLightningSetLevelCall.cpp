/*
 * Registers WeaponLightningSetLevelCall as a subclass of WeaponSetLevelCall.
 */
#include "weapons/WeaponLightningSetLevelCall.h"

KIV_REGISTER_GAME_CLASS(WeaponLightningSetLevelCall, WeaponSetLevelCall, RuntimeClass::nameToClassID(u"WeaponLightningSetLevelCall"))
