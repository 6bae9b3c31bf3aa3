#pragma once
// Scan codes of keys that several tests press, as the game's key bindings
// store them.

inline constexpr int kSpace = 57;
inline constexpr int kKeyA = 30;
inline constexpr int kUpArrow = 200;
