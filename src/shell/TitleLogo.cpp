/*
 * Animates the title from four sprites driven by the FadingRenderable state machine. The title and
 * its glow show at once. After kLowerLineDelay, the state change loads the lower line and its
 * glow, which then grow vertically over one second. Every tick copies the fading colour onto the
 * parts and pulses the glows' alpha, and each transform update passes the logo's transform to all
 * four parts.
 */
#include "shell/TitleLogo.h"

#include "core/ResourceManager.h"
#include "engine/Kiv.h"
#include "media/Skin.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t kTitleShown = 1;
constexpr int32_t kLowerLineShown = 2;

Skin* findSkin(const char16_t* name)
{
    return static_cast<Skin*>(ResourceManager::active()->find(true, name));
}

uint32_t withAlpha(uint32_t colour, double share)
{
    // Scales only the alpha byte: 0xFF at share 0.5 gives 0x7F, and the colour bits are left as
    // they were.
    return (colour & 0x00FFFFFF) | (uint32_t(double(colour >> 24) * share) << 24);
}

}  // namespace

TitleLogo::TitleLogo()
{
    lifetime = 999999.0;
    // The holiday edition's title, when its picture is there; otherwise the
    // normal one rather than a missing sprite.
    const bool bHolidayLogo = kiv && kiv->bHoliday && ResourceManager::active()->find(false, u"logoHoliday:1");
    partA.setSkin(findSkin(bHolidayLogo ? u"logoHoliday:1" : u"logo:1"));
    partB.setSkin(findSkin(bHolidayLogo ? u"logoHoliday:0" : u"logo:0"));
    partC.setPosition({0.0f, -kLowerLineDrop, 0.0f});
    partD.setPosition({0.0f, -kLowerLineDrop, 0.0f});
    state = stateGoto = kTitleShown;
    onStateChange();
    updateXform();
}

void TitleLogo::onStateChange()
{
    if (state == kTitleShown) {
        stateGoto = kLowerLineShown;
        stateLeft = kLowerLineDelay;
    } else if (state == kLowerLineShown) {
        partC.setSkin(findSkin(u"logo:3"));
        partD.setSkin(findSkin(u"logo:2"));
    }
}

void TitleLogo::tick(double time, double dt)
{
    FadingRenderable::tick(time, dt);
    partA.color = color;
    partC.color = color;
    // The glow share swings between 0.5 and 1.0.
    const double glow = 0.75 + 0.25 * std::sin(2.0 * time);
    partB.color = withAlpha(color, glow);
    partD.color = withAlpha(color, glow);
    if (state == kLowerLineShown) {
        // Ease-out: 0.5 s into the state, rest is 0.5 and the line stands at 0.75 of its height;
        // from 1 s on it is full height.
        const double rest = 1.0 - std::min(timeInState, 1.0);
        const float grown = float(1.0 - rest * rest);
        partC.setPostScale({1.0f, grown, 1.0f});
        partD.setPostScale({1.0f, grown, 1.0f});
    }
}

void TitleLogo::updateXform()
{
    FadingRenderable::updateXform();
    for (Renderable* part : {&partA, &partB, &partC, &partD})
        part->setPostXform(xform);
}

void TitleLogo::render()
{
    if (bHidden || elapsed < delay)
        return;
    // Each glow is drawn before the line it lies behind.
    for (Renderable* part : {&partB, &partA, &partD, &partC})
        part->render();
}
