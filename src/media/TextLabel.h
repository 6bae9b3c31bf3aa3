#pragma once
// A text that lives in the object tree: one string drawn in a bitmap font at
// the label's position, with alignment flags, an optional drop shadow, a start
// delay, a lifetime and fades of its opacity at both ends. A label whose life
// has run out marks itself dead unless told to stay (then it stays invisible).
//
// The opacity is the alpha byte of the label's colour. A label reports the
// runtime class of a plain renderable.

#include "media/Renderable.h"
#include "media/TextAlignment.h"
#include "media/Vec3.h"
#include "media/VertexBuffer.h"

#include <cstdint>
#include <string>

class FontQuad;

class TextLabel : public Renderable {
public:
    // The drop shadow: this far below the text, black at a quarter of the
    // label's opacity.
    static constexpr Vec3 kShadowOffset{0.0f, -4.0f, 0.0f};
    static constexpr uint32_t kShadowAlphaPart = 64;
    // A lifetime no label reaches.
    static constexpr double kEndlessLifetime = 999999.0;

    TextLabel(const Vec3& labelPosition, std::u16string labelText, FontQuad* font, uint32_t colour);
    ~TextLabel() override;

    // Counts down the delay, then the life, fading the opacity in and out.
    // Neither the state nor the children tick.
    void tick(double time, double dt) override;
    // Nothing while hidden, waiting or done.
    void render() override;

    // Where render draws the text, in the coordinates of the label's
    // position: the font's box for the text and flags, placed by the label's
    // transform. A label that answers the pointer answers there.
    RectF drawnTextBox();

    // Alive: the delay is over and the lifetime not used up.
    bool isAlive() const { return delay <= 0.0 && elapsed < lifetime; }

    bool bDeleteWhenDone = true;
    bool bShadow = true;
    double delay = 0.0;
    double lifetime = kEndlessLifetime;
    double fadeIn = 0.0;
    double fadeOut = 0.0;
    int32_t flags = TextAlignment::LEFT_NEAR | TextAlignment::CENTER;
    FontQuad* pFont;
    std::u16string text;
    double elapsed = 0.0;

private:
    void fade();
    void setAlpha(uint32_t alpha);
};
