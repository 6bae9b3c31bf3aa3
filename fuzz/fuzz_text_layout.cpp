// Arbitrary 16-bit texts laid out as paragraphs: chat lines and player names
// reach the layout from other players, colour codes and all. Malformed codes
// must be skipped, never read past the text's end; every line must end up
// with the text it was given, in segments.
#include "media/FontQuad.h"
#include "media/TextLine.h"
#include "media/TextParagraph.h"
#include "media/TextSegment.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// The units of a line less its colour codes, as its segments should hold them.
std::u16string withoutCodes(std::u16string_view text)
{
    std::u16string plain;
    while (!text.empty()) {
        const size_t marker = text.find(TextLine::kColourMarker);
        plain += text.substr(0, marker);
        if (marker == std::u16string_view::npos)
            break;
        text.remove_prefix(std::min(text.size(), marker + 1 + TextLine::kColourCodeLength));
    }
    return plain;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > 4096)
        return 0;
    // A font without pages: spaces advance, nothing else takes room.
    FontQuad font;
    const float width = float(data[0]);
    std::u16string text;
    for (size_t i = 1; i + 1 < size; i += 2)
        text.push_back(char16_t(data[i] | data[i + 1] << 8));

    const TextLine line(&font, TextSegment::kLabelColour, text);
    std::u16string joined;
    for (auto* segment = static_cast<const TextSegment*>(line.getFirstChild()); segment;
         segment = static_cast<const TextSegment*>(segment->pNext))
        joined += segment->text;
    if (joined != withoutCodes(text))
        std::abort();

    const TextParagraph paragraph(&font, text, width, -1.0f);
    if (!paragraph.getFirstChild() || paragraph.width > float(text.size()) * float(font.defaultAdvance) + 1.0f)
        std::abort();
    return 0;
}
