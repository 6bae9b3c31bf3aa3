/*
 * Registers WeaponForkFireCall as a subclass of WeaponFireCall.
 */
#include "weapons/WeaponForkFireCall.h"

KIV_REGISTER_GAME_CLASS(WeaponForkFireCall, WeaponFireCall, RuntimeClass::nameToClassID(u"WeaponForkFireCall"))
