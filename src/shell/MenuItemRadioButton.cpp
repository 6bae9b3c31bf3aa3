/*
 * A radio button with a fixed frame width and its caption on the far side. A click writes its
 * value into the shared selection, and render marks the button while the selection equals that
 * value.
 */
#include "shell/MenuItemRadioButton.h"

#include "shell/ContextMenu.h"

namespace {

// The font's tick mark.
constexpr char16_t kRadioMark[] = u"\x01";

}  // namespace

MenuItemRadioButton::MenuItemRadioButton(float x, float y, float z, std::u16string caption, std::u16string hint,
                                         int32_t* selection, int32_t value)
    : MenuItemButton(x, y, z, std::move(caption), std::move(hint)), pSelection(selection), value(value)
{
    setFrameWidth(kFrameWidth);
    captionLocation = captionFar;
}

void MenuItemRadioButton::onClick()
{
    MenuItemButton::onClick();
    // A button with no selection pointer clicks without storing anything.
    if (pSelection)
        *pSelection = value;
}

void MenuItemRadioButton::render()
{
    MenuItemButton::render();
    if (!bHidden && pSelection && *pSelection == value)
        drawTextOnItem(kRadioMark, 0.0f, 0.0f, 20, 1.0f, false);
}
