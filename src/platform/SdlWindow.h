#pragma once
// The game's window on SDL2, made for OpenGL and without high-DPI scaling, so
// that client pixels are drawable pixels.

#include "platform/SdlInputDevice.h"
#include "platform/Window.h"

#include <cstdint>
#include <map>
#include <memory>

struct SDL_Window;

class SdlWindow : public Window {
public:
    // Null, with the reason in error, when there is no display.
    static std::unique_ptr<SdlWindow> create(const std::string& title, std::string& error);
    ~SdlWindow() override;

    std::vector<WindowEvent> pollEvents() override;
    void waitForEvent(int milliseconds) override;
    bool hasFocus() const override;
    std::vector<DisplayMode> displayModes() const override;
    DisplayMode desktopMode() const override;
    WorkArea workArea() const override;
    void setFullScreen(int width, int height) override;
    void setWindowed(int left, int top, int width, int height) override;
    void showAtStart() override;
    void showMessageBox(const std::string& title, const std::string& text) override;
    void showCursor(bool bShow) override;
    void warpCursor(int x, int y) override;
    InputDevice& inputDevice() override;

    SDL_Window* handle() const { return window; }

private:
    explicit SdlWindow(SDL_Window* window) : window(window) {}
    int touchTagFor(int64_t finger);
    void releaseTouchTag(int64_t finger);

    SDL_Window* window;
    std::map<int64_t, int> touchTags;
    std::unique_ptr<SdlInputDevice> input;
};
