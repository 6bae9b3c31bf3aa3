#pragma once
// One glyph as it goes onto a font page: a box whose top row is the face's
// cell top, as wide as the glyph moves the pen and as deep as its ink reaches.
// Pixels are 0xAARRGGBB, rows from the top.

#include <cstdint>
#include <vector>

struct GlyphImage {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> pixels;
};
