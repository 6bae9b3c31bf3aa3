#pragma once
// An edit box bound to a 32-byte UTF-8 field of a stored record: it starts
// with the field's text and stores what is typed back into the field (cut to
// 31 bytes on a character boundary), and into a wide string when one is bound.

#include "shell/MenuItemEditBox.h"

class MenuItemFieldEditBox : public MenuItemEditBox {
public:
    MenuItemFieldEditBox(float x, float y, float z, std::u16string caption, std::u16string hint, char (&field)[32],
                         int32_t maxLength, std::u16string* target = nullptr);

    void commit() override;

    char (&field)[32];
};
