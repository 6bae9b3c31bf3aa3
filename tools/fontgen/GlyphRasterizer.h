#pragma once
// Draws the glyphs of one face with FreeType: the typefaces' own glyphs,
// hinted at the face's pixel size, each unit from the first typeface that has
// it; the icons at their code points; and at U+007F the dotless i that the
// game puts accents on. The outline face takes a black border from FreeType's
// stroker around its white glyphs. A unit that no typeface has fails, unless
// it is one that has nothing to show (a control code, a direction mark, a
// private-use unit): a text must never lose a character unnoticed.
//
// Every glyph's box starts at the face's cell top. A letter whose accent
// would rise above it is pressed down into the cell: the blank rows between
// accent and letter go first, and only what still does not fit is cut. Any
// other glyph keeps its whole ink: the cell rises to take it.

#include "FaceStyle.h"
#include "GlyphImage.h"
#include "OutlineShape.h"
#include "Typeface.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <string>
#include <vector>

class GlyphRasterizer {
public:
    // Opens the typefaces, in order of preference, at the style's size; a
    // file FreeType cannot read, or a collection without the family, throws.
    GlyphRasterizer(const std::vector<Typeface>& typefaces, const FaceStyle& faceStyle);
    ~GlyphRasterizer();
    GlyphRasterizer(const GlyphRasterizer&) = delete;
    GlyphRasterizer& operator=(const GlyphRasterizer&) = delete;

    // Sets the cell top: the style's rows above the capitals, raised to the
    // top of the tallest of these units' glyphs that must stay whole (in the
    // CJK code pages, kana with voicing marks rise a row above that line);
    // for a face without the line, the top of the tallest of all.
    void fitCellTo(const std::vector<char16_t>& units);
    GlyphImage render(char16_t unit);
    // Whether the unit's glyph may lose rows to fit its cell: the letters of
    // the alphabets, whose accents may rise above it. Punctuation, symbols and
    // the CJK scripts keep their whole glyph.
    static bool isTrimmable(char16_t unit) { return unit < 0x2000; }
    // A blank glyph of the width of a space.
    GlyphImage renderBlank();

    // Pixels from the baseline up to the cell's top.
    int32_t cellTop = 0;

private:
    struct Shape {
        OutlineShape fill;
        // The ink: the fill, grown by the outline where the face has one.
        OutlineShape ink;
        int32_t advance = 0;
    };

    Shape shapeOf(char16_t unit);
    OutlineShape typefaceOutline(char16_t unit, int32_t& advance, bool bHinted);
    void openFace(const Typeface& typeface);
    void release();
    OutlineShape::PixelBox boxOf(char16_t unit, const Shape& shape) const;
    GlyphImage paint(const Shape& shape, const OutlineShape::PixelBox& box);
    void pressIntoCell(GlyphImage& image, int32_t overflow) const;
    int32_t capitalTop();

    FaceStyle style;
    FT_Library library = nullptr;
    std::vector<FT_Face> faces;
    OutlineShape questionMark;
};
