#pragma once
// A font of the system, drawn the way the game's system-font text expects:
// a face asked for by the name the game was made with ("Arial", "Impact"),
// resolved by fontconfig to an installed face of similar metrics (Liberation
// Sans stands in for Arial), and text drawn by FreeType as 8-bit coverage.
//
// Sizes follow the old desktop convention: the height asked for is the cell
// height (ascent plus descent), the pixel size of the em is whole, a text
// line's cell has its top at the y it is drawn at, and the advance of every
// glyph is a whole pixel, so that a line's width is the sum of its advances.
//
// Font files are outside the game's control: whatever sizes a file claims,
// drawing never writes outside the caller's buffer and widths never overflow.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct FT_FaceRec_;

class SystemFont {
public:
    // A glyph's widths in whole pixels: the space before its ink (negative
    // when the ink starts left of the pen), the ink, and the space after it
    // (negative when the ink reaches past the advance). a + b + c = advance.
    struct CharWidths {
        int32_t a = 0;
        int32_t b = 0;
        int32_t c = 0;
    };
    // A line's size in pixels.
    struct Extent {
        int32_t width = 0;
        int32_t height = 0;
    };

    // The face fontconfig finds for the name (UTF-8), sized to a cell of
    // cellHeight pixels; null when no face can be found or opened, or the
    // height is not positive.
    static std::unique_ptr<SystemFont> open(std::string_view faceName, int32_t cellHeight);
    // Starts fontconfig on a thread of its own (it reads its configuration and
    // font lists, milliseconds in a fresh process), so that a program that
    // calls this early finds it ready at its first font; the first use waits
    // for it.
    static void startFontconfig();
    ~SystemFont();

    SystemFont(const SystemFont&) = delete;
    SystemFont& operator=(const SystemFont&) = delete;

    // The sum of the advances, as wide as an int32 can say; the cell height.
    Extent textExtent(std::u16string_view text);
    CharWidths charWidths(char16_t unit);
    // Draws the text with its first pen position at x and its cell's top at y
    // into coverage (width x height bytes, rows top first), keeping the larger
    // value where glyphs overlap. Ink outside the buffer is cut off.
    void drawText(std::u16string_view text, int32_t x, int32_t y, uint8_t* coverage, int32_t width, int32_t height);

    int32_t cellHeight() const { return cell; }
    // Pixels from the cell's top to the baseline.
    int32_t ascent() const { return baseline; }
    // The pixel size of the em.
    int32_t emPixels() const { return em; }
    // What fontconfig chose, for the log.
    const std::string& familyName() const { return family; }
    const std::string& filePath() const { return path; }

private:
    struct Face;
    struct Glyph;

    SystemFont();
    const Glyph& glyphOf(char16_t unit);
    // An installed face, sized like this one, that has the unit this one
    // lacks; null when there is none.
    FT_FaceRec_* lenderOf(char16_t unit);

    std::unique_ptr<Face> face;
    int32_t cell = 0;
    int32_t baseline = 0;
    int32_t em = 0;
    std::string family;
    std::string path;
};
