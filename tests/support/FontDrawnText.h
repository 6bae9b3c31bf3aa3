#pragma once
// What a draw of a font shows. A font draws a text of a few characters glyph
// by glyph, each glyph a quad of its own, and a longer one from lines of its
// glyph cache, each line a quad of its own that names the whole text. The
// device's record of a draw (the vertex buffer drawn, or the texture and the
// texture coordinates of the quad's top-left corner) finds the quad.

#include "media/FontCache.h"
#include "media/FontCacheEntry.h"
#include "media/FontQuad.h"
#include "media/Quad.h"
#include "media/Texture.h"
#include "platform/GraphicsBackend.h"

#include <cmath>
#include <string>

// A draw of a font: the character of a glyph or the whole text of a cache
// line; nothing when the quad drawn is neither.
struct FontDraw {
    std::u16string text;
    bool bGlyph = false;
};

// The draw of the font whose quad the test accepts. Glyphs are looked for
// among the printable characters of the first 256 (their pages exist once
// drawn); a long text's further cache lines read as the whole text.
template <typename Accepts>
FontDraw fontDrawWhere(const FontQuad& font, Accepts accepts)
{
    for (char16_t unit = u'!'; unit < 0x100; ++unit) {
        const FontQuad::Symbol* symbol = font.findSymbol(unit);
        if (symbol && symbol->pBaseQuad && accepts(*symbol->pBaseQuad))
            return {std::u16string(1, unit), true};
    }
    if (!font.pCache)
        return {};
    for (KivBase* child = font.pCache->entries.getFirstChild(); child; child = static_cast<KivBase*>(child->pNext)) {
        auto* primary = static_cast<FontCacheEntry*>(child);
        if (!primary->bPrimaryLine)
            continue;
        for (FontCacheEntry* line = primary; line; line = line->pNext)
            if (line->pQuad && accepts(*line->pQuad))
                return {primary->text, false};
    }
    return {};
}

// The draw on that texture from (u, v).
inline FontDraw fontDrawAt(const FontQuad& font, GraphicsBackend::Handle texture, float u, float v)
{
    return fontDrawWhere(font, [&](const Quad& quad) {
        return quad.pTexture && quad.pTexture->dxTexture == texture && std::fabs(quad.uvRect.uLeft - u) < 1e-4f &&
               std::fabs(quad.uvRect.vTop - v) < 1e-4f;
    });
}

// The draw from that vertex buffer.
inline FontDraw fontDrawOfBuffer(const FontQuad& font, GraphicsBackend::Handle buffer)
{
    return fontDrawWhere(font, [&](const Quad& quad) { return buffer != 0 && quad.vertexBuffer.dxVBuffer == buffer; });
}
