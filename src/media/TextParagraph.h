#pragma once
// A text broken into lines that fit a width in a font, at spaces and at the
// forced break "|", in the reading direction of the current language. The
// lines (TextLine children, in reading order) carry their colour codes, and a
// colour set on one line goes on in the next. An over-long word stays whole on
// its own line.
//
// Every line but the last takes the line spacing; the last takes the font's
// height.

#include "core/KivBase.h"

#include <string>
#include <string_view>

class FontQuad;

class TextParagraph : public KivBase {
public:
    static constexpr char16_t kForcedBreak = u'|';

    // A negative line spacing means the font's height. Widths are design units.
    TextParagraph(FontQuad* font, std::u16string_view text, float maxWidth, float spacing);

    float width = 0.0f;
    float height = 0.0f;
    float lineSpacing;

private:
    // Where the line at the start (left to right) or end (right to left) of
    // rest ends: the index of its break, which belongs to neither line.
    size_t findLineEnd(FontQuad* font, std::u16string_view rest, float maxWidth, bool bRightToLeft) const;
};
