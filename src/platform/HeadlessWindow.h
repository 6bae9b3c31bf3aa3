#pragma once
// A window without a screen, for tests: the display modes, desktop mode, work
// area and focus are whatever the test sets, events come from a script, and
// every request to place or show the window is recorded in order.

#include "platform/ScriptedInputDevice.h"
#include "platform/Window.h"

#include <deque>
#include <string>
#include <vector>

class HeadlessWindow : public Window {
public:
    std::vector<WindowEvent> pollEvents() override;
    // Returns at once: a test's time does not pass by waiting.
    void waitForEvent(int milliseconds) override;
    bool hasFocus() const override { return bFocused; }

    std::vector<DisplayMode> displayModes() const override { return modes; }
    DisplayMode desktopMode() const override { return desktop; }
    WorkArea workArea() const override { return area; }

    void setFullScreen(int width, int height) override;
    void setWindowed(int left, int top, int width, int height) override;
    void showAtStart() override;
    void showMessageBox(const std::string& title, const std::string& text) override;
    void showCursor(bool bShow) override;
    void warpCursor(int x, int y) override;
    InputDevice& inputDevice() override { return input; }

    // A display that offers one 32-bit mode, which is also the desktop's and
    // the whole work area.
    void useSingleMode(int width, int height)
    {
        modes = {DisplayMode{width, height, PixelLayout::X8R8G8B8, 60}};
        desktop = modes.front();
        area = WorkArea{0, 0, width, height};
    }

    // The next pollEvents returns the queued events, oldest first.
    void queueEvent(const WindowEvent& event) { pendingEvents.push_back(event); }

    std::vector<DisplayMode> modes;
    DisplayMode desktop;
    WorkArea area;
    bool bFocused = true;

    // "setFullScreen 1920x1080", "setWindowed 320,136 1280x768", "showAtStart",
    // "messageBox Error: text", "showCursor 0", "warpCursor 400,240".
    std::vector<std::string> calls;

    // The keys and joysticks a test holds; read only while bFocused.
    ScriptedInputDevice input{[this] { return bFocused; }};

private:
    std::deque<WindowEvent> pendingEvents;
};
