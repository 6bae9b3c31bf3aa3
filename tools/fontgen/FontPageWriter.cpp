/*
 * Places glyphs left to right in rows on the last page, keeping each page's pixels and sprite
 * frames as it goes. A glyph that would cross the right edge wraps to a new row, and one whose row
 * would cross the bottom starts a new page. A page's height follows its lowest used row, so the
 * last page may be shorter than 256. Writing turns each page into a TGA image, an INI of one
 * section per glyph, and the encoded sprite table.
 */
#include "FontPageWriter.h"

#include "core/ByteBuffer.h"
#include "core/FormatString.h"
#include "core/MemoryIniFile.h"
#include "core/Utf8.h"
#include "media/MemoryImageFile.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace {

// Where no glyph is: transparent white.
constexpr uint32_t kClear = 0x00FFFFFF;
// spotFor and the constructor reserve this margin on both sides of a glyph and of a row.
constexpr int32_t kGutter = 1;

void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!file)
        throw std::runtime_error("cannot write " + path);
}

}  // namespace

FontPageWriter::FontPageWriter(int32_t glyphRowHeight) : rowHeight(glyphRowHeight)
{
    // With a gutter above and below, the tallest row a 256-pixel page allows is 254.
    if (rowHeight + 2 * kGutter > kPageSide)
        throw std::runtime_error("glyphs too tall for a font page");
}

FontPageWriter::Spot FontPageWriter::spotFor(int32_t width) const
{
    if (width + 2 * kGutter > kPageSide)
        throw std::runtime_error("a glyph too wide for a font page");
    // With rowHeight 13, a 10-wide glyph at penX 247 needs 247 + 10 + 1 = 258 > 256. It wraps to x
    // 1 and y + 14, and if y + 13 + 1 then exceeds 256 a new page is asked for instead.
    if (!pages.empty()) {
        const Page& page = pages.back();
        Spot spot{false, page.penX, page.penY};
        if (spot.x + width + kGutter > kPageSide) {
            spot.x = kGutter;
            spot.y += rowHeight + kGutter;
        }
        if (spot.y + rowHeight + kGutter <= kPageSide)
            return spot;
    }
    // With no page yet, or the last one full, the glyph starts a new page at its top-left gutter.
    return {true, kGutter, kGutter};
}

void FontPageWriter::add(const GlyphImage& glyph)
{
    if (glyph.height > rowHeight)
        throw std::runtime_error("a glyph taller than its row");
    const Spot spot = spotFor(glyph.width);
    if (spot.bNewPage) {
        Page& page = pages.emplace_back();
        page.table.imageWidth = kPageSide;
        page.table.bAlpha = true;
    }
    Page& page = pages.back();
    page.penX = spot.x;
    page.penY = spot.y;
    page.table.frames.push_back({page.penX, page.penY, glyph.width, glyph.height, 0, 0});
    // The height comes from the row just used. resize fills only the new rows with the clear
    // colour and keeps the glyphs already drawn.
    page.table.imageHeight = page.penY + rowHeight + kGutter;
    page.pixels.resize(size_t(kPageSide) * size_t(page.table.imageHeight), kClear);
    for (int32_t y = 0; y < glyph.height; ++y) {
        std::copy_n(glyph.pixels.begin() + ptrdiff_t(y) * glyph.width, glyph.width,
                    page.pixels.begin() + ptrdiff_t(page.penY + y) * kPageSide + page.penX);
    }
    // The pen moves past the glyph and one gutter; spotFor looks there for the next glyph.
    page.penX += glyph.width + kGutter;
}

void FontPageWriter::write(const std::string& folder, const std::string& baseName) const
{
    for (size_t n = 0; n < pages.size(); ++n)
        writePage(pages[n], folder + "/" + baseName + "-" + std::to_string(n + 1) + ".tga");
}

void FontPageWriter::writePage(const Page& page, const std::string& path)
{
    // The image is exactly the page's used height, and the pixels copy over in the same top-first,
    // 256-wide order.
    MemoryImageFile image(kPageSide, page.table.imageHeight);
    image.bAlpha = true;
    std::copy(page.pixels.begin(), page.pixels.end(), image.pImageData);
    writeBytes(path, image.encodeTGA());

    // An empty buffer starts a new INI in memory. Sections are numbered from 0 in the order the
    // glyphs were added, matching the frame order of the preload record.
    const ByteBuffer empty;
    MemoryIniFile ini(empty);
    ini.path = utf8ToWide(path + ".ini");
    for (size_t k = 0; k < page.table.frames.size(); ++k) {
        const Texture::Frame& frame = page.table.frames[k];
        const std::u16string section = formatString(u"Skin %d", int32_t(k));
        ini.setInt(section, u"left", frame.left);
        ini.setInt(section, u"top", frame.top);
        ini.setInt(section, u"width", frame.width);
        ini.setInt(section, u"height", frame.height);
    }
    if (!ini.save())
        throw std::runtime_error("cannot write " + path + ".ini");
    writeBytes(path + ".ini.preload", Texture::encodeSpriteTable(page.table));
}
