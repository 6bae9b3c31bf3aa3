/*
 * Fills and draws one cache line. The constructor points a quad at the shared cache texture and
 * crops it to the line's rectangle. A fill writes pixels into the texture's kept source image,
 * sets the quad's cropping and anchor, then uploads only the line's rectangle. release clears a
 * whole chain back to free. render draws through a temporary renderable and touches the line, so
 * the line outlives the cache's time-to-live for as long as it keeps being drawn.
 */
#include "media/FontCacheEntry.h"

#include "core/ErrorManager.h"
#include "core/KivCore.h"
#include "media/FontQuad.h"
#include "media/MemoryImageFile.h"
#include "media/Quad.h"
#include "media/Renderable.h"
#include "media/Texture.h"

#include <algorithm>

KIV_REGISTER_ENGINE_CLASS_NO_FACTORY(FontCacheEntry, KivBase)

namespace {

// Anchor of the line quads: their top-left corner stands at the origin.
constexpr int kTopLeft = 7;

int32_t entryCurrentFrame()
{
    return kivCore ? kivCore->frameCounter : 0;
}

}  // namespace

FontCacheEntry::FontCacheEntry(Texture* texture, const IntRect& rect) : cacheBounds(rect)
{
    pQuad = new Quad;
    pQuad->pTexture = texture;
    pQuad->updateSize();
    pQuad->setSourceRect(rect);
}

FontCacheEntry::~FontCacheEntry()
{
    delete pQuad;
}

Texture& FontCacheEntry::texture() const
{
    return *pQuad->pTexture;
}

void FontCacheEntry::release()
{
    // Walks the continuation chain from this line, so releasing a primary frees every line of its
    // text; each link is cut on the way, so no line is reached twice.
    for (FontCacheEntry* line = this; line;) {
        line->texture().getSavedSourceData()->clear(&line->cacheBounds, true);
        line->text.clear();
        line->bPrimaryLine = true;
        line->lastUsedFrame = kFree;
        FontCacheEntry* next = line->pNext;
        line->pNext = nullptr;
        line = next;
    }
}

void FontCacheEntry::touch()
{
    lastUsedFrame = entryCurrentFrame();
}

int32_t FontCacheEntry::fillCacheFromFontQuad(FontQuad& font, std::u16string_view text)
{
    MemoryImageFile& destination = *texture().getSavedSourceData();
    // Column cacheBounds.left stays empty as a border: for a line over columns 0 to 256, glyphs
    // start at x = 1 and must end before 255.
    int32_t x = cacheBounds.left + 1;
    const int32_t limit = cacheBounds.right - 1;
    int32_t numCharsBlitted = 0;
    for (char16_t unit : text) {
        const FontQuad::Symbol* symbol = font.findSymbol(unit);
        const Quad* glyph = symbol ? symbol->pBaseQuad : nullptr;
        const int32_t advance = std::max(0, font.advanceRaw(unit, true));
        // A glyph that a negative spacing pulls back still needs its own width.
        const int32_t reach = std::max(advance, glyph ? int32_t(glyph->width) : 0);
        // A glyph that would reach the limit ends this line, and the units after it go to the next
        // line. A unit without a glyph still advances the pen and counts as copied.
        if (x + reach >= limit)
            break;
        if (glyph) {
            const IntPoint at{x, cacheBounds.top};
            destination.blit(*glyph->pTexture->getSavedSourceData(), &glyph->sourceRect, &at);
        }
        ++numCharsBlitted;
        x += advance;
    }
    KIV_ASSERT(numCharsBlitted>0);

    const float mappingWidth = pQuad->mappingWidth();
    const float mappingHeight = pQuad->mappingHeight();
    // Texture coordinates run from the first glyph column to the pen's final x and one font height
    // down, divided by the quad's mapping size. The border column and the unused right part are
    // left out.
    pQuad->uvRect = UVRect{float(cacheBounds.left + 1) / mappingWidth, float(cacheBounds.top) / mappingHeight,
                           float(x) / mappingWidth, float(cacheBounds.top + font.fontHeightRaw) / mappingHeight};
    pQuad->updateSize();
    pQuad->setAlignment(kTopLeft);
    upload();
    return numCharsBlitted;
}

void FontCacheEntry::fillCacheFromGDI(const uint8_t* coverage, int32_t width, int32_t height, const IntRect& slice)
{
    KIV_ASSERT(slice.left >= 0 && slice.top >= 0 && slice.right <= width && slice.bottom <= height);
    // Example with 600 columns of coverage: slice [0,254) copies source 0..254 to columns 1..255;
    // [254,508) copies 253..508 to 0..255; [508,600) copies 507..599 to 0..92. Each slice's own
    // columns land from column 1, with a neighbour column on each side where one exists.
    const bool bBorderBefore = slice.left >= 1;
    const int32_t sourceLeft = bBorderBefore ? slice.left - 1 : slice.left;
    const int32_t sourceRight = slice.right < width ? slice.right + 1 : slice.right;
    const int32_t destinationX = bBorderBefore ? cacheBounds.left : cacheBounds.left + 1;
    const int32_t loopWidth = sourceRight - sourceLeft;
    const int32_t loopHeight = slice.bottom - slice.top;

    MemoryImageFile* pDestMIF = texture().pSavedSourceData ? texture().getSavedSourceData() : nullptr;
    KIV_ASSERT(pDestMIF!=NULL);
    KIV_ASSERT(loopWidth<=cacheBounds.width());
    KIV_ASSERT(loopHeight<=cacheBounds.height());
    // The line may start past the texture's left edge by one border column.
    KIV_ASSERT(destinationX + loopWidth <= pDestMIF->width);

    for (int32_t r = 0; r < loopHeight; ++r) {
        UColor* destination = pDestMIF->row(cacheBounds.top + r) + destinationX;
        const uint8_t* source = coverage + size_t(slice.top + r) * size_t(width) + size_t(sourceLeft);
        for (int32_t c = 0; c < loopWidth; ++c)
            destination[c] = (destination[c] & 0x00FFFFFFu) | UColor(source[c]) << 24;
    }

    // The quad shows only the slice's own columns, starting after the border, so the neighbour
    // columns are reached only by filtering.
    pQuad->setSourceRect(IntRect{cacheBounds.left + 1, cacheBounds.top, cacheBounds.top + loopHeight,
                                 cacheBounds.left + 1 + (slice.right - slice.left)});
    pQuad->setAlignment(kTopLeft);
    upload();
}

void FontCacheEntry::upload()
{
    texture().copyImageData(*texture().getSavedSourceData(), &cacheBounds);
}

void FontCacheEntry::render(Renderable* renderable)
{
    // Drawing through a separate renderable leaves the caller's skin and transform untouched; the
    // caller's world transform becomes the pre-transform.
    Renderable line;
    line.color = renderable->color;
    line.bSkipVisibility = true;
    line.pSkin = pQuad;
    line.preXform = renderable->xform;
    line.updateXform();
    line.render();
    // Without this touch, a line drawn every frame would still expire cacheTTLframes after it was
    // filled.
    touch();
}
