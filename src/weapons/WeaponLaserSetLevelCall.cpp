/*
 * Registers WeaponLaserSetLevelCall as a subclass of WeaponSetLevelCall.
 */
#include "weapons/WeaponLaserSetLevelCall.h"

KIV_REGISTER_GAME_CLASS(WeaponLaserSetLevelCall, WeaponSetLevelCall, RuntimeClass::nameToClassID(u"WeaponLaserSetLevelCall"))
