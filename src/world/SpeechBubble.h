#pragma once
// A speech bubble above a ship or a story prop: a nine-slice frame around a
// text laid out in the tiny font, shown for a time that grows with the text.
// A mirrored bubble keeps its text readable. The tail's tip is where its
// owner puts the speaker's word: the bubble turns round it rather than leave
// it behind when the view's edge is near.

#include "media/Renderable.h"
#include "media/VertexBuffer.h"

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
    // Shadow, frame, then the text's runs line by line. A bubble that would
    // cross the view's edge is drawn turned round its tail's tip, mirrored
    // left to right, when that keeps more of it in view, and what still lies
    // outside is moved in.
    void render() override;

    // The picture's tail ends this far in from the side it hangs at and this
    // far up from the frame's bottom edge.
    static constexpr float kTailTipInset = 4.0f;
    static constexpr float kTailTipRise = 2.0f;

    bool bRemoveWhenDone = true;
    int32_t tailSide;
    FontQuad* font;
    std::unique_ptr<TextParagraph> paragraph;
    uint32_t textColor = 0xFF80C0FF;
    double timeLeft = 0.0;
    // Where the tail's tip was last drawn, in the view's plane.
    Vec3 drawnTailTip;

private:
    // Where the frame's corner at the position stands, and its scale.
    struct Placement {
        Vec3 position;
        Vec3 scale;
    };
    Placement placeInView() const;
    Vec3 tailTipOffset(const Vec3& frameScale) const;
    RectF frameBox(const Placement& placement) const;
    void renderInPlace();
};
