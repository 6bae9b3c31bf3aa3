#pragma once
// A speech bubble above a ship or a story prop: a nine-slice frame around a
// text laid out in the tiny font, shown for a time that grows with the text.
// A mirrored bubble keeps its text readable.

#include "media/Renderable.h"

#include <cstdint>
#include <memory>
#include <string>

class FontQuad;
class TextParagraph;

class SpeechBubble : public Renderable {
public:
    // tailSide 0 takes the bubble frame with its tail on one side, any other
    // value the other.
    explicit SpeechBubble(int32_t tailSide);
    ~SpeechBubble() override;

    // Lays the text out to width (0 or less: a third of the display) and
    // shows it for duration (0 or less: 0.1 s a character, at least 2.5 s).
    // An empty text hides the bubble.
    void show(const std::u16string& text, float width, double duration);

    void tick(double time, double dt) override;
    // Shadow, frame, then the text's runs line by line, all moved inside the
    // view where the bubble would cross its edge.
    void render() override;

    bool bRemoveWhenDone = true;
    int32_t tailSide;
    FontQuad* font;
    std::unique_ptr<TextParagraph> paragraph;
    uint32_t textColor = 0xFF80C0FF;
    double timeLeft = 0.0;

private:
    Vec3 shiftIntoView() const;
    void renderInPlace();
};
