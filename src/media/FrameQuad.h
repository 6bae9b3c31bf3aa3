#pragma once
// A nine-slice frame: the picture of a source sprite (a button, a panel) cut
// into three rows and three columns. The border strips keep their size in
// pixels and only the middle stretches, so one sprite frames boxes of any
// size. Three bands of eight vertices each, one triangle strip a band.
// It answers as a plain skin.

#include "media/Quad.h"
#include "media/Skin.h"

class FrameQuad : public Skin {
public:
    explicit FrameQuad(Quad* source);

    // Border widths in texture pixels; the middle's texture rectangle follows,
    // then the frame takes the source's own size.
    void setBorders(int32_t left, int32_t top, int32_t bottom, int32_t right);
    // The source's size in texture pixels.
    virtual void layout();
    // A height of 0 or less keeps the source's height.
    void setSize(float newWidth, float newHeight);

    void draw(Renderable* renderable) override;

    static constexpr int kVertexCount = 24;
    static constexpr int kBandVertices = 8;

    Quad* pSource = nullptr;
    UVRect innerUv{0.0f, 0.0f, 0.0f, 0.0f};
    int32_t borderLeft = 0;
    int32_t borderTop = 0;
    int32_t borderBottom = 0;
    int32_t borderRight = 0;
};
