#pragma once
// A label that drifts at a constant velocity and fades out over its last
// quarter second: the numbers game objects show for damage dealt and points
// won, and short warnings. No shadow; centred above its position's baseline,
// and drawn moved inside the view where it would cross an edge.

#include "media/TextLabel.h"

class FloatingLabel : public TextLabel {
public:
    static constexpr double kFadeOut = 0.25;

    // velocity in design units per second.
    FloatingLabel(FontQuad* font, const Vec3& labelPosition, std::u16string labelText, uint32_t colour,
                  const Vec3& labelVelocity, double labelLifetime);

    void tick(double time, double dt) override;
    void render() override;

    Vec3 velocity;
};
