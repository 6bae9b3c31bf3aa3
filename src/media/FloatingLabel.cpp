#include "media/FloatingLabel.h"

#include <utility>

FloatingLabel::FloatingLabel(FontQuad* font, const Vec3& labelPosition, std::u16string labelText, uint32_t colour,
                             const Vec3& labelVelocity, double labelLifetime)
    : TextLabel(labelPosition, std::move(labelText), font, colour), velocity(labelVelocity)
{
    lifetime = labelLifetime;
    bShadow = false;
    fadeOut = kFadeOut;
    flags = TextAlignment::CENTER | TextAlignment::BASELINE;
}

void FloatingLabel::tick(double time, double dt)
{
    TextLabel::tick(time, dt);
    const float step = float(dt);
    setPosition({position.x + velocity.x * step, position.y + velocity.y * step, position.z + velocity.z * step});
}
