#pragma once
// The main menu: the bottom screen of the stack for the whole run. The title,
// the greeting of the current player, start, hall of fame, options and
// credits, and quit in the corner. Every time it comes to the top it saves
// the configuration and the profiles; when it closes the game ends.

#include "shell/ContextMenu.h"

class MenuItemButton;

class ContextMainMenu : public ContextMenu {
public:
    // The screens its buttons open that live elsewhere in the shell: the
    // program's assembly installs how each is made. Until then the button
    // only clicks.
    enum Destination { SOLO_GAME, OPTIONS, HALL_OF_FAME, DESTINATION_COUNT };
    using ScreenMaker = Context* (*)();
    static void setScreenMaker(Destination destination, ScreenMaker maker);

    ContextMainMenu();

    // What the start button opens; nothing here.
    virtual void openSoloGame();
    void onActivate(bool first) override;
    void onClose(bool closed) override;
    void tickContents(double time, double dt) override;

    MenuItemButton* pStartGameButton = nullptr;
    MenuItemButton* pHallOfFameButton = nullptr;
    MenuItemButton* pOptionsButton = nullptr;
    MenuItemButton* pCreditsButton = nullptr;

protected:
    // Puts the installed screen for destination on the stack, if there is one.
    void open(Destination destination);
    void openScreen(Context* screen);
};
