#pragma once
// The overlay that plays one numbered sequence of story scenes between
// planets: every machine makes it under one UID when the game flow opens
// it, and each client builds the scenes of its stack and plays them one
// after another. A click, a touch or the local player's fire key skips the
// scene on screen; after the last scene the stack closes everywhere.

#include "core/KivBase.h"
#include "shell/ContextOverlay.h"

#include <cstdint>
#include <string>
#include <vector>

class Context;

class OverlayStack : public ContextOverlay {
public:
    KIV_DECLARE_CLASS()

    static constexpr int32_t kFirstStack = 1;
    static constexpr int32_t kLastStack = 14;
    static bool isKnownStack(int32_t number) { return number >= kFirstStack && number <= kLastStack; }
    // The fire control of the key bindings.
    static constexpr int kFireControl = 4;

    // One scene of a sequence: its class, and for the chapter map the
    // chapter and the music it plays.
    struct SceneEntry {
        std::u16string className;
        int32_t chapter = 0;
        std::u16string music;
    };
    // The scenes of a stack in playing order; none for a number outside 1 to 14.
    static std::vector<SceneEntry> scenesOf(int32_t stackNumber);
    // The game flow opens its story scenes as overlay stacks: between
    // planets and at the end; the scenes' closing wipe is the game screen's.
    static void installAsTheStoryOverlay();
    // The game flow opens no story, and a scene's wipe covers nothing.
    static void uninstallAsTheStoryOverlay();

    OverlayStack();
    ~OverlayStack() override;

    // The remote call: stores the number on the server and every client.
    void selectStack(int32_t number);
    void local_selectStack(int32_t number);
    void netReplicate(Packet& packet) override;
    // On clients: builds the scenes of the stack and closes the wipe.
    void netPostReplicate() override;
    void onClose(bool closed) override;
    using ContextOverlay::onClose;
    void tickContents(double time, double dt) override;
    void renderContents() override;

    // Appends a scene to play last.
    void addScene(Context* scene);
    Context* firstScene() const;

    int32_t stackNumber = 0;
    // The scene activated last; for comparison only.
    Context* currentScene = nullptr;
    // The scenes still to play, the first on screen. Owns them.
    KivBase scenes;

private:
    bool isSkipPressed() const;
};
