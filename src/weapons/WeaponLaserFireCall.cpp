/*
 * Registers WeaponLaserFireCall as a subclass of WeaponFireCall.
 */
#include "weapons/WeaponLaserFireCall.h"

KIV_REGISTER_GAME_CLASS(WeaponLaserFireCall, WeaponFireCall, RuntimeClass::nameToClassID(u"WeaponLaserFireCall"))
