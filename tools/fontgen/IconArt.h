#pragma once
// The icons the game's texts and menus carry at control code points, drawn
// as shapes for every face:
//   U+0001 check mark (check boxes, radio buttons, the current profile)
//   U+0002 cancel / quit            U+0009 back        U+000A next
//   U+0003 .. U+0006 arrows left, right, up, down (the arrow keys' labels)
//   U+0007, U+0008 pointers left and right (option selectors)
//   U+000B collapsed panel (points down), U+000C its counterpart (points up)
//   U+000D help

#include "OutlineShape.h"

#include <cstdint>
#include <optional>

class IconArt {
public:
    struct Icon {
        OutlineShape shape;
        int32_t advance = 0;
    };

    static bool isIcon(char16_t unit) { return unit >= 0x01 && unit <= 0x0D; }

    // The icon standing on the baseline, as tall as the capitals (capHeight
    // pixels), with the pen at x = 0. questionMark is the face's "?" in the
    // same units, for the help icon.
    static std::optional<Icon> draw(char16_t unit, int32_t capHeight, const OutlineShape& questionMark);
};
