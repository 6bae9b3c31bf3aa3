#pragma once
// The pause menu: opened on the server for every player when any player
// presses Escape or Pause, shown on every client over the still game. It
// resumes the game for everybody, quits it for the player who clicks
// "Quit game", and mutes the audio. In a network game it shows where the
// other players point.

#include "media/Vec3.h"
#include "shell/ContextOverlay.h"

class MenuItemButton;

class ContextPauseMenu : public ContextOverlay {
public:
    KIV_DECLARE_CLASS()

    static constexpr float kFrameSize = 384.0f;
    // Where a player's name stands beside the pointer.
    static constexpr float kNameOffsetX = 35.0f;
    static constexpr float kNameOffsetY = -30.0f;

    ContextPauseMenu();

    using ContextOverlay::onActivate;
    using ContextOverlay::onClose;
    void onActivate(bool first) override;
    void onClose(bool closed) override;
    void tickContents(double time, double dt) override;
    void renderContents() override;
    // The still game is drawn behind the menu.
    bool showsGameBehind() const override { return true; }

    MenuItemButton* resumeButton = nullptr;
    MenuItemButton* quitButton = nullptr;
    Vec3 savedCursorPosition;
    int32_t savedInputMode = 0;

private:
    void renderOtherPointers();
};
