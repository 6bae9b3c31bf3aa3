#pragma once
// The overlay that stops the game, which the world root opens and the shell
// builds: the pause menu or a cut-scene stack, a registered object that every
// machine holds. The shell installs how the pause menu is made.

#include <cstdint>

class KivBase;

class WorldOverlay {
public:
    using Maker = KivBase* (*)();
    // How the server makes its pause menu: a registered class that is also a
    // WorldOverlay, not yet registered.
    static void setPauseMenuMaker(Maker maker);
    static Maker pauseMenuMaker();

    virtual ~WorldOverlay() = default;
    // On a client when the overlay opens, and when it closes.
    virtual void onActivate() = 0;
    virtual void onClose() = 0;
    // The overlay's frame on a client.
    virtual void tickFrame(double time, double dt) = 0;
    virtual void renderFrame() = 0;
    // Whether the overlay draws the game behind it (the pause menu does, a
    // cut-scene covers it).
    virtual bool showsGameBehind() const { return false; }
};
