#pragma once
// What a drawn quad of text reads: a font draws each text from lines of its
// glyph cache, each line a quad of its own (its own vertex buffer, a strip of
// a cache texture), and the line names its text. The device's record of a
// draw (the buffer drawn, or the texture and the texture coordinates of the
// top-left corner) finds the line.

#include "media/FontCache.h"
#include "media/FontCacheEntry.h"
#include "media/FontQuad.h"
#include "media/Quad.h"
#include "media/Texture.h"
#include "platform/GraphicsBackend.h"

#include <cmath>
#include <string>

// The text of the font's cache line whose quad the test accepts, or empty
// when none does. A long text goes on in further lines: each reads as the
// whole.
template <typename Accepts>
std::u16string cachedTextWhere(const FontQuad& font, Accepts accepts)
{
    if (!font.pCache)
        return u"";
    for (KivBase* child = font.pCache->entries.getFirstChild(); child; child = static_cast<KivBase*>(child->pNext)) {
        auto* primary = static_cast<FontCacheEntry*>(child);
        if (!primary->bPrimaryLine)
            continue;
        for (FontCacheEntry* line = primary; line; line = line->pNext)
            if (line->pQuad && accepts(*line->pQuad))
                return primary->text;
    }
    return u"";
}

// The line drawn on that texture from (u, v).
inline std::u16string cachedTextAt(const FontQuad& font, GraphicsBackend::Handle texture, float u, float v)
{
    return cachedTextWhere(font, [&](const Quad& quad) {
        return quad.pTexture && quad.pTexture->dxTexture == texture && std::fabs(quad.uvRect.uLeft - u) < 1e-4f &&
               std::fabs(quad.uvRect.vTop - v) < 1e-4f;
    });
}

// The line drawn from that vertex buffer.
inline std::u16string cachedTextOfBuffer(const FontQuad& font, GraphicsBackend::Handle buffer)
{
    return cachedTextWhere(font, [&](const Quad& quad) { return buffer != 0 && quad.vertexBuffer.dxVBuffer == buffer; });
}
