#pragma once
// The centres of the three on-screen touch buttons, in play-field
// coordinates: one set for the whole process. The in-game display places
// them whenever one is built (beside its panels, on the other side), and
// every player's tick hit-tests new fingers against them. Until a display
// has placed them there are no buttons.

#include "media/Vec3.h"

#include <cstdint>

class TouchButtons {
public:
    enum Button : int32_t { PAUSE = 0, MISSILE, FIRE, COUNT };

    static void place(const Vec3& pause, const Vec3& missile, const Vec3& fire);
    // No buttons any more.
    static void clear();
    // Whether a point lies within reach of the button's centre; never before
    // the buttons were placed.
    static bool reaches(Button button, float x, float y);

    // A touch this close to a button's centre is on the button.
    static constexpr float kReach = 55.0f;

    static inline Vec3 positions[COUNT];
    static inline bool bPlaced = false;
};
