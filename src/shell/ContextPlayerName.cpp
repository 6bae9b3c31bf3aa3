/*
 * Collects a profile name one character per tick, from typedKey (set by the touch keys) or else
 * the keyboard, and shows it centred with a blinking caret. build lays out the frame, label and OK
 * button, plus 28 keys in touch mode, and runs again whenever the input mode changes. On OK or
 * Enter, a trimmed non-empty name becomes a new profile, in-game help is turned on and the page
 * finishes.
 */
#include "shell/ContextPlayerName.h"

#include "app/Global.h"
#include "core/FormatString.h"
#include "core/ResourceManager.h"
#include "engine/Kiv.h"
#include "media/FontQuad.h"
#include "media/KivInput.h"
#include "media/Sound.h"
#include "media/TextLabel.h"
#include "shell/ButtonFrame.h"
#include "shell/GUItheme.h"
#include "shell/MenuItemButton.h"
#include "shell/MenuItemKeyButton.h"
#include "text/Language.h"

#include <cmath>

namespace {

constexpr float kKeyWidth = 72.0f;
constexpr float kKeyStep = 74.0f;
constexpr int kKeysPerRow = 7;
// Left-aligned through the system font, so that any typed character shows.
constexpr int32_t kEntryNameAlignment = 2 + 512;

Sound& pop()
{
    return *static_cast<Sound*>(ResourceManager::active()->find(true, u"pop"));
}

std::u16string nameText(StringId id)
{
    return kiv->pLanguage->getText(id);
}

std::u16string trimmed(const std::u16string& name)
{
    // Spaces and ASCII 9 to 13 are cut from both ends: "  ab " becomes "ab", and a name of spaces
    // alone becomes empty.
    auto isSpace = [](char16_t c) { return c == u' ' || (c >= 9 && c <= 13); };
    size_t first = 0;
    size_t last = name.size();
    while (first < last && isSpace(name[first]))
        ++first;
    while (last > first && isSpace(name[last - 1]))
        --last;
    return name.substr(first, last - first);
}

}  // namespace

ContextPlayerName::ContextPlayerName(bool bCanEscape)
{
    bDeleteWhenClosed = true;
    bEscapable = bCanEscape;
    bMenuInputEnabled = false;
    pop().play();
    build();
}

void ContextPlayerName::build()
{
    // Both the children and the menu items are destroyed before rebuilding, while playerName, a
    // member, survives.
    destroyChildren();
    menuItems.destroyChildren();
    const bool bTouch = kiv->pKivInput && kiv->pKivInput->inputMode == KivInput::INPUT_TOUCH;
    addChild(new ButtonFrame(0.0f, 0.0f, 0.0f, 640.0f, bTouch ? 400.0f : 256.0f, true, nameText(STR_ENTERYOURNAME)));
    pNameLabel = new TextLabel({0.0f, bTouch ? 150.0f : 50.0f, 0.0f}, u"", GUItheme::findFont(u"fontLarge"),
                               0xFFFFFFFF);
    pNameLabel->bShadow = false;
    addChild(pNameLabel);
    pOkButton = new MenuItemButton(0.0f, bTouch ? -150.0f : -80.0f, 0.0f, nameText(STR_OK), u"");
    pOkButton->setFrameWidth(160);
    addMenuItem(pOkButton);
    if (!bTouch)
        return;
    // Letters fill rows of seven with the fourth column at x 0, so 'a' is at -222 and 'g' at 222.
    // Each row is 50 lower, so 'z' (i 25) is at x 74, y -100, and space (148) and backspace (222)
    // finish that row.
    for (int i = 0; i < 26; ++i) {
        const char16_t letter = char16_t(u'a' + i);
        auto* key = new MenuItemKeyButton(float(i % kKeysPerRow - 3) * kKeyStep, 50.0f - float(i / kKeysPerRow) * 50.0f,
                                          std::u16string(1, letter), letter, &typedKey);
        key->setFrameWidth(int32_t(kKeyWidth));
        addChild(key);
        registerMenuItem(key);
    }
    auto* space = new MenuItemKeyButton(148.0f, -100.0f, u" ", u' ', &typedKey);
    auto* backspace = new MenuItemKeyButton(222.0f, -100.0f, std::u16string(1, char16_t(3)), kBackspace, &typedKey);
    for (MenuItemKeyButton* key : {space, backspace}) {
        key->setFrameWidth(int32_t(kKeyWidth));
        addChild(key);
        registerMenuItem(key);
    }
}

void ContextPlayerName::onInputModeChange()
{
    // Touch mode switches to pointer navigation before the layout is made anew.
    if (kiv->pKivInput && kiv->pKivInput->inputMode == KivInput::INPUT_TOUCH)
        setMenuNavigationMode(NAVIGATION_POINTER);
    build();
}

void ContextPlayerName::type(char16_t character)
{
    // Backspace on an empty name does nothing. Otherwise it plays the pop at double frequency.
    if (character == kBackspace) {
        if (!playerName.empty()) {
            pop().playAtFrequency(2.0f);
            playerName.pop_back();
        }
    } else if (character >= 32 && playerName.size() < kMaxNameLength) {
        pop().play();
        playerName.push_back(character);
    }
}

void ContextPlayerName::showName()
{
    // floor(time * 8) changes every eighth of a second, so the caret is shown and hidden in turn,
    // four times a second.
    const bool bCaret = int64_t(std::floor(time * 8.0)) % 2 == 0;
    pNameLabel->text = playerName + (bCaret ? u"_" : u"");
    pNameLabel->flags = kEntryNameAlignment;
    // The width is always measured with the caret, so the name does not shift when the caret
    // blinks.
    const float width = pNameLabel->pFont->measureText(playerName + u"_", true, kEntryNameAlignment).x;
    pNameLabel->setPosition({-width / 2.0f, pNameLabel->position.y, 0.0f});
}

void ContextPlayerName::tickContents(double now, double step)
{
    // typedKey is cleared before the base tick, in which a pressed touch key can write to it
    // through its pointer.
    typedKey = 0;
    ContextMenu::tickContents(now, step);
    // A touch key wins over the keyboard in the same tick.
    const char16_t character = typedKey ? typedKey : (kiv->pKivInput ? kiv->pKivInput->typedCharacter() : u'\0');
    type(character);
    showName();
    const std::u16string name = trimmed(playerName);
    // OK is disabled while the trimmed name is empty, and a click counts only while it is enabled.
    pOkButton->bDisabled = name.empty();
    const bool bOk = !pOkButton->bDisabled && pOkButton->bClicked;
    pOkButton->bClicked = false;
    // The profile is added under the trimmed name, so "  ab " is stored as "ab".
    if ((bOk || character == kEnter) && !name.empty()) {
        Global* global = Global::active();
        global->profiles.addProfile(name);
        global->configuration.bInGameHelp = true;
        bFinished = true;
    }
}

void ContextPlayerName::renderContents()
{
    if (KivBase* below = pPrev ? static_cast<KivBase*>(pPrev) : nullptr)
        static_cast<Context*>(below)->renderFrame();
    ContextMenu::renderContents();
}
