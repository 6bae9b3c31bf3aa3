#pragma once
// The slowly drifting stars behind every menu screen. The game-wide object
// owns the one instance; it never stands on the screen stack: the menus name
// it as the screen ticked and drawn before their own contents, so the stars
// move only while such a menu is the active screen.

#include "media/ContextBlender.h"

class ContextTitleBackdrop : public ContextBlender {
public:
    // Needs the sprite "starfield:0".
    ContextTitleBackdrop();

    // The camera rises this many design pixels a second: the stars drift down.
    static constexpr float kRiseSpeed = 16.0f;

    void tickContents(double time, double dt) override;
};
