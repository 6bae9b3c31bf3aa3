/*
 * Starts from the field's text, and on each commit stores the text in the field before the base
 * copies it to the target.
 */
#include "shell/MenuItemFieldEditBox.h"

#include "core/Utf8Field.h"

MenuItemFieldEditBox::MenuItemFieldEditBox(float x, float y, float z, std::u16string caption, std::u16string hint,
                                           char (&field)[32], int32_t maxLength, std::u16string* target)
    : MenuItemEditBox(x, y, z, std::move(caption), std::move(hint), maxLength, target), field(field)
{
    // This replaces any text the base took from the target.
    text = readUtf8Field(field, sizeof field);
}

void MenuItemFieldEditBox::commit()
{
    storeUtf8Field32(field, text);
    MenuItemEditBox::commit();
}
