#include "platform/SystemFont.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <climits>
#include <cmath>
#include <future>
#include <unordered_map>
#include <vector>

namespace {

// Faces the game names that fontconfig has no metric-compatible alias for:
// the family to ask for in their place, and whether to ask for the bold cut.
// Impact is a heavy sans; the bold DejaVu Sans is the nearest in every
// Debian system.
struct FaceStandIn {
    std::string_view windowsName;
    const char* family;
    bool bBold;
};
constexpr FaceStandIn kFaceStandIns[] = {
    {"Impact", "DejaVu Sans", true},
};

// A file may claim any advance; no glyph of a sane face is wider than a few ems.
constexpr int32_t kWidestAdvanceInEms = 8;

const FaceStandIn* standInFor(std::string_view faceName)
{
    for (const FaceStandIn& standIn : kFaceStandIns)
        if (standIn.windowsName == faceName)
            return &standIn;
    return nullptr;
}

// Fontconfig's start under way on its own thread; empty when nothing started it.
std::future<void>& fontconfigStart()
{
    static std::future<void> start;
    return start;
}

// Whether fontconfig is ready, once a start under way has ended.
bool fontconfigReady()
{
    if (std::future<void>& start = fontconfigStart(); start.valid())
        start.wait();
    return FcInit();
}

// Where an installed face lies: its file, its index in the file, its family.
struct FaceLocation {
    std::string file;
    int index = 0;
    std::string family;
};

// The installed face fontconfig finds best for the pattern (which it takes
// and frees), or null.
FcPattern* bestMatchFor(FcPattern* pattern)
{
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    return match;
}

// The file and face index fontconfig picks for the name: the named family
// when it is installed, else its stand-in, else fontconfig's own choice.
bool locateFace(std::string_view faceName, FaceLocation& location)
{
    if (!fontconfigReady())
        return false;
    FcPattern* pattern = FcPatternCreate();
    if (!pattern)
        return false;
    // Added as a value, never parsed as a pattern: a name is only a name.
    const std::string family(faceName);
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    if (const FaceStandIn* standIn = standInFor(faceName)) {
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(standIn->family));
        if (standIn->bBold)
            FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_BOLD);
    }
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcPattern* match = bestMatchFor(pattern);
    if (!match)
        return false;
    FcChar8* file = nullptr;
    FcChar8* matchedFamily = nullptr;
    const bool bFound = FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file;
    if (bFound) {
        location.file = reinterpret_cast<const char*>(file);
        if (FcPatternGetInteger(match, FC_INDEX, 0, &location.index) != FcResultMatch)
            location.index = 0;
        if (FcPatternGetString(match, FC_FAMILY, 0, &matchedFamily) == FcResultMatch && matchedFamily)
            location.family = reinterpret_cast<const char*>(matchedFamily);
    }
    FcPatternDestroy(match);
    return bFound;
}

// The file and face index of an installed scalable face that has the unit;
// false when fontconfig knows none.
bool locateFaceWith(char16_t unit, FaceLocation& location)
{
    if (!fontconfigReady())
        return false;
    FcCharSet* letters = FcCharSetCreate();
    FcCharSetAddChar(letters, FcChar32(unit));
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddCharSet(pattern, FC_CHARSET, letters);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcCharSetDestroy(letters);
    FcPattern* match = bestMatchFor(pattern);
    if (!match)
        return false;
    FcChar8* file = nullptr;
    FcCharSet* matchedLetters = nullptr;
    const bool bFound = FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file &&
                        FcPatternGetCharSet(match, FC_CHARSET, 0, &matchedLetters) == FcResultMatch &&
                        FcCharSetHasChar(matchedLetters, FcChar32(unit));
    if (bFound) {
        location.file = reinterpret_cast<const char*>(file);
        if (FcPatternGetInteger(match, FC_INDEX, 0, &location.index) != FcResultMatch)
            location.index = 0;
    }
    FcPatternDestroy(match);
    return bFound;
}

int32_t roundedRatio(int64_t numerator, int64_t denominator)
{
    return int32_t((2 * numerator + denominator) / (2 * denominator));
}

// One byte of coverage from a FreeType bitmap's pixel, whatever its mode.
uint8_t coverageAt(const FT_Bitmap& bitmap, const unsigned char* row, unsigned int column)
{
    switch (bitmap.pixel_mode) {
    case FT_PIXEL_MODE_GRAY:
        if (bitmap.num_grays <= 1)
            return 0;
        return uint8_t(std::min<unsigned>(255, unsigned(row[column]) * 255u / unsigned(bitmap.num_grays - 1)));
    case FT_PIXEL_MODE_MONO:
        return (row[column >> 3] & (0x80 >> (column & 7))) ? 255 : 0;
    case FT_PIXEL_MODE_BGRA:
        return row[column * 4 + 3];
    default:
        return 0;
    }
}

}  // namespace

struct SystemFont::Glyph {
    int32_t advance = 0;
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = 0;
    int32_t rows = 0;
    std::vector<uint8_t> coverage;
};

struct SystemFont::Face {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    std::unordered_map<char16_t, Glyph> glyphs;
    // Installed faces that lend the letters this one lacks, by file and
    // index, opened once at the em of this one; null where one cannot be used.
    std::unordered_map<std::string, FT_Face> lenders;

    ~Face()
    {
        for (auto& lender : lenders)
            if (lender.second)
                FT_Done_Face(lender.second);
        if (face)
            FT_Done_Face(face);
        if (library)
            FT_Done_FreeType(library);
    }
};

SystemFont::SystemFont() : face(std::make_unique<Face>()) {}

SystemFont::~SystemFont() = default;

void SystemFont::startFontconfig()
{
    std::future<void>& start = fontconfigStart();
    if (!start.valid())
        start = std::async(std::launch::async, [] { FcInit(); });
}

std::unique_ptr<SystemFont> SystemFont::open(std::string_view faceName, int32_t cellHeight)
{
    if (cellHeight <= 0)
        return nullptr;
    FaceLocation location;
    if (!locateFace(faceName, location))
        return nullptr;
    std::unique_ptr<SystemFont> font(new SystemFont);
    Face& opened = *font->face;
    if (FT_Init_FreeType(&opened.library) != 0)
        return nullptr;
    if (FT_New_Face(opened.library, location.file.c_str(), location.index, &opened.face) != 0)
        return nullptr;
    FT_Select_Charmap(opened.face, FT_ENCODING_UNICODE);
    font->cell = cellHeight;
    font->family = location.family;
    font->path = location.file;

    FT_Face ft = opened.face;
    if (FT_IS_SCALABLE(ft)) {
        // The cell is the face's Windows ascent plus descent where the file
        // has them (what the game's fonts were sized by), else its own.
        int64_t ascentUnits = ft->ascender;
        int64_t cellUnits = int64_t(ft->ascender) - ft->descender;
        if (const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(ft, FT_SFNT_OS2))) {
            if (os2->usWinAscent + os2->usWinDescent > 0) {
                ascentUnits = os2->usWinAscent;
                cellUnits = int64_t(os2->usWinAscent) + os2->usWinDescent;
            }
        }
        if (cellUnits <= 0 || ascentUnits < 0) {
            ascentUnits = ft->units_per_EM;
            cellUnits = ft->units_per_EM;
        }
        const int64_t units = std::max<int64_t>(1, cellUnits);
        font->em = std::clamp(roundedRatio(int64_t(cellHeight) * ft->units_per_EM, units), 1, 4 * cellHeight);
        if (FT_Set_Pixel_Sizes(ft, 0, FT_UInt(font->em)) != 0)
            return nullptr;
        font->baseline = std::clamp(roundedRatio(ascentUnits * cellHeight, units), 0, cellHeight);
    } else {
        if (ft->num_fixed_sizes <= 0)
            return nullptr;
        int nearest = 0;
        for (int i = 1; i < ft->num_fixed_sizes; ++i)
            if (std::abs(ft->available_sizes[i].height - cellHeight) <
                std::abs(ft->available_sizes[nearest].height - cellHeight))
                nearest = i;
        if (FT_Select_Size(ft, nearest) != 0)
            return nullptr;
        font->em = std::max(1, int32_t(ft->size->metrics.y_ppem));
        font->baseline = std::clamp(int32_t(ft->size->metrics.ascender >> 6), 0, cellHeight);
    }
    return font;
}

const SystemFont::Glyph& SystemFont::glyphOf(char16_t unit)
{
    auto found = face->glyphs.find(unit);
    if (found != face->glyphs.end())
        return found->second;
    Glyph& glyph = face->glyphs[unit];
    FT_Face ft = face->face;
    FT_UInt index = FT_Get_Char_Index(ft, unit);
    // A letter the face lacks comes from an installed face that has it, as
    // the desktop links fonts for a name in another script; units no face
    // has draw this face's missing-glyph box.
    if (index == 0) {
        if (FT_Face lender = lenderOf(unit)) {
            ft = lender;
            index = FT_Get_Char_Index(ft, unit);
        }
    }
    if (FT_Load_Glyph(ft, index, FT_LOAD_RENDER) != 0)
        return glyph;
    const FT_GlyphSlot slot = ft->glyph;
    glyph.advance = std::clamp(int32_t((slot->advance.x + 32) >> 6), 0, kWidestAdvanceInEms * em);
    const FT_Bitmap& bitmap = slot->bitmap;
    if (bitmap.width == 0 || bitmap.rows == 0 || !bitmap.buffer)
        return glyph;
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.width = int32_t(bitmap.width);
    glyph.rows = int32_t(bitmap.rows);
    glyph.coverage.resize(size_t(glyph.width) * size_t(glyph.rows));
    // A negative pitch stores the rows bottom first: the top row is the last in memory.
    const unsigned char* topRow = bitmap.buffer;
    if (bitmap.pitch < 0)
        topRow -= int64_t(bitmap.pitch) * (bitmap.rows - 1);
    for (unsigned int r = 0; r < bitmap.rows; ++r) {
        const unsigned char* row = topRow + int64_t(r) * bitmap.pitch;
        for (unsigned int c = 0; c < bitmap.width; ++c)
            glyph.coverage[size_t(r) * bitmap.width + c] = coverageAt(bitmap, row, c);
    }
    return glyph;
}

FT_Face SystemFont::lenderOf(char16_t unit)
{
    FaceLocation location;
    if (!locateFaceWith(unit, location))
        return nullptr;
    const std::string key = location.file + "#" + std::to_string(location.index);
    auto found = face->lenders.find(key);
    if (found != face->lenders.end())
        return found->second;
    FT_Face& lender = face->lenders[key];
    if (FT_New_Face(face->library, location.file.c_str(), location.index, &lender) != 0) {
        lender = nullptr;
        return nullptr;
    }
    FT_Select_Charmap(lender, FT_ENCODING_UNICODE);
    if (!FT_IS_SCALABLE(lender) || FT_Set_Pixel_Sizes(lender, 0, FT_UInt(em)) != 0 ||
        FT_Get_Char_Index(lender, unit) == 0) {
        FT_Done_Face(lender);
        lender = nullptr;
    }
    return lender;
}

SystemFont::Extent SystemFont::textExtent(std::u16string_view text)
{
    int64_t width = 0;
    for (char16_t unit : text)
        width = std::min<int64_t>(INT32_MAX, width + glyphOf(unit).advance);
    return Extent{int32_t(width), cell};
}

SystemFont::CharWidths SystemFont::charWidths(char16_t unit)
{
    const Glyph& glyph = glyphOf(unit);
    if (glyph.width == 0)
        return CharWidths{0, 0, glyph.advance};
    return CharWidths{glyph.left, glyph.width, glyph.advance - glyph.left - glyph.width};
}

void SystemFont::drawText(std::u16string_view text, int32_t x, int32_t y, uint8_t* coverage, int32_t width,
                          int32_t height)
{
    int64_t pen = x;
    const int64_t baselineY = int64_t(y) + baseline;
    for (char16_t unit : text) {
        if (pen >= width)
            return;
        const Glyph& glyph = glyphOf(unit);
        const int64_t left = pen + glyph.left;
        const int64_t top = baselineY - glyph.top;
        for (int32_t r = 0; r < glyph.rows; ++r) {
            const int64_t destY = top + r;
            if (destY < 0 || destY >= height)
                continue;
            uint8_t* destRow = coverage + size_t(destY) * size_t(width);
            const uint8_t* sourceRow = glyph.coverage.data() + size_t(r) * size_t(glyph.width);
            for (int32_t c = 0; c < glyph.width; ++c) {
                const int64_t destX = left + c;
                if (destX >= 0 && destX < width)
                    destRow[destX] = std::max(destRow[destX], sourceRow[c]);
            }
        }
        pen += glyph.advance;
    }
}
