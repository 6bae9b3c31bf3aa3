#pragma once
// A line of announcement text (wave titles, the game's messages, captions)
// centred on a position: letter by letter, each letter popping up in turn over
// one second and vanishing in the same order after the duration; or as one
// label that fades in and out. The HUD and the story scenes keep their lines
// and call showText; a line is local to the machine that shows it.

#include "core/KivBase.h"
#include "media/Vec3.h"

#include <string>

class FontQuad;

class MessengerLine : public KivBase {
public:
    // Replaces what the line shows; an empty text clears it.
    void showText(const std::u16string& text, double duration);
    // The letters tick; an empty line removes itself when told to.
    void tick(double time, double dt) override;

    // The height of the font's "A" (else "a", else "0").
    static float capitalHeight(FontQuad& font);

    // What the line was last told to show.
    std::u16string shownText;
    bool bRemoveWhenEmpty = false;
    FontQuad* font = nullptr;
    Vec3 position;
    bool bLetterByLetter = false;
};
