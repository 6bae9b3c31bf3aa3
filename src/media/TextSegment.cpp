/*
 * Stores a run of text with its colour and measures its width once in the given font.
 */
#include "media/TextSegment.h"

#include "media/FontQuad.h"

#include <utility>

TextSegment::TextSegment(FontQuad* font, uint32_t segmentColour, std::u16string segmentText)
    : text(std::move(segmentText)), colour(segmentColour)
{
    width = font->measureText(text, true).x;
}
