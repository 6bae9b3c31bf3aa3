#pragma once
// The authorization code: sixteen symbols from a 32-letter alphabet (lower-case
// letters without b, i, o, u and z, and the digits), kept in groups of four
// joined by "-" as they are typed.

#include "shell/MenuItemFieldEditBox.h"

#include <string_view>

class MenuItemCodeEditBox : public MenuItemFieldEditBox {
public:
    static constexpr std::u16string_view kSymbols = u"acdefghjklmnpqrstuvwxy1234567890";
    static constexpr int32_t kMaxLength = 19;
    static constexpr int32_t kWidth = 384;

    MenuItemCodeEditBox(float x, float y, float z, std::u16string caption, std::u16string hint, char (&field)[32]);

    void onCharacter() override;

    // The symbols of a text in groups of four, with a "-" waiting after a
    // full group while there is room for another.
    static std::u16string regroup(std::u16string_view text);
};
