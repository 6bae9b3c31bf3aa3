/*
 * Builds the input state from the configuration and the window's input device, then refreshes it
 * once per running frame through poll(). The window hooks write mouse buttons, position, wheel and
 * typed characters between frames, and poll() turns them into per-frame states. Keyboard and
 * joystick readings share the single keys table, so one previous copy serves both for edge
 * detection. Pointers are owned by the pointers node and stamped with the frame about to run.
 * start() needs the active graphics device, and poll() and the cursor calls also use it.
 */
#include "media/KivInput.h"
#include "text/Language.h"

#include "core/EngineMode.h"
#include "core/KivCore.h"
#include "core/LiveObjectNode.h"
#include "core/Logger.h"
#include "core/MemoryIniFile.h"
#include "core/TimeKeeper.h"
#include "core/Utf8.h"
#include "media/InputPointer.h"
#include "media/KivGraphics.h"
#include "platform/InputDevice.h"
#include "platform/Window.h"

#include <algorithm>
#include <cmath>

KIV_REGISTER_ENGINE_CLASS_NO_FACTORY(KivInput, KivInput)

namespace {

// Scan codes of the modifier keys, left and right.
constexpr int kLeftShift = 0x2A, kRightShift = 0x36;
constexpr int kLeftCtrl = 0x1D, kRightCtrl = 0x9D;
constexpr int kLeftAlt = 0x38, kRightAlt = 0xB8;

// The repeat clock counts down by frame deltas; a sum of deltas such as ten
// of 0.01 s misses 0.1 by a rounding error, which would hold every repeat
// back by a frame. Time left below this counts as none.
constexpr double kRepeatTolerance = 1e-9;

// A joystick axis spans -1000 to 1000, and its dead zone is set in ten-
// thousandths of that range.
constexpr double kAxisRange = 1000.0;
constexpr double kDeadZoneUnits = 10000.0;

// Usage value by which game code marks the pointers countPointers counts.
constexpr int32_t kCountedUsage = 3;

// Pointer timestamps come from the core's time keeper, so pointer times and frame deltas share one
// clock.
double now()
{
    return kivCore->pTimeKeeper->getTime();
}

// Window hooks stamp pointers for the frame about to run.
int32_t nextFrame()
{
    return kivCore->frameCounter + 1;
}

// A missing key is written with its default before being read back, so the configuration gains the
// key. A key that is already present wins over the default.
bool readBool(MemoryIniFile& configuration, const std::u16string& key, bool value)
{
    const std::u16string section(KivInput::kConfigSection);
    if (!configuration.hasKey(section, key))
        configuration.setBool(section, key, value);
    return configuration.getBool(section, key);
}

double readDouble(MemoryIniFile& configuration, const std::u16string& key, double value)
{
    const std::u16string section(KivInput::kConfigSection);
    if (!configuration.hasKey(section, key))
        configuration.setDouble(section, key, value);
    return configuration.getDouble(section, key);
}

}  // namespace

// The configuration is read before the joysticks are listed, because bTrackJoystick decides
// whether they are listed at all.
KivInput::KivInput(MemoryIniFile& configuration, Window& window) : window(window), device(window.inputDevice())
{
    KIV_LOG(u"Starting...");
    readConfig(configuration);
    if (bTrackKeyboard)
        KIV_LOG(u"Grabbing keyboard.");
    if (bTrackJoystick) {
        std::vector<JoystickDescription> listed = device.listJoysticks();
        for (size_t index = 0; index < listed.size(); ++index)
            enumerateCallback(listed[index], int(index));
        // Logged whether nothing was listed or every listed joystick was skipped or failed to
        // open.
        if (joystickCount == 0)
            KIV_LOG(u"Did not find any joysticks.");
    }
    KIV_LOG(u"Started.");
}

KivInput::~KivInput()
{
    // Only slots 0 to joystickCount - 1 hold opened handles; the remaining slots keep -1.
    for (int joystick = 0; joystick < joystickCount; ++joystick)
        device.closeJoystick(joystickHandles[size_t(joystick)]);
    destroyPointers();
}

void KivInput::readConfig(MemoryIniFile& configuration)
{
    // Defaults: a dead zone of 0.2 of the axis range, a repeat every 0.1 s, and a first repeat
    // 0.25 s after a press.
    bTrackKeyboard = readBool(configuration, u"bTrackKeyboard", true);
    bTrackJoystick = readBool(configuration, u"bTrackJoystick", true);
    joystickDeadZone = readDouble(configuration, u"joystickDeadZone", 0.2);
    repeatRate = readDouble(configuration, u"repeatRate", 0.1);
    repeatDelay = readDouble(configuration, u"repeatDelay", 0.25);
}

// A joystick that cannot be opened (unplugged since it was listed, or taken
// by another program) is left out; the game goes on without it.
void KivInput::enumerateCallback(const JoystickDescription& description, int listed)
{
    KIV_LOG(u"Enumerating joystick: %s (%s)", utf8ToWide(description.instanceName),
            utf8ToWide(description.productName));
    // Joysticks listed beyond the limit are still logged by name but are not opened.
    if (joystickCount == kJoystickCount) {
        KIV_LOG(u"Too many joysticks.");
        return;
    }
    int handle = device.openJoystick(listed);
    if (handle < 0) {
        KIV_LOG(u"Joystick initialization failed. Removing joystick...");
        return;
    }
    // Handles are stored without gaps: if listed joystick 0 fails and listed joystick 1 opens, the
    // second becomes joystick 0.
    joystickHandles[size_t(joystickCount)] = handle;
    KIV_LOG(u"Using '%s' as joystick %d.", utf8ToWide(description.instanceName), joystickCount);
    ++joystickCount;
}

void KivInput::start()
{
    const KivGraphics& graphics = *KivGraphics::active();
    // Integer halves: a design of 800 x 480 puts the cursor at (400, 240).
    cursor = Vec3{float(graphics.designWidth / 2), float(graphics.designHeight / 2), 0.0f};
    // inputMode starts as INPUT_NONE, so this call always switches modes and notifies the live
    // objects.
    setInputMode(INPUT_TOUCH);
}

// --- the frame's poll ------------------------------------------------------------

void KivInput::poll()
{
    // The repeat clock runs first so that getPressedKey, later in the frame, sees this frame's
    // countdown. Keyboard before joysticks: pollKeyboard copies keys into previousKeys, then
    // pollJoysticks writes the joystick slots.
    runRepeatClock();
    pollMouseButtons();
    pollKeyboard();
    pointers.tick(0.0, 0.0);
    updateCursor();
    pollJoysticks();
}

void KivInput::runRepeatClock()
{
    // Worked example with a rate of 0.1 and frames of 0.05 s. Frame 1 reloads 0 to 0.1 and
    // subtracts down to 0.05, frame 2 reaches 0 and a held key repeats, and frame 3 reloads. That
    // gives one repeat every 0.1 s.
    if (repeatCountdown <= kRepeatTolerance)
        repeatCountdown = repeatRate;
    repeatCountdown -= kivCore->getFrameDelta();
}

// A press and release between two polls is seen as down for exactly one poll.
void KivInput::pollMouseButtons()
{
    previousMouseDown = mouseDown;
    for (size_t button = 0; button < size_t(kMouseButtons); ++button) {
        // Both DOWN and CLICKED read as down; CLICKED is then reset to UP, so it lasts only this
        // poll.
        mouseDown[button] = mouseButtonState[button] != MOUSE_UP;
        if (mouseButtonState[button] == MOUSE_CLICKED)
            mouseButtonState[button] = MOUSE_UP;
    }
}

// The previous states are taken on every poll, whether the keyboard is read
// or not: joystick keys are edges too, and without the copy a joystick button
// held with the keyboard switched off would be newly pressed in every frame.
void KivInput::pollKeyboard()
{
    previousKeys = keys;
    if (!bTrackKeyboard)
        return;
    KeyboardState read;
    // On a failed read the keys stay as copied, equal to previousKeys, so held keys stay held and
    // no key is newly pressed. The keyboard is acquired again for the next poll.
    if (!device.readKeyboard(read)) {
        device.acquireKeyboard();
        return;
    }
    std::copy(read.begin(), read.end(), keys.begin());
    modifiers = modifiersOf(keys);
}

void KivInput::updateCursor()
{
    const KivGraphics& graphics = *KivGraphics::active();
    const Vec3 oldCursor = cursor;
    // In mouse mode the wheel total becomes z. In touch mode without pointers, or in INPUT_NONE,
    // the cursor stays where it was.
    if (inputMode == INPUT_MOUSE) {
        graphics.windowToVirtual(cursor, float(mousePosition[0]), float(mousePosition[1]), float(wheelTotal));
    } else if (inputMode == INPUT_TOUCH) {
        if (InputPointer* first = getPointer(0))
            cursor = first->position;
    }
    // The movement is taken before clamping. A cursor at x 790 that maps to 820 moves by 30 and is
    // then held at 800.
    cursorMovement = Vec3{cursor.x - oldCursor.x, cursor.y - oldCursor.y, cursor.z - oldCursor.z};
    cursor.x = std::clamp(cursor.x, 0.0f, float(graphics.designWidth));
    cursor.y = std::clamp(cursor.y, 0.0f, float(graphics.designHeight));
}

void KivInput::pollJoysticks()
{
    if (!bTrackJoystick)
        return;
    for (int joystick = 0; joystick < joystickCount; ++joystick) {
        // Copied even when the read fails, so a failed joystick's state equals its previous state
        // and shows no new edges.
        previousJoystickStates[size_t(joystick)] = joystickStates[size_t(joystick)];
        int handle = joystickHandles[size_t(joystick)];
        JoystickSample sample;
        if (!device.readJoystick(handle, sample)) {
            device.acquireJoystick(handle);
            continue;
        }
        JoystickState& state = joystickStates[size_t(joystick)];
        state.x = scaleAxis(sample.x, joystickDeadZone);
        state.y = scaleAxis(sample.y, joystickDeadZone);
        for (size_t button = 0; button < state.buttons.size(); ++button)
            state.buttons[button] = sample.buttons[button] ? kKeyDown : 0;
        writeJoystickKeys(joystick);
    }
}

void KivInput::writeJoystickKeys(int joystick)
{
    const JoystickState& state = joystickStates[size_t(joystick)];
    // By the documented layout, joystick 1 starts at 304: up 304, down 305, left 306, right 307,
    // and buttons from 320.
    uint8_t* first = keys.data() + kFirstJoystickKeyCode + joystick * kJoystickKeyCodeStride;
    first[0] = state.y < 0 ? kKeyDown : 0;
    first[1] = state.y > 0 ? kKeyDown : 0;
    first[2] = state.x < 0 ? kKeyDown : 0;
    first[3] = state.x > 0 ? kKeyDown : 0;
    std::copy(state.buttons.begin(), state.buttons.end(), first + kJoystickButtonOffset);
}

int32_t KivInput::scaleAxis(float fraction, double deadZone)
{
    // The dead zone is set in whole units of its scale, as a device takes it.
    double zone = std::clamp(std::trunc(deadZone * kDeadZoneUnits), 0.0, kDeadZoneUnits) / kDeadZoneUnits;
    double magnitude = std::min(std::fabs(double(fraction)), 1.0);
    if (!(magnitude > zone))
        return 0;
    // Rounded, not truncated: half-way past a dead zone of 0.2 is 375 exactly,
    // which the quotient misses by a rounding error.
    int32_t value = int32_t(std::lround((magnitude - zone) / (1.0 - zone) * kAxisRange));
    return fraction < 0.0f ? -value : value;
}

int32_t KivInput::modifiersOf(const std::array<uint8_t, kKeyCodeCount>& states)
{
    // A kind counts as held when the left or the right key byte has the down bit.
    auto held = [&](int left, int right) { return ((states[size_t(left)] | states[size_t(right)]) & kKeyDown) != 0; };
    const bool shift = held(kLeftShift, kRightShift);
    const bool ctrl = held(kLeftCtrl, kRightCtrl);
    const bool alt = held(kLeftAlt, kRightAlt);
    // The checks run from the widest pair downwards, so Ctrl, Alt and Shift held together report
    // MOD_CTRL_ALT.
    if (ctrl && alt)
        return MOD_CTRL_ALT;
    if (ctrl && shift)
        return MOD_CTRL_SHIFT;
    if (alt && shift)
        return MOD_ALT_SHIFT;
    if (ctrl)
        return MOD_CTRL;
    if (alt)
        return MOD_ALT;
    return shift ? MOD_SHIFT : MOD_NONE;
}

// --- keys ------------------------------------------------------------------------

int32_t KivInput::getPressedKey()
{
    // The scan starts at 1, so index 0 is never a key. The lowest newly pressed index wins, and it
    // restarts the countdown at the longer first delay.
    for (int key = 1; key < kKeyCodeCount; ++key) {
        if (isNewlyPressed(key)) {
            lastKey = key;
            repeatCountdown = repeatDelay;
            return key;
        }
    }
    // Only the last newly pressed key repeats, and only while it stays down; once it is released
    // nothing repeats until a new press.
    if (lastKey != 0 && isKeyDown(lastKey) && repeatCountdown <= kRepeatTolerance)
        return lastKey;
    return 0;
}

// --- modes and the cursor -----------------------------------------------------------

void KivInput::setInputMode(int32_t mode)
{
    if (mode == inputMode)
        return;
    KIV_LOG(u"Setting input mode to %d", mode);
    inputMode = mode;
    // The game draws its own pointer; the system's is only shown to developers.
    if (kivCore->bDebugLocked)
        window.showCursor(false);
    // Re-placing the cursor zeroes its movement and, in mouse mode, moves the system cursor to the
    // virtual one.
    setCursorPosition(cursor.x, cursor.y, cursor.z);

    BasicLink& liveObjects = LiveObjectNode::liveObjects();
    KIV_LOG(u"Notifying %d objects.", liveObjects.countChildren());
    // next is read before the call, so the walk continues even if onInputModeChange unlinks the
    // current node.
    for (BasicLink* node = liveObjects.pFirstChild; node;) {
        BasicLink* next = node->pNext;
        static_cast<LiveObjectNode*>(node)->pOwner->onInputModeChange();
        node = next;
    }
}

void KivInput::setCursorPosition(float x, float y, float z)
{
    cursor = Vec3{x, y, z};
    cursorMovement = Vec3{};
    if (inputMode != INPUT_MOUSE)
        return;
    Vec3 point = KivGraphics::active()->virtualToWindow(cursor);
    window.warpCursor(int(point.x), int(point.y));
}

void KivInput::onKIVmodeChange(int oldMode, int newMode)
{
    // Acts only on the switch from running to paused: pointers are deleted and no mouse button
    // stays down during the pause.
    if (oldMode != MODE_OK || newMode != MODE_PAUSED)
        return;
    destroyPointers();
    mouseDown.fill(false);
    previousMouseDown.fill(false);
}

// --- pointers ------------------------------------------------------------------------

InputPointer* KivInput::createPointer(float x, float y, int32_t contactTag)
{
    // The pointers node takes the new pointer as its last child; destroyPointers deletes it.
    // Start, current and previous positions all begin at the press point.
    auto* pointer = new InputPointer;
    pointer->time = now();
    pointer->previousTime = pointer->time;
    pointer->pressFrame = nextFrame();
    pointer->tag = contactTag;
    pointer->startWindowPosition = Vec3{x, y, 0.0f};
    pointer->windowPosition = pointer->startWindowPosition;
    pointer->previousWindowPosition = pointer->startWindowPosition;
    pointers.addChild(pointer);
    return pointer;
}

InputPointer* KivInput::createCursorPointer()
{
    Vec3 point = KivGraphics::active()->virtualToWindow(cursor);
    // Tag -1 marks the cursor click, and a release frame equal to the press frame makes it a press
    // and release in one frame.
    InputPointer* pointer = createPointer(point.x, point.y, -1);
    pointer->releaseFrame = pointer->pressFrame;
    return pointer;
}

void KivInput::movePointer(InputPointer& pointer, float x, float y)
{
    // The old time and position move into the previous fields before being overwritten; z is left
    // unchanged.
    pointer.previousTime = pointer.time;
    pointer.time = now();
    pointer.previousWindowPosition = pointer.windowPosition;
    pointer.moveFrame = nextFrame();
    pointer.windowPosition.x = x;
    pointer.windowPosition.y = y;
}

void KivInput::releasePointer(InputPointer& pointer, float x, float y)
{
    pointer.release(now(), nextFrame(), x, y);
}

void KivInput::destroyPointers()
{
    pointers.destroyChildren();
}

InputPointer* KivInput::findPointer(int32_t contactTag)
{
    // The first living pointer with the tag in creation order; dead pointers are skipped.
    for (KivBase* child = pointers.getFirstChild(); child; child = static_cast<KivBase*>(child->pNext)) {
        auto* pointer = static_cast<InputPointer*>(child);
        if (!pointer->bDead && pointer->tag == contactTag)
            return pointer;
    }
    return nullptr;
}

InputPointer* KivInput::getPointer(int n)
{
    // Unlike findPointer, this counts dead pointers too, so n indexes every child.
    for (KivBase* child = pointers.getFirstChild(); child; child = static_cast<KivBase*>(child->pNext), --n)
        if (n == 0)
            return static_cast<InputPointer*>(child);
    return nullptr;
}

int32_t KivInput::countPointers()
{
    int32_t count = 0;
    for (KivBase* child = pointers.getFirstChild(); child; child = static_cast<KivBase*>(child->pNext)) {
        auto* pointer = static_cast<InputPointer*>(child);
        if (!pointer->bDead && pointer->usage == kCountedUsage)
            ++count;
    }
    return count;
}

bool KivInput::isPointerDown(int n)
{
    InputPointer* pointer = getPointer(n);
    return pointer && pointer->bPressed;
}

bool KivInput::isAnyPointerDown()
{
    for (KivBase* child = pointers.getFirstChild(); child; child = static_cast<KivBase*>(child->pNext)) {
        auto* pointer = static_cast<InputPointer*>(child);
        if (!pointer->bDead && pointer->bPressed)
            return true;
    }
    return false;
}

KivBase* KivInput::getFirstPointerTarget()
{
    InputPointer* first = getPointer(0);
    // handled is whatever the first pointer was taken by.
    return first ? first->handled : nullptr;
}

// --- from the window hooks ---------------------------------------------------------------

void KivInput::setMousePosition(int32_t x, int32_t y)
{
    mousePosition[0] = x;
    mousePosition[1] = y;
}

void KivInput::onMouseButtonDown(int button)
{
    // Button numbers outside 0 to 3 are ignored.
    if (button < 0 || button >= kMouseButtons)
        return;
    mouseButtonState[size_t(button)] = MOUSE_DOWN;
    mousePressFrame[size_t(button)] = kivCore->frameCounter;
}

void KivInput::onMouseButtonUp(int button)
{
    if (button < 0 || button >= kMouseButtons)
        return;
    // Example: down and up both in frame 10 give CLICKED, so the next poll sees the button down
    // once, then UP.
    bool bSameFrame = mousePressFrame[size_t(button)] == kivCore->frameCounter;
    mouseButtonState[size_t(button)] = bSameFrame ? MOUSE_CLICKED : MOUSE_UP;
}

// The total wraps around rather than overflowing: only its changes matter.
void KivInput::onMouseWheel(int32_t delta)
{
    // The sum is done in unsigned arithmetic so that wrapping is defined; the maximum int32_t plus
    // 120 comes back as a large negative total.
    wheelTotal = int32_t(uint32_t(wheelTotal) + uint32_t(delta));
}

void KivInput::onChar(char16_t code)
{
    typedCharacters.push_back(code);
}

void KivInput::clearTypedCharacter()
{
    // Popping only a non-empty queue makes extra calls harmless.
    if (!typedCharacters.empty())
        typedCharacters.pop_front();
}
