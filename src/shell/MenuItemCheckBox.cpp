/*
 * Flips the bound flag and fires onClick on each tick that finds the box hovered, enabled and some
 * pointer down. While the flag is set, it draws a mark glyph on the centre of the frame.
 */
#include "shell/MenuItemCheckBox.h"

#include "media/KivInput.h"

namespace {

constexpr char16_t kMark[] = u"\x01";

}  // namespace

MenuItemCheckBox::MenuItemCheckBox(float x, float y, float z, std::u16string caption, std::u16string hint,
                                   bool* value)
    : MenuItem(x, y, z, std::move(caption), std::move(hint)), pValue(value)
{
    setFrameWidth(kFrameWidth);
}

void MenuItemCheckBox::tick(double time, double dt)
{
    MenuItem::tick(time, dt);
    KivInput* input = KivInput::active();
    if (bHovered && !bDisabled && input && input->isAnyPointerDown()) {
        // With no bound flag, the press still counts as a click.
        if (pValue)
            *pValue = !*pValue;
        onClick();
    }
}

void MenuItemCheckBox::render()
{
    MenuItem::render();
    if (!bHidden && pValue && *pValue)
        drawTextOnItem(kMark, 0.0f, 0.0f, 20, 1.0f, false);
}
