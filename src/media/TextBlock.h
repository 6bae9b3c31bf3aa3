#pragma once
// A prototype label's text laid out to a width, as one label per coloured
// segment, line under line, so that a paragraph with colours lives, fades and
// dies like a single label. The block dies when its last label has, if the
// prototype was to be deleted when done.

#include "core/KivBase.h"

#include <cstdint>

class TextLabel;

class TextBlock : public KivBase {
public:
    // The prototype is only read: its font, text, position, colour, flags
    // (horizontal and vertical centring, right alignment, bottom alignment)
    // and life settings.
    TextBlock(const TextLabel& prototype, int32_t maxWidth);

    // The labels tick and drop out when dead; then the block may follow.
    void tick(double time, double dt) override;

    float width = 0.0f;
    float height = 0.0f;
    bool bDeleteWhenEmpty = false;
};
