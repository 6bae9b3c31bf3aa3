#include "media/FloatingLabel.h"

#include "media/Camera.h"
#include "media/FontQuad.h"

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

// A label beside an edge, "OVERHEAT!" over a ship at the edge of the play
// field or the damage of a hit there, is read whole: it is drawn moved inside
// the view, where it goes on rising and fading.
void FloatingLabel::render()
{
    const Camera* camera = Camera::drawing();
    if (!camera || !pFont) {
        TextLabel::render();
        return;
    }
    const RectF box = pFont->textBox(flags, text);
    const Vec3 placed = position;
    const Vec3 shift =
        camera->shiftIntoView({placed.x + box.x0, placed.y + box.y0, placed.x + box.x1, placed.y + box.y1});
    setPosition({placed.x + shift.x, placed.y + shift.y, placed.z});
    TextLabel::render();
    setPosition(placed);
}
