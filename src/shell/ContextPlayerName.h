#pragma once
// Asks for the name of a new player profile: typed on the keyboard, or on an
// on-screen keyboard in touch mode. OK (or Enter) adds the profile and makes
// it current. Opened from the main menu for a nameless profile, it cannot be
// escaped.

#include "shell/ContextMenu.h"

#include <string>

class MenuItemButton;
class TextLabel;

class ContextPlayerName : public ContextMenu {
public:
    static constexpr size_t kMaxNameLength = 16;
    static constexpr char16_t kBackspace = 8;
    static constexpr char16_t kEnter = 13;

    explicit ContextPlayerName(bool bEscapable);

    // Makes the whole content anew for the input mode; the typed name stays.
    void build();
    void onInputModeChange() override;
    void tickContents(double time, double dt) override;
    void renderContents() override;

    MenuItemButton* pOkButton = nullptr;
    TextLabel* pNameLabel = nullptr;
    std::u16string playerName;
    char16_t typedKey = 0;

private:
    void type(char16_t character);
    void showName();
};
