/*
 * Registers the missile launcher's launch record as its own game class, under its own name.
 */
#include "weapons/MissileLauncherLaunchCall.h"

KIV_REGISTER_GAME_CLASS(MissileLauncherLaunchCall, PlayerSpecialLaunchCall,
                        RuntimeClass::nameToClassID(u"MissileLauncherLaunchCall"))
