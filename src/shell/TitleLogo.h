#pragma once
// The game's animated title: the name with a glow pulsing behind it at once,
// and two seconds later its lower line, which grows to full height in a
// second. The owner places it and makes it a child.

#include "media/FadingRenderable.h"

class TitleLogo : public FadingRenderable {
public:
    // The lower line stands this far below the title.
    static constexpr float kLowerLineDrop = 130.0f;
    static constexpr double kLowerLineDelay = 2.0;

    TitleLogo();

    void tick(double time, double dt) override;
    void render() override;
    void updateXform() override;
    void onStateChange() override;

    // A the title, B its glow, C the lower line, D its glow.
    Renderable partA;
    Renderable partB;
    Renderable partC;
    Renderable partD;
};
