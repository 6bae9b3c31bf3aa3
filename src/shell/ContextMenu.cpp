/*
 * Implements the shared menu navigation. Each tick, unless menu input is turned off, arrow and
 * joystick presses move the input's cursor to the best-scoring navigation point among the
 * registered targets, and a released Enter or first joystick button becomes a click at the cursor.
 * The navigation mode is global state switched by setMenuNavigationMode, which records the engine
 * frame of each change; a large mouse movement hands control back to the pointer. onClose saves
 * the cursor and onActivate restores it in key mode, so a menu resumes where it was left. When
 * debugging is unlocked, every navigation point is also marked on screen.
 */
#include "shell/ContextMenu.h"

#include "core/ChildIterator.h"
#include "core/FormatString.h"
#include "core/Logger.h"
#include "engine/Kiv.h"
#include "media/DeviceTransforms.h"
#include "media/KivGraphics.h"
#include "media/KivInput.h"
#include "media/VertexBuffer.h"
#include "shell/MenuItem.h"
#include "shell/MenuItemRef.h"
#include "text/Language.h"

#include <cmath>

int32_t menuNavigationMode = NAVIGATION_POINTER;
int32_t menuNavigationModeFrame = -1;

namespace {

// A navigation point closer than this to the cursor is the one it is on.
constexpr float kUnderCursor = 4.0f;
// Moving the mouse farther than this in one poll (squared) gives the menus
// back to the pointer.
constexpr float kPointerTakeOver = 4.0f;
constexpr float kMarkerHalfSize = 5.0f;
constexpr uint32_t kMarkerBlack = 0xFF000000;
constexpr uint32_t kMarkerMagenta = 0xFFFF00FF;

bool isReleased(const KivInput& input, int key)
{
    return !input.isKeyDown(key) && input.wasKeyDown(key);
}

int32_t engineFrame()
{
    return kivCore ? kivCore->frameCounter : 0;
}

bool isDebugMode()
{
    return kiv && !kiv->bDebugLocked;
}

}  // namespace

ContextMenu::ContextMenu()
{
    const KivGraphics& graphics = *KivGraphics::active();
    // Half the width plus half an item spacing, less the margin: a design width of 800 gives 400 +
    // 25 - 40 = 385, and a height of 600 gives edgeY = 300 - 40 = 260.
    edgeX = graphics.designWidth / 2 + itemSpacing / 2 - marginX;
    edgeY = graphics.designHeight / 2 - marginY;
    // Until the menu is first left, the saved cursor is the top centre, converted to cursor
    // coordinates.
    savedCursor = screenPointFor({0.0f, float(graphics.designHeight / 2), 0.0f});
    if (const Language* language = Language::active())
        writeLayoutDirection(language->isRightToLeft());
}

void ContextMenu::addMenuItem(NavigationTarget* item)
{
    addChild(item);
    registerMenuItem(item);
}

void ContextMenu::registerMenuItem(NavigationTarget* item)
{
    menuItems.addChild(new MenuItemRef(item));
}

void ContextMenu::setMenuNavigationMode(int32_t mode)
{
    if (mode == menuNavigationMode)
        return;
    Logger::logFrom(u"ContextMenu::setMenuNavigationMode", formatString(u"Setting menu navigation mode to %d", mode));
    menuNavigationMode = mode;
    // Recorded so that tickContents can hold key navigation back for a frame after the switch.
    menuNavigationModeFrame = engineFrame();
}

float ContextMenu::scoreNavigationTarget(const Vec3& from, const Vec3& candidate, int32_t direction)
{
    const Vec3 d{candidate.x - from.x, candidate.y - from.y, candidate.z - from.z};
    const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // For the nearest target, closer is better: the score is 256 divided by the distance, capped
    // at 256, so a point 64 units away scores 4.
    if (direction == DIRECTION_NEAREST)
        return 256.0f / std::max(length, 1.0f);
    // A point within 4 units is the one under the cursor and is never a move in any direction.
    if (length < kUnderCursor)
        return -1.0f;
    static constexpr Vec3 kDirections[4] = {{0, 1, 0}, {0, -1, 0}, {-1, 0, 0}, {1, 0, 0}};
    const Vec3& towards = kDirections[direction & 3];
    // along is the cosine between the offset and the direction, so points to the side or behind
    // score 0 or less and never qualify.
    const float along = (d.x * towards.x + d.y * towards.y + d.z * towards.z) / length;
    // Dividing by the distance a second time favours near points. A point 100 units straight up
    // scores 2.56, and so does one 50 up and 50 sideways (70.7 away, cosine 0.707).
    return 256.0f * along / length;
}

// Points on the screen only, with the bounds as the cursor space has them:
// the left and top edges count, the right and bottom edges do not.
Vec3 ContextMenu::findNavigationTarget(const Vec3& from, int32_t direction)
{
    const KivGraphics& graphics = *KivGraphics::active();
    const float width = float(graphics.designWidth);
    const float height = float(graphics.designHeight);
    bool bFound = false;
    Vec3 best = from;
    float bestScore = 0.0f;
    // Candidates are weighed in registration order, and a later one must strictly beat the best so
    // far, so on a tie the earlier target wins.
    for (ChildIterator it(&menuItems); !it.done(); it.next()) {
        NavigationTarget* item = static_cast<MenuItemRef*>(it.current())->target();
        if (!item || item->bHidden)
            continue;
        for (int index = 0;; ++index) {
            const Vec3 point = item->getNavigationPoint(index);
            // Each target lists its points from index 0 and ends the list with (-1, -1, -1).
            if (point.x == -1.0f && point.y == -1.0f && point.z == -1.0f)
                break;
            if (!(point.x >= 0.0f && point.x < width && point.y > 0.0f && point.y <= height))
                continue;
            const float score = scoreNavigationTarget(from, point, direction);
            if (score <= 0.0f || (bFound && score <= bestScore))
                continue;
            bFound = true;
            best = point;
            bestScore = score;
        }
    }
    return best;
}

void ContextMenu::onInputModeChange()
{
    const KivInput* input = KivInput::active();
    if (input && input->inputMode == KivInput::INPUT_TOUCH)
        setMenuNavigationMode(NAVIGATION_POINTER);
}

void ContextMenu::onActivate(bool)
{
    bSelectPressed = false;
    KivInput* input = KivInput::active();
    if (!input)
        return;
    if (menuNavigationMode == NAVIGATION_POINTER && input->inputMode == KivInput::INPUT_TOUCH) {
        const Vec3 topCentre = screenPointFor({0.0f, float(KivGraphics::active()->designHeight / 2), 0.0f});
        input->setCursorPosition(topCentre.x, topCentre.y, topCentre.z);
    }
    // In key mode the cursor returns to where it stood when this menu was last left, then snaps to
    // the nearest navigation point from there, so the player lands on an item.
    if (menuNavigationMode == NAVIGATION_KEYS) {
        input->setCursorPosition(savedCursor.x, savedCursor.y, savedCursor.z);
        updatePointerPosition();
        const Vec3 target = findNavigationTarget(input->cursor, DIRECTION_NEAREST);
        input->setInputMode(KivInput::INPUT_MOUSE);
        input->setCursorPosition(target.x, target.y, target.z);
    }
}

void ContextMenu::onClose(bool)
{
    savedCursor = screenPointFor(pointerPosition);
}

void ContextMenu::tickContents(double time, double dt)
{
    Context::tickContents(time, dt);
    KivInput* input = KivInput::active();
    if (!input)
        return;
    // Keys are read only from the second frame after the last mode change; for example, a change
    // in frame 10 lets navigation run again from frame 12.
    if (bMenuInputEnabled && menuNavigationModeFrame < engineFrame() - 1)
        navigateByKeys();
    const Vec3& moved = input->cursorMovement;
    // A move whose squared length exceeds 4 (more than 2 units) hands the menus back to the
    // pointer.
    if (menuNavigationMode == NAVIGATION_KEYS &&
        moved.x * moved.x + moved.y * moved.y + moved.z * moved.z > kPointerTakeOver)
        setMenuNavigationMode(NAVIGATION_POINTER);
}

void ContextMenu::navigateByKeys()
{
    KivInput& input = *KivInput::active();
    const bool pressed[4] = {
        input.isNewlyPressed(kKeyUp) || input.isNewlyPressed(kJoystickUp),
        input.isNewlyPressed(kKeyDown) || input.isNewlyPressed(kJoystickDown),
        input.isNewlyPressed(kKeyLeft) || input.isNewlyPressed(kJoystickLeft),
        input.isNewlyPressed(kKeyRight) || input.isNewlyPressed(kJoystickRight),
    };
    const bool bSelectDown = input.isNewlyPressed(KivInput::kKeyReturn) || input.isNewlyPressed(kJoystickFirstButton);
    const bool bSelectUp = isReleased(input, KivInput::kKeyReturn) || isReleased(input, kJoystickFirstButton);
    if (bSelectDown)
        bSelectPressed = true;
    // Pressing Enter alone only records the press; the click comes on release.
    if (!(pressed[0] || pressed[1] || pressed[2] || pressed[3] || bSelectUp))
        return;
    setMenuNavigationMode(NAVIGATION_KEYS);
    const Vec3 start = input.cursor;
    Vec3 target = start;
    // Each pressed direction searches from the same start, so when several are pressed at once,
    // the last in the order up, down, left, right wins.
    for (int32_t direction = DIRECTION_UP; direction <= DIRECTION_RIGHT; ++direction)
        if (pressed[direction])
            target = findNavigationTarget(start, direction);
    input.setInputMode(KivInput::INPUT_MOUSE);
    input.setCursorPosition(target.x, target.y, target.z);
    // The release clicks only if the press was seen by this menu since it came to the top
    // (onActivate clears the flag), so a release left over from the previous screen does nothing.
    if (bSelectUp && bSelectPressed)
        input.createCursorPointer();
}

void ContextMenu::renderContents()
{
    Context::renderContents();
    if (isDebugMode())
        renderNavigationPoints();
}

// In the developers' build every navigation point gets a small square,
// blinking while the keys drive the menu.
void ContextMenu::renderNavigationPoints()
{
    // floor(time * 5) changes every 0.2 s, so while the keys drive the menu, the markers switch
    // colour five times a second.
    const bool bBlinkOn = menuNavigationMode == NAVIGATION_KEYS && (int64_t(std::floor(time * 5.0)) & 1) != 0;
    const uint32_t colour = bBlinkOn ? kMarkerMagenta : kMarkerBlack;
    // Squares in the menu's own plane, whatever the last item drew with.
    DeviceTransforms::setWorld(Matrix());
    for (ChildIterator it(&menuItems); !it.done(); it.next()) {
        NavigationTarget* item = static_cast<MenuItemRef*>(it.current())->target();
        if (!item || item->bHidden)
            continue;
        for (int index = 0;; ++index) {
            const Vec3 point = item->getNavigationPoint(index);
            if (point.x == -1.0f && point.y == -1.0f && point.z == -1.0f)
                break;
            const Vec3 at = pointerPositionFor(point);
            drawRectOutline({at.x - kMarkerHalfSize, at.y - kMarkerHalfSize, at.x + kMarkerHalfSize,
                             at.y + kMarkerHalfSize},
                            colour);
        }
    }
}
