#pragma once
// The engine's modes. They are ordered levels: a change of mode always passes
// through the levels in between, one step at a time, and every part and live
// object hears of each step.

// The graphics device is lost: nothing is ticked or drawn.
inline constexpr int MODE_FROZEN = 1;
// The device works but the window has no focus.
inline constexpr int MODE_PAUSED = 2;
// Running.
inline constexpr int MODE_OK = 3;
