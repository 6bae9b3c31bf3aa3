/*
 * Registers WeaponDefaultFireCall as a subclass of WeaponFireCall.
 */
#include "weapons/WeaponDefaultFireCall.h"

KIV_REGISTER_GAME_CLASS(WeaponDefaultFireCall, WeaponFireCall, RuntimeClass::nameToClassID(u"WeaponDefaultFireCall"))
