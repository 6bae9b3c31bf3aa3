#pragma once
// A key of the name entry's on-screen keyboard: a click hands its character
// to the screen for this frame.

#include "shell/MenuItemButton.h"

class MenuItemKeyButton : public MenuItemButton {
public:
    MenuItemKeyButton(float x, float y, std::u16string label, char16_t character, char16_t* typedKey);

    void onClick() override;

    char16_t character;
    char16_t* pTypedKey;
};
