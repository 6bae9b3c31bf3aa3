#pragma once
// A sprite that waits, fades in, stays, fades out and then deletes itself:
// splash pictures and title logos. It answers as a plain renderable.

#include "media/Renderable.h"

class FadingRenderable : public Renderable {
public:
    // Alpha follows the fades once the delay is over; the object marks itself
    // dead in the first tick that starts with its lifetime spent.
    void tick(double time, double dt) override;
    // Nothing is drawn while the delay lasts.
    void render() override;

    double delay = 0.0;
    double lifetime = 999999.0;
    double fadeIn = 0.0;
    double fadeOut = 0.0;
    double elapsed = 0.0;
};
