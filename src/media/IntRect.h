#pragma once
// A rectangle of whole pixels. The field order (bottom before right) is part
// of the type: sprite tables, image copies and glyph caches all pass it so.

#include <cstdint>

struct IntRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t bottom = 0;
    int32_t right = 0;

    int32_t width() const { return right - left; }
    int32_t height() const { return bottom - top; }
};
