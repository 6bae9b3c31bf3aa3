#pragma once
// One mouse press or touch contact, followed from the moment it goes down
// until it is released. The window hooks create pointers and write their raw
// window positions, times and frame stamps; the input poll ticks them, which
// maps them onto the design screen, derives a velocity and steps them through
// their states: 0 new, 1 pressed, 2 held, 3 released. The one-tick flags
// (pressed, released, tapped) are what menu and game code read. A pointer in
// state 3 is deleted by the tick after it entered it.

#include "core/KivBase.h"
#include "media/Vec3.h"

#include <cstdint>

class InputPointer : public KivBase {
public:
    static constexpr int STATE_NEW = 0;
    static constexpr int STATE_PRESSED = 1;
    static constexpr int STATE_HELD = 2;
    static constexpr int STATE_RELEASED = 3;

    // A pointer moved further than this many window pixels from its start is
    // a drag, not a tap.
    static constexpr float kTapDistance = 20.0f;

    InputPointer();

    void tick(double time, double step) override;
    void onStateChange() override;

    // The frame about to run takes the release; the pointer no longer belongs
    // to its contact.
    void release(double now, int32_t frame, float x, float y);

    int32_t id;
    Vec3 startWindowPosition;
    Vec3 windowPosition;
    Vec3 previousWindowPosition;
    Vec3 pressPosition;
    Vec3 position;
    Vec3 frameDelta;
    Vec3 velocity;
    double time = 0.0;
    double previousTime = 0.0;
    // The object that has taken this pointer for itself; only its users write it.
    KivBase* handled = nullptr;
    // What game code uses the pointer for.
    int32_t usage = 0;
    // The touch contact's tag; 0 for the mouse; -1 once released and for synthetic clicks.
    int32_t tag = -1;
    int32_t pressFrame = -1;
    int32_t releaseFrame = -1;
    int32_t moveFrame = -1;
    bool bPressed = false;
    bool bReleased = false;
    bool bDown = false;
    bool bTapped = false;
    bool bMoved = false;

private:
    void updateVelocity(double now, int32_t frame);
    void stepState(int32_t frame);
    void enterState(int32_t newState);
    static bool hasHappened(int32_t stamp, int32_t frame) { return stamp >= 0 && stamp <= frame; }
};
