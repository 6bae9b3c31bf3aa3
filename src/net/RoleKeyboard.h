#pragma once
// The few keys the network roles read: F11 and F10 bend a role's clock while
// the debug features are unlocked, F11 hurries a playback along, and
// Ctrl+Alt+X is a client's emergency exit. The game hands its input service
// to the roles through this view; a role without one sees no key held.

class RoleKeyboard {
public:
    static constexpr int kKeyX = 0x2D;
    static constexpr int kKeyF10 = 0x44;
    static constexpr int kKeyF11 = 0x57;
    // The modifier state of Ctrl and Alt held, with or without Shift.
    static constexpr int kModifiersCtrlAlt = 4;

    virtual ~RoleKeyboard() = default;

    // Held in the latest poll.
    virtual bool isKeyDown(int key) const = 0;
    // Held in the latest poll and up in the one before.
    virtual bool wasKeyPressed(int key) const = 0;
    // The modifier state after the latest poll (0 none, 1 Shift, 2 Ctrl,
    // 3 Alt, 4 Ctrl and Alt, 5 Ctrl and Shift, 6 Alt and Shift).
    virtual int getModifiers() const = 0;
};
