/*
 * Registers WeaponGatlingFireCall as a subclass of WeaponFireCall.
 */
#include "weapons/WeaponGatlingFireCall.h"

KIV_REGISTER_GAME_CLASS(WeaponGatlingFireCall, WeaponFireCall, RuntimeClass::nameToClassID(u"WeaponGatlingFireCall"))
