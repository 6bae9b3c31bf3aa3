/*
 * Runs a label's timeline in tick. The delay counts down first, then elapsed climbs to lifetime
 * while fade rewrites the alpha byte of color. render draws the text through the font, with or
 * without a shadow, and drawnTextBox maps the font's box through the label's transform.
 */
#include "media/TextLabel.h"

#include "media/FontQuad.h"

#include <algorithm>
#include <utility>

TextLabel::TextLabel(const Vec3& labelPosition, std::u16string labelText, FontQuad* font, uint32_t colour)
    : pFont(font), text(std::move(labelText))
{
    color = colour;
    position = labelPosition;
    updateXform();
}

TextLabel::~TextLabel() = default;

void TextLabel::tick(double time, double dt)
{
    (void)time;
    // The delay is tested again after the decrement, so the tick that ends the delay also starts
    // the life. Time left over below zero is not added to elapsed.
    if (delay > 0.0)
        delay -= dt;
    if (delay > 0.0)
        return;
    if (elapsed < lifetime) {
        // Clamping to lifetime makes the last step land exactly on it, so a fade-out reaches
        // factor 0.
        elapsed = std::min(elapsed + dt, lifetime);
        fade();
    } else if (bDeleteWhenDone) {
        bDead = true;
    }
}

// Without fades the opacity stays as it was set.
void TextLabel::fade()
{
    if (fadeIn <= 0.0 && fadeOut <= 0.0)
        return;
    double factor;
    // Fade-in takes priority where the two fades overlap. For example, with lifetime 3 and fadeOut
    // 1, elapsed 2.5 gives factor 0.5, which is alpha 127.
    if (fadeIn > elapsed)
        factor = elapsed / fadeIn;
    else if (elapsed > lifetime - fadeOut)
        factor = (lifetime - elapsed) / fadeOut;
    else
        factor = 1.0;
    setAlpha(uint32_t(factor * 255.0));
}

void TextLabel::setAlpha(uint32_t alpha)
{
    // Keeps the RGB bytes and replaces only the top byte.
    color = (color & 0x00FFFFFFu) | alpha << 24;
}

RectF TextLabel::drawnTextBox()
{
    const RectF box = pFont->textBox(flags, text);
    const Vec3 a = xform.transformCoord({box.x0, box.y0, 0.0f});
    const Vec3 b = xform.transformCoord({box.x1, box.y1, 0.0f});
    // The corners are sorted again because the transform may flip or rotate the box.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

void TextLabel::render()
{
    if (bHidden || !isAlive())
        return;
    if (bShadow) {
        // The shadow's alpha follows the label's: an opacity of 255 gives 64, and 128 gives 32.
        const uint32_t shadowAlpha = (color >> 24) * kShadowAlphaPart / 255;
        pFont->drawTextShadowed(this, flags, kShadowOffset, shadowAlpha << 24, text);
    } else {
        pFont->renderText(this, flags, text);
    }
}
