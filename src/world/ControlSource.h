#pragma once
// Where a player's machine reads its controls: the keys of the player's key
// bindings, the mouse and the settings that shape steering. The program's
// assembly installs one that reads the input service and the configuration;
// a loopback world and tests inject their own per machine, and put back the
// one they replaced. A machine without a source holds nothing.

#include <cstdint>
#include <vector>

// One finger on the screen.
struct TouchPoint {
    // Stays the same while the finger stays down.
    int32_t tag = 0;
    // In play-field coordinates (the design screen's middle at 0, 0, y up),
    // and the movement since the last frame.
    float x = 0.0f;
    float y = 0.0f;
    float dx = 0.0f;
    float dy = 0.0f;
    // Put down in this frame.
    bool bPressed = false;
};

struct PlayerControls {
    enum InputMode : int32_t { MODE_MOUSE = 1, MODE_TOUCH = 2 };
    int32_t inputMode = MODE_MOUSE;
    // The pointer in play-field coordinates, as the fingers.
    float pointerX = 0.0f;
    float pointerY = 0.0f;
    // Any mouse button or touch down.
    bool bPointerDown = false;
    // The bound keys of the local player, held now.
    bool bLeft = false;
    bool bRight = false;
    bool bUp = false;
    bool bDown = false;
    bool bFireKey = false;
    bool bMissileKey = false;
    // The mouse buttons chosen for fire and missile, held now.
    bool bFireButton = false;
    bool bMissileButton = false;
    // The first key (0..455) down now and up in the previous frame, 0 for none.
    int32_t newlyPressedKey = 0;
    // The last typed character, 0 for none.
    int32_t typedChar = 0;
    // The chat key was down in the previous frame and is up now.
    bool bChatKeyReleased = false;
    // The ship-speed setting, 0 to 4.
    int32_t shipSpeed = 2;
    // The fingers down now, and the touch settings: fire (0 every steering
    // finger fires, 1 and 2 the fire button, 3 a second finger), control
    // (0 absolute, 1 relative) and sensitivity (0 to 4).
    std::vector<TouchPoint> touches;
    int32_t touchFire = 0;
    int32_t touchControl = 0;
    int32_t touchSensitivity = 1;
};

class ControlSource {
public:
    static ControlSource* active();
    static void install(ControlSource* source);

    // The controls of local player localPlayer (0, or 1 for the second
    // player of a hosted game) on the machine whose host UID is given.
    virtual PlayerControls read(uint32_t hostUID, int32_t localPlayer) = 0;

protected:
    ~ControlSource() = default;
};
