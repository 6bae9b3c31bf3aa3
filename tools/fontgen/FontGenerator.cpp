/*
 * Builds every face's pages for one code page from a table of code units. Each face gets a
 * rasterizer for its weight, which first fits its cell top to the units and then renders every
 * code index. The cell height is then taken from the units up to 0xFF, and taller letters are cut
 * to it. The glyphs go to page writers in code-index order, split at index 256 into main and extra
 * pages, or all onto one page for the single-page face. For code pages that use a table file, the
 * units are encoded into that file once every face is written.
 */
#include "FontGenerator.h"

#include "FaceStyle.h"
#include "FontPageWriter.h"
#include "GlyphRasterizer.h"
#include "media/CodePointTable.h"
#include "text/CodeUnitHex.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <set>
#include <stdexcept>

namespace {

constexpr size_t kAsciiUnits = 128;
constexpr size_t kEightBitIndices = 256;
// The code index whose glyph the game passes over: the space has none.
constexpr size_t kSpaceIndex = 32;
constexpr char16_t kLastEightBitUnit = 0xFF;

const Typeface kDejaVuSans{"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", ""};
const Typeface kDejaVuSansBold{"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", ""};
constexpr const char* kNotoSansCjk = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
constexpr const char* kNotoSansCjkBold = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";

// Glyph k is the image of code index k, so the result lines up one-to-one with units; index 32
// gets the blank space glyph whatever unit the table holds there.
std::vector<GlyphImage> renderAll(GlyphRasterizer& rasterizer, const std::vector<char16_t>& units)
{
    std::vector<GlyphImage> glyphs;
    for (size_t index = 0; index < units.size(); ++index)
        glyphs.push_back(index == kSpaceIndex ? rasterizer.renderBlank() : rasterizer.render(units[index]));
    return glyphs;
}

// The game measures a font's height on the glyphs of code units 0 to 255 and
// makes its glyph-cache lines that tall: no glyph may be taller.
int32_t cellHeight(const std::vector<GlyphImage>& glyphs, const std::vector<char16_t>& units)
{
    int32_t height = 0;
    // Units decide here, not indices. A table from tableForGlyphSet puts the units up to 0xFF
    // first, but indices below 256 may also hold higher units, and those do not raise the height.
    for (size_t k = 0; k < glyphs.size(); ++k) {
        if (units[k] <= kLastEightBitUnit)
            height = std::max(height, glyphs[k].height);
    }
    return height;
}

// Letters lose the rows below the cell; any other glyph must fit whole.
void cutToHeight(std::vector<GlyphImage>& glyphs, const std::vector<char16_t>& units, int32_t height,
                 const FaceStyle& style)
{
    for (size_t k = 0; k < glyphs.size(); ++k) {
        GlyphImage& glyph = glyphs[k];
        if (glyph.height <= height)
            continue;
        if (!GlyphRasterizer::isTrimmable(units[k]))
            throw std::runtime_error("the glyph of U+" + codeUnitHex(units[k]) + " reaches below the cell of " +
                                     std::string(style.fileName));
        // Rows are stored from the top, so shrinking the vector to width times height drops
        // exactly the bottom rows; a 7-wide, 15-tall letter cut to 13 keeps 91 pixels.
        glyph.height = height;
        glyph.pixels.resize(size_t(glyph.width) * size_t(height));
    }
}

// An empty range writes nothing, so a table of 256 or fewer indices produces no extra pages.
void writePages(std::vector<GlyphImage>::const_iterator begin, std::vector<GlyphImage>::const_iterator end,
                int32_t rowHeight, const std::string& folder, const std::string& baseName)
{
    if (begin == end)
        return;
    FontPageWriter writer(rowHeight);
    for (auto glyph = begin; glyph != end; ++glyph)
        writer.add(*glyph);
    writer.write(folder, baseName);
}

// The one page of the tiny face: the glyphs in order, as many as it has room
// for, which must be at least the required ones.
void writeSinglePage(const std::vector<GlyphImage>& glyphs, size_t required, int32_t rowHeight,
                     const std::string& folder, const std::string& baseName)
{
    FontPageWriter writer(rowHeight);
    size_t placed = 0;
    // pageCountWith is asked before each add, so glyphs are placed only while they still land on
    // the first page. The first glyph that would open a second page ends the loop, and every later
    // glyph is dropped, even a narrower one.
    while (placed < glyphs.size() && writer.pageCountWith(glyphs[placed].width) <= 1)
        writer.add(glyphs[placed++]);
    // Taking the smaller of required and the glyph count lets a table with fewer glyphs than
    // required pass once all of them are placed.
    if (placed < std::min(required, glyphs.size()))
        throw std::runtime_error(baseName + " holds " + std::to_string(placed) + " glyphs on its one page, needs " +
                                 std::to_string(required));
    writer.write(folder, baseName);
}

}  // namespace

// Any other name gets the Latin regular and bold typefaces alone. Japanese and Korean put the CJK
// collection first, picked out by family name, with the Latin typeface behind it for units the
// collection lacks.
FontGenerator::Typefaces FontGenerator::debianTypefaces(std::string_view codePageName)
{
    std::string family;
    if (codePageName == "Japanese")
        family = "Noto Sans CJK JP";
    else if (codePageName == "Korean")
        family = "Noto Sans CJK KR";
    else
        return {{kDejaVuSans}, {kDejaVuSansBold}};
    return {{{kNotoSansCjk, family}, kDejaVuSans}, {{kNotoSansCjkBold, family}, kDejaVuSansBold}};
}

FontGenerator::Table FontGenerator::tableForGlyphSet(const GlyphSet& glyphSet)
{
    Table table;
    // Indices 0 to 127 are always the ASCII units themselves, whether or not the glyph set lists
    // them; set units below 128 are skipped, so none appears twice.
    for (size_t i = 0; i < kAsciiUnits; ++i)
        table.units.push_back(char16_t(i));
    std::set<char16_t> eightBit;
    std::set<char16_t> tiny;
    std::set<char16_t> rest;
    for (char16_t unit : glyphSet.units) {
        if (unit >= kAsciiUnits)
            (unit <= kLastEightBitUnit ? eightBit : rest).insert(unit);
    }
    // Only units above 0xFF that are also in the main set move to the tiny group. Tiny-face units
    // missing from the set are ignored, so the table never gains a unit the set lacks.
    for (char16_t unit : glyphSet.tinyFaceUnits) {
        if (unit > kLastEightBitUnit && rest.erase(unit))
            tiny.insert(unit);
    }
    for (const std::set<char16_t>* group : {&eightBit, &tiny, &rest})
        table.units.insert(table.units.end(), group->begin(), group->end());
    // With 40 units from 128 to 255 and 300 tiny units this gives 128 + 40 + 300 = 468 leading
    // indices that the single page must hold.
    table.tinyFaceIndices = kAsciiUnits + eightBit.size() + tiny.size();
    return table;
}

FontGenerator::FontGenerator(Typefaces typefaces) : faces(std::move(typefaces)) {}

void FontGenerator::generate(const std::string& outputFolder, const std::string& codePageName,
                             const Table& table) const
{
    // The check runs before any folder or file is made, so an oversized table leaves nothing on
    // disk.
    if (table.units.size() > CodePointTable::kMostEntries)
        throw std::runtime_error("more code indices than a font can have");
    const std::string folder = outputFolder + "/gfx/font/" + codePageName;
    std::filesystem::create_directories(folder);
    // The name is widened one char per code unit. The same flag picks the CJK weight for every
    // face and decides whether the table file is written.
    const bool bTableFile = CodePointTable::usesTableFile(std::u16string(codePageName.begin(), codePageName.end()));
    for (const FaceStyle& style : kFaceStyles)
        generateFace(folder, style, bTableFile ? style.cjkWeight : style.weight, table);

    if (bTableFile) {
        const std::vector<uint8_t> bytes = CodePointTable{table.units}.encode();
        const std::string path = folder + "/" + codePageName + ".codepointLUT.bin";
        // Truncation replaces any existing table file. Checking the stream after the write catches
        // both a failed open and a short write.
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!file)
            throw std::runtime_error("cannot write " + path);
    }
}

void FontGenerator::generateFace(const std::string& folder, const FaceStyle& style, FaceStyle::Weight weight,
                                 const Table& table) const
{
    // A fresh rasterizer serves each face, because the cell top it fits depends on that face's
    // size and outline.
    GlyphRasterizer rasterizer(weight == FaceStyle::Weight::Bold ? faces.bold : faces.regular, style);
    const std::vector<char16_t>& units = table.units;
    // This must come before rendering: it can raise the cell top, which render uses to place every
    // glyph.
    rasterizer.fitCellTo(units);

    std::vector<GlyphImage> glyphs = renderAll(rasterizer, units);
    const int32_t rowHeight = cellHeight(glyphs, units);
    cutToHeight(glyphs, units, rowHeight, style);
    const std::string fileName(style.fileName);
    // The single-page face skips the split at 256 and keeps what fits on one page.
    if (style.bSinglePage) {
        writeSinglePage(glyphs, table.tinyFaceIndices, rowHeight, folder, fileName);
        return;
    }
    // The main pages take indices 0 to 255, or every index of a shorter table; 300 units give 256
    // main glyphs and 44 on the extra pages.
    const auto extraBegin = glyphs.begin() + ptrdiff_t(std::min(units.size(), kEightBitIndices));
    writePages(glyphs.begin(), extraBegin, rowHeight, folder, fileName);
    writePages(extraBegin, glyphs.end(), rowHeight, folder, "extra-" + fileName);
}
