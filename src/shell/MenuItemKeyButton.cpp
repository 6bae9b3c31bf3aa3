/*
 * A keyboard key at depth 0 with no hint; its click runs the button's own click, then writes its
 * character through the screen's pointer, which must be non-null.
 */
#include "shell/MenuItemKeyButton.h"

MenuItemKeyButton::MenuItemKeyButton(float x, float y, std::u16string label, char16_t keyCharacter,
                                     char16_t* typedKey)
    : MenuItemButton(x, y, 0.0f, std::move(label), u""), character(keyCharacter), pTypedKey(typedKey)
{
}

void MenuItemKeyButton::onClick()
{
    MenuItemButton::onClick();
    *pTypedKey = character;
}
