/*
 * Binds a code field to an edit box of at most 19 characters and regroups the text after every
 * typed character.
 */
#include "shell/MenuItemCodeEditBox.h"

MenuItemCodeEditBox::MenuItemCodeEditBox(float x, float y, float z, std::u16string caption, std::u16string hint,
                                         char (&field)[32])
    : MenuItemFieldEditBox(x, y, z, std::move(caption), std::move(hint), field, kMaxLength)
{
    setFrameWidth(kWidth);
}

void MenuItemCodeEditBox::onCharacter()
{
    text = regroup(text);
}

std::u16string MenuItemCodeEditBox::regroup(std::u16string_view text)
{
    std::u16string grouped;
    size_t symbols = 0;
    for (char16_t c : text) {
        if (kSymbols.find(c) == std::u16string_view::npos)
            continue;
        if (symbols > 0 && symbols % 4 == 0)
            grouped.push_back(u'-');
        grouped.push_back(c);
        ++symbols;
    }
    // For example, "acde" gets a trailing "-". Typing "f" gives "acde-f", because the dash is
    // skipped as a non-symbol and put back. At 16 symbols the text is 19 long, so no dash follows.
    if (symbols > 0 && symbols % 4 == 0 && grouped.size() < size_t(kMaxLength))
        grouped.push_back(u'-');
    return grouped;
}
