#pragma once
// A bitmap font: text drawn with glyphs cut from font page textures. Each
// glyph is a quad of a page; the pages hold the glyphs in code-index order,
// and the current language's code page says which UTF-16 code unit each code
// index stands for. Accented letters may be built from a base glyph and an
// accent glyph drawn over it. Texts of four or more code units are drawn as
// whole lines prepared in the glyph cache, shorter ones glyph by glyph; texts
// flagged SYSTEM_FONT are drawn with a system font instead.
//
// Glyphs hang from the text's top edge: a glyph's top-left corner is at the
// pen position, and the pen moves right by the glyph's width and its spacing.
// A code unit without a glyph (the space, or one that no page holds) leaves
// an empty gap of defaultAdvance.

#include "core/KivBase.h"
#include "media/IntPoint.h"
#include "media/Vec3.h"
#include "media/VertexBuffer.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class FontCache;
class FontCacheEntry;
class FontGDI;
class Quad;
class Renderable;
class Texture;

class FontQuad : public KivBase {
public:
    KIV_DECLARE_CLASS()

    // One code unit's drawing: its glyph (owned by the page texture) or null,
    // the accent drawn over it for a composite letter, the pixels added after
    // it, and the accent's offset from the glyph's top-left corner (raw pixels,
    // y up).
    struct Symbol {
        Quad* pBaseQuad = nullptr;
        Quad* pAccentQuad = nullptr;
        int32_t spacing = 0;
        int32_t accentX = 0;
        int32_t accentY = 0;
    };

    // An automatic accent height for setCompositeChar.
    static constexpr int32_t kAutomaticAccentY = -999;
    // Texts this long or longer may be drawn through the glyph cache.
    static constexpr size_t kCachedTextLength = 4;
    // The system font that texts flagged SYSTEM_FONT are drawn with.
    static constexpr std::u16string_view kSystemFontFace = u"Impact";
    static constexpr float kSystemFontScaleX = 0.75f;

    FontQuad();
    // Deletes the system font, the glyph cache and the symbol pages; the
    // glyphs belong to their page textures.
    ~FontQuad() override;

    // Adds the registered page textures "<name>1", "<name>2", ... from code
    // index 0 on, then "<name>Extra1", ... from code index 256 on, each
    // series until a name is not registered.
    void addSourceTextures(const std::u16string& fontName);
    // Gives the page's glyphs, in order, to the code indices from firstIndex
    // on (-1: where the previous page ended). Code index 32, the space, never
    // takes a glyph. A code unit that already has a glyph, a page that
    // reaches beyond the code page's table, or a glyph beyond code index 255
    // taller than the font's 8-bit ones (this page's counted), ends the game.
    void addSourceTexture(Texture* texture, int32_t firstIndex);
    // Builds the current language's composite letters, when it asks for them.
    void setupCompositeChars();
    // The composite letter draws the base's glyph with the accent's glyph over
    // it, centred; accentY -999 puts the accent just above the base's
    // lower-case line (bases 'a' to 'z' and U+007F) or capital line.
    void setCompositeChar(char16_t composite, char16_t base, char16_t accent, int32_t accentY);
    // The record of a code unit, its page made when first asked for.
    Symbol& getSymbol(char16_t unit);
    // The record of a code unit, or null while its page does not exist.
    const Symbol* findSymbol(char16_t unit) const;

    // Makes the glyph cache ("<name><height>px") and sets the scale.
    void createCache();

    // How far a code unit moves the pen, in raw pixels: its glyph's width, or
    // defaultAdvance without a glyph; plus the symbol's spacing when asked.
    int32_t advanceRaw(char16_t unit, bool bWithSpacing) const;
    // Width (x) and height (y) in raw pixels. The spacing after the last code unit
    // counts only when asked. With a width limit, measuring stops before the
    // first code unit that would pass it, and the limit becomes the number of
    // code units that fit (the text's length when all do).
    IntPoint measureRaw(std::u16string_view text, bool bCountTrailingSpacing, int32_t flags = 0,
                           int32_t* widthLimit = nullptr);
    // The same in design units (the limit too), width in x and height in y.
    Vec3 measureText(std::u16string_view text, bool bCountTrailingSpacing, int32_t flags = 0,
                         int32_t* widthLimit = nullptr);
    // Raw size of a text with colour codes (U+001E and the eight units after
    // it), which take no room.
    IntPoint measureLines(std::u16string_view text);
    Vec3 measureLinesScaled(std::u16string_view text);

    // The box a text drawn with the flags covers around its origin, in design
    // units (the renderable's own scale not applied); a text flagged
    // SYSTEM_FONT is measured in the system font it is drawn with.
    RectF textBox(int32_t flags, std::u16string_view text);
    // Draws the text where the renderable stands, in its colour.
    void renderText(Renderable* renderable, int32_t flags, std::u16string_view text);
    void drawText(const Vec3& position, uint32_t colour, int32_t flags, std::u16string_view text);
    // With the device's text shadows on, draws the text moved by the offset
    // in the shadow colour first.
    void drawTextShadowed(Renderable* renderable, int32_t flags, const Vec3& shadowOffset, uint32_t shadowColour,
                          std::u16string_view text);
    // Centred, bottom at the position, with the shadow.
    void drawShadowedTextAt(const Vec3& position, uint32_t colour, const Vec3& shadowOffset, uint32_t shadowColour,
                            std::u16string_view text);
    // The glyph cache's first line for the text, copied there when new.
    FontCacheEntry* getCacheEntry(std::u16string_view text);

    // The game keeps its display scaling locked, so a font's scale stays 1
    // whatever the picture's size; the scaled metrics are set from it.
    void onPresentationChange() override;

    int32_t defaultAdvance = 4;
    int32_t defaultSpacing = 1;
    int32_t fontHeightRaw = 0;
    int32_t fontBaselineRaw = 0;
    int32_t fontUppercaseLineRaw = 0;
    int32_t fontLowercaseLineRaw = 0;
    int32_t fontHeight = 0;
    int32_t fontBaseline = 0;
    int32_t fontUppercaseLine = 0;
    int32_t fontLowercaseLine = 0;
    bool bCacheEnabled = true;
    bool bCacheClearWhite = false;
    FontCache* pCache = nullptr;
    std::u16string name = u"<unknown>";
    // One page of 256 records per high byte of a code unit, made on demand.
    std::array<std::unique_ptr<std::array<Symbol, 256>>, 256> pages;
    uint16_t nextSymbolToLoad = 0;
    FontGDI* pGDIFont = nullptr;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float scaleZ = 1.0f;

private:
    void addPageSeries(const std::u16string& prefix, int32_t firstIndex);
    void updateMetrics();
    int32_t glyphHeight(char16_t unit) const;
    FontGDI& ensureGDIFont();
    // Where a text of this raw width starts relative to its origin, in raw pixels.
    IntPoint originOffset(int32_t flags, int32_t rawWidth) const;
    void drawAccents(const Renderable& textOrigin, std::u16string_view text);
    void drawGlyphs(Renderable& pen, std::u16string_view text);
    void drawCachedLines(Renderable& pen, std::u16string_view text);
};
