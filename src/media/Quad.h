#pragma once
// A textured rectangle of four vertices (a triangle strip, vertex 0 top left):
// every sprite frame, glyph and cached text line is one. Its texture
// coordinates come from a rectangle of the texture, or, texel-mapped, from the
// vertex positions in texture pixels, so that a quad larger than its texture
// repeats it and moving the texel offset scrolls it.

#include "media/IntRect.h"
#include "media/Skin.h"

class Texture;

struct UVRect {
    float uLeft = 0.0f;
    float vTop = 0.0f;
    float uRight = 1.0f;
    float vBottom = 1.0f;
};

class Quad : public Skin {
public:
    KIV_DECLARE_CLASS()

    Quad();

    // The rectangle in texture pixels; the size follows it.
    void setSourceRect(const IntRect& rect);
    // The size the texture rectangle has in pixels of the texture's mapping
    // size; a flipped v range still gives a positive height, a flipped u range
    // a negative width.
    virtual void updateSize();
    // Writes the four vertices for this size and uploads them.
    void setSize(float newWidth, float newHeight);

    void draw(Renderable* renderable) override;

    // The texture's mapping size; 1 x 1 without a texture.
    float mappingWidth() const;
    float mappingHeight() const;

    bool bTexelMapped = false;
    Vec3 texelOffset;
    Texture* pTexture = nullptr;
    UVRect uvRect;
    IntRect sourceRect;
};
