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
    // Why no window was made. Without a display the player can do nothing
    // but start the game where there is one.
    struct Failure {
        bool bNoDisplay = false;
        std::string reason;
    };
    // Null, with the reason, when the window cannot be made. Only a video
    // driver that shows its window counts: SDL's off-screen and dummy drivers
    // serve only whoever asks for them by name in SDL_VIDEODRIVER.
    static std::unique_ptr<SdlWindow> create(const std::string& title, Failure& failure);
    // The same, with the reason alone.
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
