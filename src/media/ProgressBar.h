#pragma once
// A bar that fills from its left end: the texture's empty frame behind, and
// a fill cut from its full frame as wide as the fraction says. The fill
// moves, scales and turns with the bar.

#include "media/Renderable.h"

class Quad;
class Texture;

class ProgressBar : public Renderable {
public:
    // emptyFrame -1: no background.
    ProgressBar(Texture* texture, int32_t emptyFrame, int32_t fullFrame);

    // Clamped to 0..1.
    void setFraction(float value);

    void updateXform() override;
    void render() override;

    Texture* pTexture;
    int32_t fullFrame;
    float fraction = 0.0f;
    Renderable fill;

private:
    Quad* fillQuad() const;
};
