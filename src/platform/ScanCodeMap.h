#pragma once
// The one table from the system's key codes (SDL scancodes, which are the USB
// keyboard usages) to the game's scan codes, the keyboard's set-1 make codes
// with 0x80 added for the extended keys. Key bindings, key names and the key
// state table all speak the game's codes; only this table knows the other.

#include <cstdint>
#include <span>

class ScanCodeMap {
public:
    struct Pair {
        int systemKey;
        uint8_t scanCode;
    };

    // Every pair, in the order of the game's codes; a few game keys are
    // reached from two system keys.
    static std::span<const Pair> pairs();
    // The game's code of a system key; 0 for a key the game has no code for.
    static uint8_t toScanCode(int systemKey);
};
