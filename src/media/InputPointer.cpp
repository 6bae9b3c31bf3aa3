/*
 * Steps one pointer per tick. The window position written by release or by the window hooks is
 * mapped onto the design screen, and the frame's movement and a velocity are derived from it. The
 * state machine then advances by frame stamps, with hasHappened treating -1 as never. Each state
 * change clears and sets the one-tick flags in onStateChange.
 */
#include "media/InputPointer.h"

#include "core/KivCore.h"
#include "media/KivGraphics.h"

#include <cmath>

namespace {

// Every pointer gets the next number, for the life of the program.
int32_t nextPointerId = 0;

// Slower than this, in design units per second, a pointer counts as still.
constexpr float kSlowestVelocity = 10.0f;
// A pointer that has not moved for more than this many frames has no velocity.
constexpr int32_t kVelocityFrames = 10;

Vec3 difference(const Vec3& a, const Vec3& b)
{
    return Vec3{a.x - b.x, a.y - b.y, a.z - b.z};
}

float length(const Vec3& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

Vec3 toVirtual(const Vec3& window)
{
    Vec3 result;
    KivGraphics::active()->windowToVirtual(result, window.x, window.y, window.z);
    return result;
}

}  // namespace

InputPointer::InputPointer() : id(nextPointerId++) {}

void InputPointer::release(double now, int32_t frame, float x, float y)
{
    previousTime = time;
    time = now;
    releaseFrame = frame;
    windowPosition.x = x;
    windowPosition.y = y;
    tag = -1;
}

void InputPointer::tick(double time, double step)
{
    KivBase::tick(time, step);
    // Velocity and state both compare their stamps against this frame counter, so a stamp set for
    // this frame takes effect in this tick.
    const int32_t frame = kivCore->frameCounter;
    const Vec3 oldPosition = position;
    position = toVirtual(windowPosition);
    frameDelta = difference(position, oldPosition);
    updateVelocity(this->time, frame);
    stepState(frame);
}

void InputPointer::updateVelocity(double now, int32_t frame)
{
    // Velocity is measured only on a frame that moved and did not release, from the mapped
    // previous window position over the time since then: 5 units in 0.02 s gives 250 units per
    // second, and anything under 10 counts as still.
    if (moveFrame == frame && releaseFrame != frame) {
        double dt = now - previousTime;
        if (dt > 0.0) {
            Vec3 moved = difference(position, toVirtual(previousWindowPosition));
            float perSecond = float(1.0 / dt);
            velocity = Vec3{moved.x * perSecond, moved.y * perSecond, moved.z * perSecond};
            if (length(velocity) < kSlowestVelocity)
                velocity = Vec3{};
        }
    }
    // With moveFrame 100, the velocity is cleared from frame 111 on.
    if (frame > moveFrame + kVelocityFrames)
        velocity = Vec3{};
}

void InputPointer::stepState(int32_t frame)
{
    switch (state) {
    case STATE_NEW:
        if (hasHappened(pressFrame, frame))
            enterState(STATE_PRESSED);
        break;
    case STATE_PRESSED:
        // A release stamped no later than the press's first tick skips the held state.
        enterState(hasHappened(releaseFrame, frame) ? STATE_RELEASED : STATE_HELD);
        break;
    case STATE_HELD:
        // The tap distance is measured in window pixels, before mapping.
        if (!bMoved && length(difference(windowPosition, startWindowPosition)) > kTapDistance)
            bMoved = true;
        if (hasHappened(releaseFrame, frame))
            enterState(STATE_RELEASED);
        break;
    default:
        // The released state, and any state past it, lasts one tick before the pointer is marked
        // dead.
        bDead = true;
        break;
    }
}

void InputPointer::enterState(int32_t newState)
{
    if (stateGoto == newState)
        return;
    state = newState;
    stateGoto = newState;
    timeInState = 0.0;
    stateLeft = 0.0;
    onStateChange();
}

void InputPointer::onStateChange()
{
    bPressed = false;
    bReleased = false;
    bDown = false;
    switch (state) {
    case STATE_PRESSED:
        pressPosition = position;
        // The press frame reports no movement.
        frameDelta = Vec3{};
        bPressed = true;
        bDown = true;
        break;
    case STATE_HELD:
        bDown = true;
        break;
    case STATE_RELEASED:
        bReleased = true;
        bTapped = !bMoved;
        break;
    default:
        break;
    }
}
