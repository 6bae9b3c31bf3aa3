#pragma once
// One line of a glyph-cache texture: a strip as tall as the font's line and
// as wide as the texture, holding part of a drawn text, and the quad that
// draws that part. A text wider than one line goes on in further lines linked
// through pNext; the first (primary) line keeps the whole text.
//
// A line is free when it was never filled, or when its text was not drawn for
// the cache's time-to-live: then the cache may fill it with another text.

#include "core/KivBase.h"
#include "media/IntRect.h"

#include <cstdint>
#include <string>
#include <string_view>

class FontQuad;
class Quad;
class Renderable;
class Texture;

class FontCacheEntry : public KivBase {
public:
    KIV_DECLARE_CLASS()

    // The line over rect of a cache texture.
    FontCacheEntry(Texture* texture, const IntRect& rect);
    ~FontCacheEntry() override;

    // Frees the line and the lines that continue its text: their pixels in
    // the texture's image become transparent white (the device keeps the old
    // ones until the line is filled again).
    void release();
    // Copies as many glyphs of the text as fit the line from the font's page
    // images; the number of code units copied. Accents are left to the font.
    int32_t fillCacheFromFontQuad(FontQuad& font, std::u16string_view text);
    // Copies one slice (columns left to right, rows top to bottom) of a
    // rendered line's coverage (width x height bytes) into the line's alpha,
    // with one column of each neighbouring slice beside it, so that filtering
    // across the seam between two lines samples the right texels.
    void fillCacheFromGDI(const uint8_t* coverage, int32_t width, int32_t height, const IntRect& slice);
    // Draws the line where the renderable stands, in its colour, and counts
    // it as used in this frame.
    void render(Renderable* renderable);
    using KivBase::render;
    // Marks the line used in this frame without drawing it.
    void touch();

    // This line starts a text; false for the lines that continue one.
    bool bPrimaryLine = true;
    // The line that continues the text, or null. It hides the sibling link of
    // the same name: walk the cache's lines through KivBase pointers.
    FontCacheEntry* pNext = nullptr;
    // The engine frame the line was last drawn in; kFree when free.
    int32_t lastUsedFrame = kFree;
    // The whole text, in the primary line only.
    std::u16string text;
    Quad* pQuad = nullptr;
    IntRect cacheBounds;

    static constexpr int32_t kFree = -999;

private:
    Texture& texture() const;
    // Sends the line's rectangle of the texture's image to the device.
    void upload();
};
