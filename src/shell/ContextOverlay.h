#pragma once
// A menu screen that is also a replicated object of the game's world: it
// opens above the world on every machine, the world stands still while it is
// open, and it closes by asking the root object, which removes it
// everywhere. Its own bFinished and the Escape key become that request; a
// close asked for in the overlay's first tenth of a second is dropped.

#include "shell/ContextMenu.h"
#include "world/WorldOverlay.h"

class MyRootObject;

class ContextOverlay : public ContextMenu, public WorldOverlay {
public:
    KIV_DECLARE_CLASS()

    static constexpr double kDefaultCloseDelay = 0.1;

    ContextOverlay();

    using ContextMenu::onActivate;
    using ContextMenu::onClose;
    // What the root object calls on a client: the first activation, the
    // close for good, and the overlay's frame.
    void onActivate() override { onActivate(true); }
    void onClose() override { onClose(true); }
    void tickFrame(double time, double dt) override { ContextMenu::tickFrame(time, dt); }
    void renderFrame() override { ContextMenu::renderFrame(); }

    void tickContents(double time, double dt) override;

    // The root object of the running role's world, or null.
    static MyRootObject* worldRoot();
    // The running role's root has a chat input open.
    static bool isChatOpen();

    double closeDelay = kDefaultCloseDelay;
    bool bCloseRequested = false;
};
