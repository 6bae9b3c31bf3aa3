#pragma once
// A line of text entry. While the pointer (or the keys' cursor) rests on the
// box, the character typed in the frame is taken: backspace removes the
// last character, any other is added when the text is shorter than its
// limit and the character is one the box allows. Nothing else gets in,
// whatever the keyboard or the input method sends. The text goes to its
// target at once; a caret blinks four times a second.

#include "shell/MenuItem.h"

#include <string>
#include <string_view>

class MenuItemEditBox : public MenuItem {
public:
    static constexpr char16_t kBackspace = 8;
    // The space and the printable ASCII characters up to '}', without the
    // backquote: 93 in all. The tilde is not among them.
    static const std::u16string_view allowedCharacters;

    MenuItemEditBox(float x, float y, float z, std::u16string caption, std::u16string hint, int32_t maxLength,
                    std::u16string* target);

    void tick(double time, double dt) override;
    void renderValue(const Vec3& at) override;

    // A character was added; screens that react to typing override it.
    virtual void onCharacter() {}
    // Writes the text to the target; boxes bound to other storage write there too.
    virtual void commit();

    static bool isAllowed(char16_t character);

    std::u16string text;
    int32_t maxLength;
    std::u16string* pTarget;
    bool bCaretVisible = false;

private:
    void takeTypedCharacter();
};
