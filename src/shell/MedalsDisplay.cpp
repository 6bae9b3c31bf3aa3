/*
 * Shows one medal. The constructor places the medal's skin at the given point with y scaled by
 * 0.8, then adds one to three copies as children, each smaller and darker than the one before,
 * ordered so copy 0 draws on top. tick fades the lone copy of a medal never won and grows the
 * medal toward full size while the pointer is inside it. render adds the count below the medal
 * and, at full hover, its caption and hint at the foot of the screen.
 */
#include "shell/MedalsDisplay.h"

#include "core/FormatString.h"
#include "core/ResourceManager.h"
#include "media/Context.h"
#include "media/FontQuad.h"
#include "media/KivGraphics.h"
#include "media/Skin.h"
#include "shell/MenuPage.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr StringId kFirstCaption = STR_MEDALWAVE30MULTIKILL;
constexpr StringId kFirstHint = STR_MEDALWAVE30MULTIKILLHINT;
constexpr double kHoverSpeed = 4.0;
constexpr double kFadeSeconds = 0.5;
constexpr float kVerticalSqueeze = 0.8f;
// Where copies 0..2 sit, in quarters of the medal's bounding radius.
constexpr float kCopyOffsets[MedalsDisplay::kMaxCopies][2] = {{0.0f, 0.0f}, {1.0f, -1.0f}, {-1.0f, -0.5f}};

Skin* medalSkin(int32_t medal)
{
    // Each medal's skin is named by its number after "medals:".
    return static_cast<Skin*>(ResourceManager::active()->find(true, formatString(u"medals:%d", medal)));
}

}  // namespace

MedalsDisplay::MedalsDisplay(int32_t medal, float x, float y, float z, int32_t count)
    : medal(medal), count(count), caption(MenuPage::text(StringId(kFirstCaption + medal))),
      hint(MenuPage::text(StringId(kFirstHint + medal)))
{
    bHasInvXform = true;
    const Vec3 at{x, kVerticalSqueeze * y, z};
    Skin* skin = medalSkin(medal);
    setPlacement(skin, &at, nullptr, nullptr, nullptr);
    // A count of zero or less still gets one copy; five wins show three.
    const int copies = count >= 1 ? std::min(count, kMaxCopies) : 1;
    for (int i = 0; i < copies; ++i) {
        auto* copy = new Renderable;
        // Offsets scale with the medal's bounds radius: with a radius of 40, copy 1 sits at (10,
        // -10).
        const float quarter = boundsRadius / 4.0f;
        const Vec3 offset{kCopyOffsets[i][0] * quarter, kCopyOffsets[i][1] * quarter, 0.0f};
        copy->setPlacement(skin, &offset, nullptr, nullptr, &xform);
        if (count >= 1) {
            // Copy i is scaled by 1 - 0.25 i and greyed to 1 - 0.3 of full per step, so copy 2 is
            // half size at grey 102.
            const float shrink = 1.0f - 0.25f * float(i);
            copy->setPostScale({shrink, shrink, 1.0f});
            const uint32_t grey = uint32_t((1.0 - 0.3 * double(i)) * 255.0);
            copy->color = 0xFF000000 | (grey << 16) | (grey << 8) | grey;
        }
        // Copy 0 is drawn last, on top.
        if (pFirstChild)
            insertChildBefore(copy, pFirstChild);
        else
            addChild(copy);
    }
}

void MedalsDisplay::updateXform()
{
    // Every copy takes the display's new transform as its post transform, so the copies move with
    // it.
    NavigationTarget::updateXform();
    for (KivBase* child = getFirstChild(); child; child = static_cast<KivBase*>(child->pNext))
        if (auto* copy = dynamic_cast<Renderable*>(child))
            copy->setPostXform(xform);
}

void MedalsDisplay::tick(double time, double dt)
{
    NavigationTarget::tick(time, dt);
    if (count == 0)
        if (auto* silhouette = dynamic_cast<Renderable*>(getFirstChild())) {
            // As time runs from 0 to 0.5 s, the copy goes from opaque white to black at alpha 128;
            // at 0.25 s the level is 127 and alpha 191.
            const double c = std::clamp(time / kFadeSeconds, 0.0, 1.0);
            const uint32_t level = uint32_t(255.0 - 255.0 * c);
            const uint32_t alpha = uint32_t(255.0 - 127.0 * c);
            silhouette->color = (alpha << 24) | (level << 16) | (level << 8) | level;
        }
    const Context* screen = findContext();
    const bool bHovered = screen && isPointInside(screen->pointerPosition);
    // The hover level moves 4 per second, so a full rise or fall takes a quarter second.
    hoverLevel = std::clamp(hoverLevel + (bHovered ? kHoverSpeed : -kHoverSpeed) * dt, 0.0, 1.0);
    const double rest = 1.0 - hoverLevel;
    // Size eases from 0.75 at rest to 1 when hovered: at a hover level of 0.5, rest is 0.5 and the
    // size is 0.75 + 0.25 × 0.75 = 0.9375.
    const float size = float(0.75 + 0.25 * (1.0 - rest * rest));
    setPostScale({size, size, 1.0f});
}

Vec3 MedalsDisplay::getNavigationPoint(int index)
{
    if (index != 0 || !bNavigable)
        return {-1.0f, -1.0f, -1.0f};
    return findContext()->screenPointFor(position);
}

void MedalsDisplay::render()
{
    if (bHidden)
        return;
    KivBase::render();
    // The caption and hint show only at exactly 1, which the clamp reaches after a quarter second
    // of hovering.
    if (hoverLevel == 1.0) {
        const float footY = -float(KivGraphics::active()->designHeight) / 2.0f;
        MenuPage::font(u"fontMedium")->drawText({0.0f, 30.0f + footY, 0.0f}, 0xFFFFFFFF, 36, caption);
        MenuPage::font(u"fontSmall")->drawText({0.0f, 10.0f + footY, 0.0f}, 0xFFA0A0A0, 36, hint);
    }
    if (count >= 2) {
        // The count sits 0.8 radius below the centre, at whole-unit coordinates.
        const Vec3 at{std::trunc(position.x), std::trunc(position.y - 0.8f * boundsRadius), 0.0f};
        MenuPage::font(u"fontMedium")->drawText(at, 0xFFFFFFFF, 20, formatString(u"\f %d", count));
    }
}
