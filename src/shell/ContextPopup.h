#pragma once
// The modal message and question box: a framed panel with an optional title,
// a wrapped message and up to two buttons, drawn over the screen that opened
// it. The answer goes through a pointer its owner keeps: -1 while open (or
// closed any other way), 0 for the first button, 1 for the second.
//
// The screen stack opens one to ask "Are you sure?" before closing a screen
// on Escape, and buttons with a confirmation text ask through one.

#include "shell/ContextMenu.h"

#include <string>

class MenuItemButton;

class ContextPopup : public ContextMenu {
public:
    // Panel widths and heights, in design units.
    static constexpr float kNarrowest = 192.0f;
    static constexpr float kNarrowestWithButtons = 330.0f;
    static constexpr float kButtonRowHeight = 50.0f;
    static constexpr float kPanelBorder = 100.0f;
    static constexpr float kButtonOffset = 85.0f;
    static constexpr int32_t kButtonWidth = 160;

    ContextPopup();

    // The question the screen stack asks before closing a screen on Escape,
    // with its two answers: the maker the assembly gives the screen stack.
    static Context* makeConfirmation(const std::u16string& question, const std::u16string& yes,
                                     const std::u16string& no, int32_t* answer);

    // Writes -1 through the answer pointer, then lays out the panel, the
    // title, the message and one button per button text that is not empty. A
    // pop-up with fewer than two buttons is skippable: the screen stack closes
    // it on either player's fire key or a pointer press, leaving the answer -1.
    void build();
    // A button was chosen: 0 the first, 1 the second. The pop-up ends.
    void answer(int button);

    void onActivate(bool first) override;
    void tickContents(double time, double dt) override;
    // The screen below first, whole, so that the pop-up stands over it.
    void renderContents() override;

    Vec3 popupPosition;
    std::u16string title;
    std::u16string body;
    std::u16string firstButtonText;
    std::u16string secondButtonText;
    int32_t* pResult = nullptr;
    MenuItemButton* pFirstButton = nullptr;
    MenuItemButton* pSecondButton = nullptr;
    // The panel's size without its border, as build() found it.
    float panelWidth = 0.0f;
    float panelHeight = 0.0f;
    int32_t buttonCount = 0;

private:
    MenuItemButton* addButton(const std::u16string& text, float x, float y);
};
