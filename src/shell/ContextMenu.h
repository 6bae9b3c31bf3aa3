#pragma once
// The base of every menu screen and in-game overlay: a screen with a list of
// navigable items. Menus never hand keys to their items. The arrow keys and
// the first joystick move the one virtual cursor of the input onto the best
// navigation point of an item in that direction, and Enter (or the joystick's
// first button) becomes a click at the cursor, so that mouse, touch, keyboard
// and joystick all reach the items through the same pointer path.
//
// It also fixes the layout metrics the screens place their items by, and
// writes the text-direction values of the current language (LayoutDirection)
// that mirror every screen for a language read right to left.

#include "media/Context.h"
#include "media/LayoutDirection.h"
#include "media/Vec3.h"

#include <cstdint>

class NavigationTarget;

// How the menus are being driven: the pointer, or the keys (and joystick).
// The mode is shared by every menu and carries over from screen to screen.
enum MenuNavigationMode : int32_t { NAVIGATION_POINTER = 1, NAVIGATION_KEYS = 2 };

extern int32_t menuNavigationMode;
// The engine frame in which the mode last changed; -1 before the first change.
extern int32_t menuNavigationModeFrame;

class ContextMenu : public Context {
public:
    // Directions of findNavigationTarget.
    enum Direction : int32_t { DIRECTION_UP = 0, DIRECTION_DOWN, DIRECTION_LEFT, DIRECTION_RIGHT, DIRECTION_NEAREST };

    // Key indices the menus navigate by: the arrows and Return, the first
    // joystick's directions and its first button.
    static constexpr int kKeyUp = 200;
    static constexpr int kKeyDown = 208;
    static constexpr int kKeyLeft = 203;
    static constexpr int kKeyRight = 205;
    static constexpr int kJoystickUp = 256;
    static constexpr int kJoystickDown = 257;
    static constexpr int kJoystickLeft = 258;
    static constexpr int kJoystickRight = 259;
    static constexpr int kJoystickFirstButton = 272;

    ContextMenu();

    // The item becomes the menu's last child (owned, ticked and drawn by it)
    // and a navigation target.
    void addMenuItem(NavigationTarget* item);
    // A navigation target that some other object owns and draws.
    void registerMenuItem(NavigationTarget* item);

    static void setMenuNavigationMode(int32_t mode);

    // The best navigation point (cursor coordinates) from a point in a
    // direction, or the point itself when none qualifies.
    Vec3 findNavigationTarget(const Vec3& from, int32_t direction);
    // How good a target candidate is from a point; 0 or less never qualifies.
    static float scoreNavigationTarget(const Vec3& from, const Vec3& candidate, int32_t direction);

    void onInputModeChange() override;
    void onActivate(bool first) override;
    void onClose(bool closed) override;
    // Screens call this first, then read their items' click flags.
    void tickContents(double time, double dt) override;
    void renderContents() override;

    int32_t itemSpacing = 50;
    int32_t marginY = 40;
    int32_t marginX = 40;
    int32_t edgeX = 0;
    int32_t edgeY = 0;
    // The network manager turns navigation off while it works; the name entry
    // drives its own keyboard.
    bool bMenuInputEnabled = true;
    // MenuItemRef children, in registration order: the order in which
    // navigation candidates are weighed.
    KivBase menuItems;
    // Where the cursor stood when the menu was last left.
    Vec3 savedCursor;
    // Enter or the joystick's first button went down while this menu was on top.
    bool bSelectPressed = false;

private:
    void navigateByKeys();
    void renderNavigationPoints();
};
