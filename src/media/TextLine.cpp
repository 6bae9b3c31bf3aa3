/*
 * Cuts a line at each colour marker into TextSegment children. The colour in force is carried in
 * colourState from one segment to the next, updated by readColourCode at each code, and width is
 * the sum of the segments' measured widths.
 */
#include "media/TextLine.h"

#include "media/TextSegment.h"

namespace {

int hexValue(char16_t unit)
{
    if (unit >= u'0' && unit <= u'9')
        return unit - u'0';
    if (unit >= u'a' && unit <= u'f')
        return unit - u'a' + 10;
    if (unit >= u'A' && unit <= u'F')
        return unit - u'A' + 10;
    return -1;
}

}  // namespace

TextLine::TextLine(FontQuad* font, uint32_t startColour, std::u16string_view text) : colourState(startColour)
{
    // An empty line still yields one segment, because the loop below would add none.
    if (text.empty()) {
        addSegment(font, text);
        return;
    }
    while (!text.empty()) {
        const size_t marker = text.find(kColourMarker);
        // Text before the marker becomes a segment in the current colour. A marker at index 0 adds
        // no empty segment, and npos takes the whole of the remaining text.
        if (marker != 0)
            addSegment(font, text.substr(0, marker));
        if (marker == std::u16string_view::npos)
            break;
        // Up to eight units after the marker are taken as the code. Near the end of the line,
        // substr returns fewer, and the code is dropped from the text either way.
        const std::u16string_view code = text.substr(marker + 1, kColourCodeLength);
        text.remove_prefix(marker + 1 + code.size());
        if (const std::optional<uint32_t> colour = readColourCode(code))
            colourState = *colour;
    }
}

void TextLine::addSegment(FontQuad* font, std::u16string_view text)
{
    auto* segment = new TextSegment(font, colourState, std::u16string(text));
    width += segment->width;
    addChild(segment);
}

std::optional<uint32_t> TextLine::readColourCode(std::u16string_view code)
{
    if (code.size() < kColourCodeLength || code[0] != u'{')
        return std::nullopt;
    uint32_t value = 0;
    size_t digits = 0;
    // Digits are read until the first unit that is not hex, so the closing brace is never checked,
    // and at most seven digits fit. For example, {00ff00} reads as 0x00FF00 and returns
    // 0xFF00FF00.
    for (size_t i = 1; i < code.size() && hexValue(code[i]) >= 0; ++i, ++digits)
        value = value << 4 | uint32_t(hexValue(code[i]));
    if (digits == 0)
        return std::nullopt;
    // A value of 1 maps back to the label's own colour instead of becoming an opaque near-black.
    return value == TextSegment::kLabelColour ? TextSegment::kLabelColour : 0xFF000000u | value;
}
