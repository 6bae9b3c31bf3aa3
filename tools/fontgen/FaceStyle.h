#pragma once
// How each face of the game's bitmap fonts is drawn: the page files' name,
// the typeface weights and pixel size, the outline, and where the capital line
// lies below the top of the glyph cells. The game composes accented letters
// by hanging the accent one row above that line (and above the lower-case
// line for small letters), so the cells must start that far above the
// capitals.

#include <array>
#include <cstdint>
#include <string_view>

struct FaceStyle {
    enum class Weight { Regular, Bold };

    // The page files are "<fileName>-<n>.tga" and "extra-<fileName>-<n>.tga".
    std::string_view fileName;
    Weight weight;
    // The weight in the CJK code pages (Japanese, Korean). At the tiny size
    // the regular strokes of kana, hangul and kanji fade to grey specks; the
    // bold ones stay legible.
    Weight cjkWeight;
    // The em in pixels.
    int32_t pixelSize;
    // Black border around white glyphs, in pixels; 0 for none.
    int32_t outlinePixels;
    // Rows from the cell's top to the capitals' top; -1 for a face without
    // composite letters, whose cells start at its tallest glyph.
    int32_t uppercaseLine;
    // The tiny face is one page, with no extra pages.
    bool bSinglePage;
};

// The five faces the game loads, in the order it creates them.
extern const std::array<FaceStyle, 5> kFaceStyles;
