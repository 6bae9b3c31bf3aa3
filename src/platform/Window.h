#pragma once
// The game's one window and the events it receives, in the game's terms:
// positions in client pixels, 16-bit characters, mouse buttons 0 left,
// 1 right, 2 middle, the wheel in 120 per notch, touch contacts by small tags.

#include <cstdint>
#include <string>
#include <vector>

class InputDevice;

// Pixel layouts a display mode can have, named as the engine logs them.
enum class PixelLayout { Unknown, R8G8B8, A8R8G8B8, X8R8G8B8, R5G6B5, X1R5G5B5, A1R5G5B5 };

struct DisplayMode {
    int width = 0;
    int height = 0;
    PixelLayout layout = PixelLayout::Unknown;
    int refreshRate = 0;
};

// The part of the desktop not covered by panels.
struct WorkArea {
    int left = 0, top = 0, right = 0, bottom = 0;
};

struct WindowEvent {
    enum Kind {
        FocusGained,
        FocusLost,
        Character,   // character: a control character made from a key press (8, 9, 13, 27)
        Text,        // text: typed text, UTF-8 (characters above U+FFFF as surrogate pairs, each half coded alone)
        MouseDown,   // x, y, button
        MouseUp,     // x, y, button
        MouseMove,   // x, y
        MouseWheel,  // wheelDelta
        TouchDown,   // x, y, touchTag
        TouchMove,   // x, y, touchTag
        TouchUp,     // x, y, touchTag
        CloseRequested,
    };
    Kind kind = CloseRequested;
    float x = 0, y = 0;
    int button = 0;
    int wheelDelta = 0;
    char16_t character = 0;
    std::string text;
    int touchTag = 0;
    bool fromTouch = false;  // a mouse event the system made from a touch
};

class Window {
public:
    virtual ~Window() = default;

    // Every event since the last call, in order.
    virtual std::vector<WindowEvent> pollEvents() = 0;
    // Blocks until an event arrives or the time is up.
    virtual void waitForEvent(int milliseconds) = 0;
    virtual bool hasFocus() const = 0;

    virtual std::vector<DisplayMode> displayModes() const = 0;
    virtual DisplayMode desktopMode() const = 0;
    virtual WorkArea workArea() const = 0;

    // Full screen in the given display mode, or a captioned window whose
    // client area has the size, placed at the position.
    virtual void setFullScreen(int width, int height) = 0;
    virtual void setWindowed(int left, int top, int width, int height) = 0;
    // Shows the new window so that it becomes the foreground window: the
    // engine starts only once it is.
    virtual void showAtStart() = 0;

    // Tells a person who is there to read it; returns when it is closed.
    virtual void showMessageBox(const std::string& title, const std::string& text) = 0;

    // The system's mouse cursor over the window: shown or hidden, and moved
    // to a point of the client area.
    virtual void showCursor(bool bShow) = 0;
    virtual void warpCursor(int x, int y) = 0;

    // The keyboard and joysticks, read while this window has the focus.
    virtual InputDevice& inputDevice() = 0;
};

// Tells a person who is there to read it when the game has no window yet (or
// no longer): a box of its own, which needs no video system started. The
// mouse cursor is shown first. Returns when the box is closed.
void showMessageBoxWithoutWindow(const std::string& title, const std::string& text);
