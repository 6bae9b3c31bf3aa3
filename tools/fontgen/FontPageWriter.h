#pragma once
// Lays a face's glyphs out on font pages, in code-index order, and writes the
// pages as the game loads textures: "<name>.tga" (32-bit, with alpha), its
// sprite table "<name>.tga.ini" (one "Skin k" section per glyph) and the
// table's archive form "<name>.tga.ini.preload".
//
// A page is at most 256 x 256 pixels, the largest texture every device
// takes whole; glyphs sit in rows as tall as the face's tallest glyph, with
// one blank pixel around each.

#include "GlyphImage.h"
#include "media/Texture.h"

#include <cstdint>
#include <string>
#include <vector>

class FontPageWriter {
public:
    static constexpr int32_t kPageSide = 256;

    explicit FontPageWriter(int32_t rowHeight);

    // The glyph of the next code index. A glyph that no page can hold throws.
    void add(const GlyphImage& glyph);
    int32_t pageCount() const { return int32_t(pages.size()); }
    // The pages there would be with a glyph of this width added.
    int32_t pageCountWith(int32_t glyphWidth) const { return pageCount() + (spotFor(glyphWidth).bNewPage ? 1 : 0); }
    // Writes the pages as "<folder>/<baseName>-<n>.tga" and its companions,
    // n from 1. A file that cannot be written throws.
    void write(const std::string& folder, const std::string& baseName) const;

private:
    struct Page {
        Texture::SpriteTable table;
        std::vector<uint32_t> pixels;  // kPageSide wide, rows from the top
        int32_t penX = 1;
        int32_t penY = 1;
    };

    // Where the next glyph of a width goes: on the last page at (x, y), or
    // at the top left of a new page.
    struct Spot {
        bool bNewPage = false;
        int32_t x = 0;
        int32_t y = 0;
    };

    Spot spotFor(int32_t width) const;
    static void writePage(const Page& page, const std::string& path);

    int32_t rowHeight;
    std::vector<Page> pages;
};
