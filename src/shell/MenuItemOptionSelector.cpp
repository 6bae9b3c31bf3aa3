/*
 * Turns pointer presses into value steps and draws the value between two arrow glyphs. Each tick,
 * while the item is enabled and hovered and a pointer is down, stepByArrow measures the pointer
 * against each arrow's point, steps and clamps the shared value, and onClick then tells the owner.
 * render draws only the arrows that can still change the value, and subclasses draw the value
 * itself through renderValue and drawValueText.
 */
#include "shell/MenuItemOptionSelector.h"

#include "core/FormatString.h"
#include "core/KivCore.h"
#include "media/Context.h"
#include "media/FontQuad.h"
#include "media/KivInput.h"
#include "shell/ContextMenu.h"

#include <algorithm>

namespace {

// The font's arrow glyphs.
constexpr char16_t kLeftArrow[] = u"\x07";
constexpr char16_t kRightArrow[] = u"\x08";

}  // namespace

MenuItemOptionSelector::MenuItemOptionSelector(float x, float y, float z, int32_t* value, int32_t minValue,
                                               int32_t maxValue, int32_t step, std::u16string caption,
                                               std::u16string hint)
    : MenuItem(x, y, z, std::move(caption), std::move(hint)), pValue(value), minValue(minValue),
      maxValue(maxValue), step(step)
{
}

Vec3 MenuItemOptionSelector::getNavigationPoint(int index)
{
    // Press points lie kArrowPressInset inside each frame end: for a frame 200 wide, reach is 100
    // - 24 = 76, so the points are x - 76 and x + 76.
    const float reach = frameWidth() / 2.0f - kArrowPressInset;
    if (index == 0)
        return findContext()->screenPointFor({position.x - reach, position.y, position.z});
    if (index == 1)
        return findContext()->screenPointFor({position.x + reach, position.y, position.z});
    return {-1.0f, -1.0f, -1.0f};
}

void MenuItemOptionSelector::tick(double time, double dt)
{
    MenuItem::tick(time, dt);
    KivInput* input = KivInput::active();
    if (bDisabled || !bHovered || !input || !input->isAnyPointerDown())
        return;
    // Stepping comes before onClick, so the owner already sees the new value.
    stepByArrow();
    onClick();
}

void MenuItemOptionSelector::stepByArrow()
{
    if (!pValue)
        return;
    const float reach = frameWidth() / 2.0f - kArrowPressInset;
    // Both tests run, so a pointer within reach of both arrows steps down and back up.
    // layoutDirection flips the sign: with step 5 and direction -1, a press near the left arrow
    // adds 5.
    if (isNearArrow(-reach))
        *pValue -= step * layoutDirection;
    if (isNearArrow(reach))
        *pValue += step * layoutDirection;
    *pValue = std::clamp(*pValue, minValue, std::max(minValue, maxValue));
}

bool MenuItemOptionSelector::isNearArrow(float localX) const
{
    // With no core or current context there is no pointer to measure, so neither arrow counts as
    // pressed.
    if (!kivCore || !kivCore->pCurrentContext)
        return false;
    // The arrow's local point goes through the item's transform into the space of the context's
    // pointer; the squared limit of 2500 means a radius of 50 units.
    const Vec3 arrow = xform.transformCoord({localX, 0.0f, 0.0f});
    const Vec3& pointer = kivCore->pCurrentContext->pointerPosition;
    const float dx = arrow.x - pointer.x;
    const float dy = arrow.y - pointer.y;
    const float dz = arrow.z - pointer.z;
    return dx * dx + dy * dy + dz * dz < kArrowReachSquared;
}

void MenuItemOptionSelector::render()
{
    MenuItem::render();
    if (!bHidden && !bDisabled)
        renderArrows();
}

void MenuItemOptionSelector::renderArrows()
{
    if (!pValue)
        return;
    KivInput* input = KivInput::active();
    uint32_t colour = colorNormal;
    // On touch input the arrows keep the normal colour; otherwise they take the hover colour with
    // its alpha set by highlight, so highlight 0.5 gives alpha 127.
    if (!input || input->inputMode != KivInput::INPUT_TOUCH)
        colour = (colorHover & 0x00FFFFFF) | (uint32_t(highlight * 255.0) << 24);
    const bool bCanLower = *pValue > minValue;
    const bool bCanRaise = *pValue < maxValue;
    // In right-to-left layout the left arrow raises the value, so it is shown while the value is
    // below maxValue.
    const bool bLeftShown = layoutDirection > 0 ? bCanLower : bCanRaise;
    const bool bRightShown = layoutDirection > 0 ? bCanRaise : bCanLower;
    // The glyphs stand nearer the frame ends than the press points (15 against 24): for a 200-wide
    // frame they sit at x - 85 and x + 85.
    const float inset = frameWidth() / 2.0f - kArrowGlyphInset;
    if (bLeftShown)
        pFont->drawText({position.x - inset, position.y, position.z}, colour, 18, kLeftArrow);
    if (bRightShown)
        pFont->drawText({position.x + inset, position.y, position.z}, colour, 24, kRightArrow);
}

void MenuItemOptionSelector::renderValue(const Vec3&)
{
    // Without a value pointer nothing is drawn; otherwise the number is written in decimal at full
    // scale.
    if (pValue)
        drawValueText(formatString(u"%d", *pValue), 1.0f);
}

void MenuItemOptionSelector::drawValueText(std::u16string_view text, float textScale)
{
    drawTextOnItem(text, 0.0f, 0.0f, 20, textScale, bShadowed);
}
