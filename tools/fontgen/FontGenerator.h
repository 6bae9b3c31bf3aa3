#pragma once
// Makes the game's bitmap fonts for one code page: the pages of the five
// faces, and for the code pages that need one (Japanese, Korean) the
// code-point table file. Everything goes under
// "<output>/gfx/font/<code page>/", the folder the game's loader reads:
//   <face>-<n>.tga          the glyphs of code indices 0 to 255
//   extra-<face>-<n>.tga    code indices from 256 on
//   <code page>.codepointLUT.bin
// Each page comes with its sprite table and the table's preload record. The
// tiny face has no extra pages: its one page holds as many code indices as
// it has room for.

#include "FaceStyle.h"
#include "GlyphSet.h"
#include "Typeface.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class FontGenerator {
public:
    // The typefaces of each weight, in order of preference.
    struct Typefaces {
        std::vector<Typeface> regular;
        std::vector<Typeface> bold;
    };

    // The code unit of each code index, and how many code indices the tiny
    // face must hold at least.
    struct Table {
        std::vector<char16_t> units;
        size_t tinyFaceIndices = 0;
    };

    // Debian's typefaces for a code page: DejaVu Sans for the Windows code
    // pages; Noto Sans CJK in its Japanese or Korean form for Japanese and
    // Korean, with DejaVu Sans for the few units it lacks (the dotless i).
    static Typefaces debianTypefaces(std::string_view codePageName);

    // The table of a code page whose table is a file: ASCII at code indices
    // 0 to 127, then every other unit of the glyph set once: those below 256
    // first (the game measures a font's height on them), then the tiny face's,
    // then the rest, each group in ascending order.
    static Table tableForGlyphSet(const GlyphSet& glyphSet);

    explicit FontGenerator(Typefaces typefaces);

    // Writes the fonts of the code page. Anything that cannot be drawn or
    // written throws.
    void generate(const std::string& outputFolder, const std::string& codePageName, const Table& table) const;

private:
    void generateFace(const std::string& folder, const FaceStyle& style, FaceStyle::Weight weight,
                      const Table& table) const;

    Typefaces faces;
};
