#pragma once
// The ship's missile special: a launch (the missile button, on every machine)
// fires a super missile toward the centre of the screen, or lays a super mine
// in a local game whose profile has the mine option on.

#include "world/PlayerSpecial.h"

class MissileLauncher : public PlayerSpecial {
public:
    KIV_DECLARE_CLASS()

    // The profile option that swaps missiles for mines.
    static constexpr int kMineOption = 5;

    void launch(float x, float y, float z) override;
};
