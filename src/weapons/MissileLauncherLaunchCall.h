#pragma once
// The missile launcher's launch, as PlayerSpecial::rpcLaunch (which the game sends); registered for the launcher's
// own override. Runs on every machine; a client never sends it.

#include "world/PlayerSpecialLaunchCall.h"

class MissileLauncherLaunchCall : public PlayerSpecialLaunchCall {
public:
    KIV_DECLARE_CLASS()
};
