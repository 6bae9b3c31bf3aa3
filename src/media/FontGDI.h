#pragma once
// Text in a font of the system. A line is rendered whole into coverage, kept
// in the font's glyph cache and drawn from there as textured quads, the same
// way cached bitmap-font text is drawn. The engine's debug font ("Arial" 12)
// draws the console and the debug overlay; every bitmap font makes one
// ("Impact") for the texts it is asked to draw with the system font.
//
// Metrics are in raw pixels of the font's cell; the scale turns them into
// design units. The alignment flags are the bitmap fonts' ones (TextAlignment);
// the two that only bitmap fonts read are ignored here.

#include "core/KivBase.h"
#include "media/IntPoint.h"
#include "media/Matrix.h"
#include "media/TextAlignment.h"
#include "media/Vec3.h"
#include "media/VertexBuffer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class FontCache;
class FontCacheEntry;
class Quad;
class Renderable;
class SystemFont;

class FontGDI : public KivBase {
public:
    KIV_DECLARE_CLASS()

    // The longest face name the system takes, terminator included.
    static constexpr size_t kFaceNameUnits = 32;
    // A line is rendered at most this many pixels wide: wider than any
    // picture, and the rest would hold cache lines that nobody sees.
    static constexpr int32_t kWidestRenderedLine = 4096;

    // A font of the face whose cell is heightPixels / scale y raw pixels.
    // A face name of 31 units or more, or a face the system cannot give,
    // ends the program.
    FontGDI(int32_t heightPixels, Vec3 scale, const std::u16string& fontName);
    ~FontGDI() override;

    // The text's rendered size in raw pixels (x the width, y the height):
    // the advances plus a margin of one pixel on each side, widened by how
    // far the first glyph's ink starts left of its pen and the last one's
    // reaches past its advance. An empty text is 0 wide and a cell high.
    IntPoint measureRaw(std::u16string_view text, int32_t* leftMargin = nullptr, int32_t* rightMargin = nullptr);
    // The same in design units (x the width, y the height).
    Vec3 measureText(std::u16string_view text);
    // The cached line of the text, rendered now if the cache lacks it; null
    // for a text 0 pixels wide.
    FontCacheEntry* getCacheEntry(std::u16string_view text);
    FontCacheEntry* renderToCache(std::u16string_view text);
    // The box the text drawn with the flags covers around its origin, in
    // design units: where renderText puts its lines.
    RectF textBox(int32_t flags, std::u16string_view text);
    // Draws the text where the renderable stands, in its colour, with the
    // text's origin placed by the flags.
    void renderText(Renderable* renderable, int32_t flags, std::u16string_view text);
    // Draws the text at a position in a colour (ARGB).
    void drawText(Vec3 position, uint32_t color, int32_t flags, std::u16string_view text);

    int32_t heightPixels;
    FontCache* pCache = nullptr;
    int32_t fontHeightRaw;
    int32_t fontBaselineRaw;
    int32_t fontUppercaseLineRaw;
    int32_t fontLowercaseLineRaw;
    Vec3 scale;

private:
    TextAlignment::Metrics metrics() const { return {fontHeightRaw, fontBaselineRaw, fontUppercaseLineRaw}; }
    Matrix lineTransform(const Quad& quad, float penX, float penY, const Matrix& world) const;

    std::unique_ptr<SystemFont> pSystemFont;
};
