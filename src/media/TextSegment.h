#pragma once
// A run of text in one colour: a piece of a laid-out line.

#include "core/KivBase.h"

#include <cstdint>
#include <string>

class FontQuad;

class TextSegment : public KivBase {
public:
    // The colour value that stands for the colour of the label showing the
    // segment.
    static constexpr uint32_t kLabelColour = 1;

    // Measures the text in the font, its trailing spacing included: segments
    // of a line follow each other.
    TextSegment(FontQuad* font, uint32_t segmentColour, std::u16string segmentText);

    std::u16string text;
    float width = 0.0f;
    // ARGB, or kLabelColour.
    uint32_t colour;
};
