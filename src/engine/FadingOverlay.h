#pragma once
// The full-screen wipe between scenes: two black spiral arms that wind in
// over the picture until it is black, and unwind again. Its level follows
// its target at one unit a second; 1 closes the wipe, 0 opens it.

#include "media/Renderable.h"

class FadingOverlay : public Renderable {
public:
    FadingOverlay();

    void tick(double time, double dt) override;
    void render() override;

    float wipeLevel = 0.0f;
    float wipeTarget = 0.0f;
    // The soft edges of the arms, left out at the lowest detail.
    bool bFeathered = true;

    // Points along one arm; each strip has two vertices a point.
    static constexpr int kArmPoints = 128;
};
