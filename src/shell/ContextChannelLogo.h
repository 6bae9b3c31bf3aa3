#pragma once
// The maker's logo on black for three and a half seconds, with the channel's
// own logo beside it when one was found on disk. A fire key or a click skips it.

#include "media/Context.h"

class ContextChannelLogo : public Context {
public:
    static constexpr double kShownFor = 3.5;

    ContextChannelLogo();
};
