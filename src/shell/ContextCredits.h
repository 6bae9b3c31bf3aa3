#pragma once
// Lines of text crawling slowly up the screen in perspective, fading in at
// the bottom and out at the top: the credits, and the title's story. Not a
// screen of the stack: its owner makes it a child and draws it.

#include "media/Context.h"
#include "media/Vec3.h"

#include <cstdint>
#include <string>

class ContextCredits : public Context {
public:
    // Where the first line stands above the bottom edge.
    static constexpr float kFirstLineRise = 32.0f;
    static constexpr float kLineSpacing = 1.15f;

    ContextCredits();

    // A headline in the large font, with two grey copies behind it for depth.
    void addLine(const std::u16string& text);
    // A caption: one centred text, or a role left and a name right of the centre.
    void addCaption(const std::u16string& first, const std::u16string& second);
    void addEntry(uint32_t colour, const std::u16string& first, const std::u16string& second, float z);
    // The game's credits list.
    void addAllCredits();

    void tickContents(double time, double dt) override;

    KivBase* pLines;
    Vec3 scrollVelocity{0.0f, 20.0f, 0.0f};
    float nextLineY;
};
