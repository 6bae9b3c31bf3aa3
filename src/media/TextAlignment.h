#pragma once
// The flags with which fonts measure and draw a text, and where they put the
// text's origin. Offsets are raw pixels before the font's scale; y grows
// upward, so a positive y raises the text. Without vertical flags the text's
// top edge is at the origin, without horizontal ones its left edge.

#include "media/IntPoint.h"

#include <cstdint>

class TextAlignment {
public:
    // Flags 1 and 2 say "left" to the menus; fonts ignore them.
    static constexpr int32_t LEFT_NEAR = 0x1;
    static constexpr int32_t LEFT_FAR = 0x2;
    static constexpr int32_t CENTER = 0x4;                // x -= width / 2
    static constexpr int32_t RIGHT = 0x8;                 // x = -width
    static constexpr int32_t VCENTER = 0x10;              // y += height / 2
    static constexpr int32_t BOTTOM = 0x20;               // y += height
    static constexpr int32_t CAPITALS_VCENTER = 0x40;     // y += (uppercase line + baseline) / 2
    static constexpr int32_t BASELINE = 0x80;             // y += baseline
    static constexpr int32_t NO_CACHE = 0x100;            // bitmap fonts: never through the glyph cache
    static constexpr int32_t SYSTEM_FONT = 0x200;         // bitmap fonts: use the fallback system font

    // The line metrics the vertical flags read, in raw pixels.
    struct Metrics {
        int32_t height = 0;
        int32_t baseline = 0;
        int32_t uppercaseLine = 0;
    };

    // Where a text of this raw width starts relative to the origin. CENTER and
    // RIGHT together give -width - width / 2; each vertical flag adds its lift.
    static IntPoint offset(int32_t flags, int32_t width, const Metrics& metrics);
};
