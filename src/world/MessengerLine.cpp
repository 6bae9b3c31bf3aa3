/*
 * Fills the line with children. showText clears them, then adds either one fading TextLabel or one
 * MessengerLetter per character (and one more for any accent), laid out left to right from a start
 * that centres the text. tick marks the line dead, when asked to, once every child has gone.
 */
#include "world/MessengerLine.h"

#include "media/FontQuad.h"
#include "media/Quad.h"
#include "media/TextAlignment.h"
#include "media/TextLabel.h"
#include "world/MessengerLetter.h"

#include <cmath>

float MessengerLine::capitalHeight(FontQuad& font)
{
    // The first of A, a and 0 that has a base glyph gives the height. The result is 0 when none of
    // them has one.
    for (char16_t unit : {u'A', u'a', u'0'})
        if (const Quad* glyph = font.getSymbol(unit).pBaseQuad)
            return glyph->height;
    return 0.0f;
}

void MessengerLine::showText(const std::u16string& text, double duration)
{
    destroyChildren();
    shownText = text;
    if (text.empty() || !font)
        return;
    if (!bLetterByLetter) {
        auto* label = new TextLabel(position, text, font, 0xFFFFFFFF);
        label->flags = TextAlignment::CENTER | TextAlignment::BOTTOM;
        label->bShadow = false;
        label->fadeIn = 1.0;
        label->lifetime = duration + 1.0;
        label->fadeOut = 1.0;
        addChild(label);
        return;
    }
    // The whole line unfolds in one second, whatever its length.
    float x = position.x - font->measureText(text, false).x / 2;
    // Empty text has already returned, so there is no division by zero. Four characters, for
    // example, get delays 0, 0.25, 0.5 and 0.75.
    const double step = 1.0 / double(text.size());
    const float capHeight = capitalHeight(*font);
    for (size_t i = 0; i < text.size(); ++i) {
        const FontQuad::Symbol& symbol = font->getSymbol(text[i]);
        const double delay = double(i) * step;
        addChild(new MessengerLetter(symbol.pBaseQuad, {x, position.y, position.z}, capHeight, delay, duration));
        // An accent gets its own letter at its offset, with the same delay as its base.
        if (symbol.pAccentQuad)
            addChild(new MessengerLetter(symbol.pAccentQuad,
                                         {x + float(symbol.accentX), position.y + float(symbol.accentY), position.z},
                                         capHeight, delay, duration));
        // The pen advances by the truncated glyph width, or by the font's default advance when
        // there is no glyph, plus the symbol's spacing.
        x += (symbol.pBaseQuad ? std::trunc(symbol.pBaseQuad->width) : float(font->defaultAdvance)) +
             float(symbol.spacing);
    }
}

void MessengerLine::tick(double time, double dt)
{
    KivBase::tick(time, dt);
    // Each letter marks itself dead after its delay + duration, so the line goes only after its
    // last letter.
    if (bRemoveWhenEmpty && !getFirstChild())
        bDead = true;
}
