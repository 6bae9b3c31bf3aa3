/*
 * Keeps an editable line in text. On each hovered tick it takes at most one typed character and
 * then copies the whole text to the target. The caret's visibility is worked out on every tick
 * from the absolute time, and renderValue draws from text and that flag alone.
 */
#include "shell/MenuItemEditBox.h"

#include "media/FontQuad.h"
#include "media/KivInput.h"

#include <cmath>

namespace {

constexpr char16_t kAllowed[] =
    u" !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_abcdefghijklmnopqrstuvwxyz{|}";
constexpr double kCaretBlinksPerSecond = 8.0;
constexpr char16_t kCaret[] = u"_";

}  // namespace

// A view over a namespace-scope array, so it stays valid for the whole run.
const std::u16string_view MenuItemEditBox::allowedCharacters{kAllowed};

MenuItemEditBox::MenuItemEditBox(float x, float y, float z, std::u16string caption, std::u16string hint,
                                 int32_t maxLength, std::u16string* target)
    : MenuItem(x, y, z, std::move(caption), std::move(hint)), maxLength(std::max(maxLength, 0)), pTarget(target)
{
    if (pTarget)
        text = *pTarget;
}

bool MenuItemEditBox::isAllowed(char16_t character)
{
    return character != 0 && allowedCharacters.find(character) != std::u16string_view::npos;
}

void MenuItemEditBox::tick(double time, double dt)
{
    MenuItem::tick(time, dt);
    // A disabled box hides its caret and neither takes input nor commits.
    if (bDisabled) {
        bCaretVisible = false;
        return;
    }
    if (bHovered) {
        takeTypedCharacter();
        commit();
    }
    // For example, at 0.1 s floor(0.8) is 0, which is even, so the caret shows. At 0.2 s
    // floor(1.6) is 1, so it hides. Each phase lasts 1/8 s.
    bCaretVisible = bHovered && (int64_t(std::floor(time * kCaretBlinksPerSecond)) % 2) == 0;
}

void MenuItemEditBox::takeTypedCharacter()
{
    const KivInput* input = KivInput::active();
    const char16_t typed = input ? input->typedCharacter() : u'\0';
    if (typed == 0)
        return;
    // Backspace returns before onCharacter, so subclasses hear only of other characters.
    if (typed == kBackspace) {
        if (!text.empty())
            text.pop_back();
        return;
    }
    if (text.size() < size_t(maxLength) && isAllowed(typed))
        text.push_back(typed);
    // This runs even when the character was refused for length or alphabet, so a subclass may
    // rework unchanged text.
    onCharacter();
}

void MenuItemEditBox::commit()
{
    if (pTarget)
        *pTarget = text;
}

// Centred on the text with its caret, so that the text stands still while
// the caret blinks.
void MenuItemEditBox::renderValue(const Vec3&)
{
    const std::u16string withCaret = text + kCaret;
    // The scale is measured on the text without the caret, while the centring width includes the
    // caret.
    const float fit = fitScale(text);
    const float width = pFont->measureText(withCaret, false).x * fit;
    drawTextOnItem(bCaretVisible ? withCaret : text, -width / 2.0f, 0.0f, 18, fit, false);
}
