#pragma once
// One laid-out line of text, split into coloured segments at its colour codes.
//
// A colour code is U+001E followed by eight units "{rrggbb}": a brace, hex
// digits, a brace. The value 1 ({000001}) gives back the label's own colour;
// any other value v gives the opaque colour 0xFF000000 | v. Texts may come
// from other players, so a code that cannot be read (no brace, no digit, or
// cut short by the end of the line) is skipped: it changes nothing and shows
// nothing.

#include "core/KivBase.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class FontQuad;

class TextLine : public KivBase {
public:
    static constexpr char16_t kColourMarker = 0x1E;
    static constexpr size_t kColourCodeLength = 8;

    // colourState: the colour in force where the line starts (the segment
    // value of TextSegment). An empty line is one empty segment.
    TextLine(FontQuad* font, uint32_t colourState, std::u16string_view text);

    // The colour a code's eight units set, or nothing for a code that cannot
    // be read.
    static std::optional<uint32_t> readColourCode(std::u16string_view code);

    float width = 0.0f;
    // After construction, the colour in force at the end of the line.
    uint32_t colourState;

private:
    void addSegment(FontQuad* font, std::u16string_view text);
};
