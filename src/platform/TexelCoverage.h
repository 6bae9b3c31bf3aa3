#pragma once
// Which texels of a texture have any alpha, so that a quad can be cut down to
// the part of it that shows something.
//
// The fragment shader discards every pixel whose texel alpha is zero, yet the
// driver shades each of them first. Sprites, their frames in a sheet and
// background tiles are mostly transparent: drawn whole, the shading of pixels
// that end up discarded costs more than all the rest of the frame on a
// software driver. A quad cut into bands that hold its visible texels (plus
// the margin that filtering and wrapping may read) draws the same pixels.

#include "platform/GraphicsBackend.h"

#include <cstdint>
#include <vector>

class TexelCoverage {
public:
    // The height in texel rows of the bands a quad is cut into.
    static constexpr int kBandRows = 8;

    // A texture of the size whose texels are not known yet: every texel
    // counts as visible until pixels are uploaded over it.
    TexelCoverage(int width, int height);

    // Pixels as the device's uploads take them (0xAARRGGBB words, rows pitch
    // words apart) were copied to (x, y) of the texture.
    void upload(int x, int y, int width, int height, const uint32_t* pixels, int pitch);

    // A quad drawn as a strip or fan of four vertices, whose corners form a
    // parallelogram and whose texture coordinates run along the texture's
    // axes, is cut into bands of texel rows, each as wide as the texels in
    // and next to its rows that have any alpha. The bands' triangles go to
    // triangles. Returns how the draw goes on.
    enum class Trim {
        Unchanged,  // not such a quad, or nothing to take away: draw it as it is
        Trimmed,    // draw the triangles instead
        Nothing,    // no texel it shows has any alpha: nothing to draw
    };
    Trim trimQuad(PrimitiveKind kind, const RenderVertex* vertices, int count,
                  std::vector<RenderVertex>& triangles) const;

private:
    // The visible texels of a row, in texel columns not wrapped.
    struct Extent {
        int first = 0, last = -1;
        bool bAny = false;
        void include(int from, int to);
    };
    void addVisibleInRow(int row, int left, int right, Extent& extent) const;
    int firstVisible(int row, int from, int to) const;
    int lastVisible(int row, int from, int to) const;

    int width, height;
    int wordsPerRow;
    std::vector<uint64_t> visible;  // a bit a texel, rows of wordsPerRow words
};
