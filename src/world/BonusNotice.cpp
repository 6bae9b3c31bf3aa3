/*
 * Slides a HUD plate in from one side over half a second with an ease-out and draws the bonus
 * title and points over it in a small font. tick moves the position from a skin width beside
 * homePosition to homePosition and flips the x scale for the right-hand side. render draws the
 * plate first, then places the two texts by side.
 */
#include "world/BonusNotice.h"

#include "core/ResourceManager.h"
#include "media/FontQuad.h"
#include "media/Skin.h"
#include "media/TextAlignment.h"

#include <algorithm>

namespace {

constexpr uint32_t kTextColour = 0x80FFFFFF;
constexpr int32_t kStartsAtPoint = TextAlignment::LEFT_FAR | TextAlignment::VCENTER;
constexpr int32_t kEndsAtPoint = TextAlignment::RIGHT | TextAlignment::VCENTER;

}  // namespace

BonusNotice::BonusNotice(uint32_t colour, int32_t fromSide, std::u16string bonusTitle, std::u16string points)
    : side(fromSide), title(std::move(bonusTitle)), pointsText(std::move(points)),
      font(static_cast<FontQuad*>(ResourceManager::active()->find(true, u"fontTiny")))
{
    color = colour;
    setSkin(static_cast<Skin*>(ResourceManager::active()->find(true, u"hud:4")));
}

void BonusNotice::tick(double time, double dt)
{
    KivBase::tick(time, dt);
    // s reaches 1 after half a second, and e = 1 - (1 - s)^2 eases out: at 0.25 s, s is 0.5 and e
    // is 0.75, so a quarter of the width remains.
    const double s = std::clamp(2.0 * timeInState, 0.0, 1.0);
    const auto e = float(1.0 - (1.0 - s) * (1.0 - s));
    const float w = pSkin ? pSkin->width : 0.0f;
    // The plate starts a full skin width toward its own side (-w for the left) and ends at
    // homePosition.
    position = {homePosition.x + float(side) * w * (1.0f - e), homePosition.y, homePosition.z};
    scale = {-float(side), 1.0f, 1.0f};
    updateXform();
}

void BonusNotice::render()
{
    Renderable::render();
    const float w = pSkin ? pSkin->width : 0.0f;
    const Vec3& p = position;
    // On the left, the title starts just right of the position and the points end 20 short of the
    // plate's width. On the right, the same layout is mirrored to negative x.
    if (side < 0) {
        font->drawText({p.x + 2.0f, p.y, p.z}, kTextColour, kStartsAtPoint, title);
        font->drawText({p.x + w - 20.0f, p.y, p.z}, kTextColour, kEndsAtPoint, pointsText);
    } else {
        font->drawText({p.x - 2.0f, p.y, p.z}, kTextColour, kEndsAtPoint, title);
        font->drawText({p.x - (w - 20.0f), p.y, p.z}, kTextColour, kStartsAtPoint, pointsText);
    }
}
