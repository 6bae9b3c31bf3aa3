#pragma once
// The root screen, ticked and drawn by the frame loop. Its children are a
// stack of screens: the last is the top screen, the only one ticked, drawn
// and picked. It closes finished screens, tells screens when they come to the
// top or are covered, handles Escape (closing the top screen, or asking
// first) and the skip keys, and draws the mouse pointer and the full-screen
// wipe above the top screen. An empty stack ends the game.

#include "media/Context.h"

#include <cstdint>
#include <string>

class FadingOverlay;
class MousePointer;

class ContextManager : public Context {
public:
    KIV_DECLARE_CLASS()

    ContextManager();
    // The screens still on the stack belong to whoever made them.
    ~ContextManager() override;

    KivBase* pickObject(int& skip) override;
    void tickContents(double time, double dt) override;
    void renderContents() override;

    // The screen on top of the stack, or null.
    Context* topScreen() const;

    // Makes the pop-up that asks before a screen closes on Escape: the
    // question, the two answers, and where the answer goes (0 for the first).
    // The program's assembly installs the shell's: the pop-up is one of its menus.
    using ConfirmationMaker = Context* (*)(const std::u16string& question, const std::u16string& yes,
                                           const std::u16string& no, int32_t* answer);
    static void setConfirmationMaker(ConfirmationMaker maker);

    // The Escape key's index.

    bool bQuit = false;
    Context* pPointerLayer = nullptr;
    MousePointer* pMousePointer = nullptr;
    Context* pFadeLayer = nullptr;
    FadingOverlay* pFadingOverlay = nullptr;
    Context* pActiveScreen = nullptr;
    Context* pTopScreen = nullptr;
    float shownFrameRate = 0.0f;
    double nextFrameRateUpdate = 0.0;
    int32_t confirmAnswer = -1;
    // The keys that skip a skippable screen: control 4 of the two local
    // players (the game's key bindings replace these defaults).
    int32_t skipKeys[2] = {57, 42};
    // The display settings' frame-rate option: the rate is drawn in the top
    // right corner over every screen that does not hide it, in the font of
    // that resource name (nothing is drawn before the loader has made it).
    bool bShowFrameRate = false;
    std::u16string frameRateFont;

private:
    void closeFinishedScreens();
    void activateTopScreen();
    void handleEscapeAndSkipKeys();
    void askBeforeEscaping();
    void resetHover();
    void renderFrameRate(const Context& top);
};
