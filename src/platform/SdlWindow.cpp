#include "platform/SdlWindow.h"

#include "platform/BoxFocus.h"
#include "platform/BoxProcess.h"
#include "platform/DisplayLoss.h"
#include "platform/WindowManagerProbe.h"

#include <SDL.h>

#include <cstdlib>
#include <string_view>

namespace {

PixelLayout layoutOf(uint32_t format)
{
    switch (format) {
    case SDL_PIXELFORMAT_RGB888: return PixelLayout::X8R8G8B8;
    case SDL_PIXELFORMAT_ARGB8888: return PixelLayout::A8R8G8B8;
    case SDL_PIXELFORMAT_RGB24: return PixelLayout::R8G8B8;
    case SDL_PIXELFORMAT_RGB565: return PixelLayout::R5G6B5;
    case SDL_PIXELFORMAT_RGB555: return PixelLayout::X1R5G5B5;
    case SDL_PIXELFORMAT_ARGB1555: return PixelLayout::A1R5G5B5;
    default: return PixelLayout::Unknown;
    }
}

DisplayMode modeOf(const SDL_DisplayMode& mode)
{
    return DisplayMode{mode.w, mode.h, layoutOf(mode.format), mode.refresh_rate};
}

int buttonOf(uint8_t sdlButton)
{
    switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
    }
}

// The control characters the game reads from key presses, repeats included.
char16_t controlCharacterOf(SDL_Keycode key)
{
    switch (key) {
    case SDLK_BACKSPACE: return 8;
    case SDLK_TAB: return 9;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return 13;
    case SDLK_ESCAPE: return 27;
    default: return 0;
    }
}

// A surrogate (D800 to DFFF) coded alone: always three bytes.
void appendSurrogate(std::string& bytes, char16_t unit)
{
    bytes.push_back(char(0xE0 | (unit >> 12)));
    bytes.push_back(char(0x80 | ((unit >> 6) & 0x3F)));
    bytes.push_back(char(0x80 | (unit & 0x3F)));
}

// The game's characters are 16-bit units. A typed character above U+FFFF (an
// emoji) arrives as one four-byte sequence; it is passed on as its surrogate
// pair, each half coded on its own, as the game's 8-bit form of 16-bit text
// codes it, so that it reaches a name or the console as the two units the
// system's character messages would give. Everything else passes unchanged.
std::string typedText(const char* utf8)
{
    std::string text;
    const auto* bytes = reinterpret_cast<const unsigned char*>(utf8);
    for (size_t i = 0; bytes[i];) {
        bool bFourBytes = (bytes[i] & 0xF8) == 0xF0 && (bytes[i + 1] & 0xC0) == 0x80 &&
                          (bytes[i + 2] & 0xC0) == 0x80 && (bytes[i + 3] & 0xC0) == 0x80;
        if (!bFourBytes) {
            text.push_back(char(bytes[i++]));
            continue;
        }
        uint32_t code = uint32_t(bytes[i] & 0x07) << 18 | uint32_t(bytes[i + 1] & 0x3F) << 12 |
                        uint32_t(bytes[i + 2] & 0x3F) << 6 | uint32_t(bytes[i + 3] & 0x3F);
        i += 4;
        if (code < 0x10000 || code > 0x10FFFF)
            continue;  // not a character: dropped
        code -= 0x10000;
        appendSurrogate(text, char16_t(0xD800 + (code >> 10)));
        appendSurrogate(text, char16_t(0xDC00 + (code & 0x3FF)));
    }
    return text;
}

bool isAskedForByName(std::string_view driver)
{
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    return asked && driver == asked;
}

// Where no display can be reached, SDL falls back on drivers that draw into
// memory: the game would run with nobody able to see it, and for ever.
bool showsNothing(std::string_view driver)
{
    return driver == "offscreen" || driver == "dummy";
}

std::string noDisplayReason()
{
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display)
        return "there is no display to show it on (DISPLAY is not set)";
    return std::string("there is no display to show it on (the display \"") + display + "\" cannot be reached)";
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::create(const std::string& title, std::string& error)
{
    Failure failure;
    std::unique_ptr<SdlWindow> window = create(title, failure);
    error = failure.reason;
    return window;
}

std::unique_ptr<SdlWindow> SdlWindow::create(const std::string& title, Failure& failure)
{
    std::string& error = failure.reason;
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "1");
    // SDL opens the display as its video starts; from then on it may go.
    DisplayLoss::install();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = SDL_GetError();
        failure.bNoDisplay = true;
        return nullptr;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && showsNothing(driver) && !isAskedForByName(driver)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        error = noDisplayReason();
        failure.bNoDisplay = true;
        return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_Window* window = SDL_CreateWindow(title.c_str(), 50, 50, 100, 100, SDL_WINDOW_OPENGL);
    if (!window) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_StartTextInput();
    return std::unique_ptr<SdlWindow>(new SdlWindow(window));
}

SdlWindow::~SdlWindow()
{
    input.reset();
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

std::vector<WindowEvent> SdlWindow::pollEvents()
{
    std::vector<WindowEvent> events;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        WindowEvent event;
        switch (e.type) {
        case SDL_QUIT:
            event.kind = WindowEvent::CloseRequested;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                event.kind = WindowEvent::FocusGained;
            else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                event.kind = WindowEvent::FocusLost;
            else if (e.window.event == SDL_WINDOWEVENT_CLOSE)
                event.kind = WindowEvent::CloseRequested;
            else
                continue;
            break;
        case SDL_TEXTINPUT:
            event.kind = WindowEvent::Text;
            event.text = typedText(e.text.text);
            break;
        case SDL_KEYDOWN:
            event.character = controlCharacterOf(e.key.keysym.sym);
            if (!event.character)
                continue;
            event.kind = WindowEvent::Character;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            event.button = buttonOf(e.button.button);
            if (event.button < 0)
                continue;
            event.kind = e.type == SDL_MOUSEBUTTONDOWN ? WindowEvent::MouseDown : WindowEvent::MouseUp;
            event.x = float(e.button.x);
            event.y = float(e.button.y);
            event.fromTouch = e.button.which == SDL_TOUCH_MOUSEID;
            break;
        case SDL_MOUSEMOTION:
            event.kind = WindowEvent::MouseMove;
            event.x = float(e.motion.x);
            event.y = float(e.motion.y);
            event.fromTouch = e.motion.which == SDL_TOUCH_MOUSEID;
            break;
        case SDL_MOUSEWHEEL: {
            event.kind = WindowEvent::MouseWheel;
            int notches = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
            event.wheelDelta = notches * 120;
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            int width = 0, height = 0;
            SDL_GetWindowSize(window, &width, &height);
            event.x = e.tfinger.x * float(width);
            event.y = e.tfinger.y * float(height);
            event.touchTag = touchTagFor(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN) {
                event.kind = WindowEvent::TouchDown;
            } else if (e.type == SDL_FINGERMOTION) {
                event.kind = WindowEvent::TouchMove;
            } else {
                event.kind = WindowEvent::TouchUp;
                releaseTouchTag(e.tfinger.fingerId);
            }
            break;
        }
        default:
            continue;
        }
        events.push_back(std::move(event));
    }
    return events;
}

int SdlWindow::touchTagFor(int64_t finger)
{
    auto found = touchTags.find(finger);
    if (found != touchTags.end())
        return found->second;
    // The smallest positive tag not in use.
    int tag = 1;
    for (bool taken = true; taken; ++tag) {
        taken = false;
        for (const auto& [id, used] : touchTags)
            taken = taken || used == tag;
        if (!taken)
            break;
    }
    touchTags[finger] = tag;
    return tag;
}

void SdlWindow::releaseTouchTag(int64_t finger)
{
    touchTags.erase(finger);
}

void SdlWindow::waitForEvent(int milliseconds)
{
    SDL_WaitEventTimeout(nullptr, milliseconds);
}

bool SdlWindow::hasFocus() const
{
    return (SDL_GetWindowFlags(window) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

std::vector<DisplayMode> SdlWindow::displayModes() const
{
    std::vector<DisplayMode> modes;
    int display = SDL_GetWindowDisplayIndex(window);
    int count = SDL_GetNumDisplayModes(display < 0 ? 0 : display);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode mode;
        if (SDL_GetDisplayMode(display < 0 ? 0 : display, i, &mode) == 0)
            modes.push_back(modeOf(mode));
    }
    return modes;
}

DisplayMode SdlWindow::desktopMode() const
{
    SDL_DisplayMode mode{};
    int display = SDL_GetWindowDisplayIndex(window);
    if (SDL_GetDesktopDisplayMode(display < 0 ? 0 : display, &mode) != 0)
        return {};
    return modeOf(mode);
}

WorkArea SdlWindow::workArea() const
{
    SDL_Rect bounds{};
    int display = SDL_GetWindowDisplayIndex(window);
    if (SDL_GetDisplayUsableBounds(display < 0 ? 0 : display, &bounds) != 0)
        return {};
    return WorkArea{bounds.x, bounds.y, bounds.x + bounds.w, bounds.y + bounds.h};
}

void SdlWindow::setFullScreen(int width, int height)
{
    SDL_DisplayMode wanted{};
    wanted.w = width;
    wanted.h = height;
    SDL_DisplayMode closest{};
    int display = SDL_GetWindowDisplayIndex(window);
    if (SDL_GetClosestDisplayMode(display < 0 ? 0 : display, &wanted, &closest))
        SDL_SetWindowDisplayMode(window, &closest);
    SDL_SetWindowSize(window, width, height);
    // Without a window manager nobody moves a full-screen window onto its
    // display: it would keep its windowed place and hang off the screen.
    SDL_Rect bounds{};
    if (SDL_GetDisplayBounds(display < 0 ? 0 : display, &bounds) == 0)
        SDL_SetWindowPosition(window, bounds.x, bounds.y);
    // SDL waits a tenth of a second for a window manager to answer the
    // request: without one, the window covering the display is all there is
    // to full screen.
    if (WindowManagerProbe::isRunning(window))
        SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN);
    SDL_RestoreWindow(window);
}

void SdlWindow::setWindowed(int left, int top, int width, int height)
{
    if (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN)
        SDL_SetWindowFullscreen(window, 0);
    SDL_SetWindowBordered(window, SDL_TRUE);
    SDL_SetWindowSize(window, width, height);
    SDL_SetWindowPosition(window, left, top);
    SDL_RestoreWindow(window);
}

// The game shows its first window minimised and active, and starts as soon
// as it is the foreground window. A minimised X11 window has no input focus
// until the player restores it, so the game would wait for a click on its
// task-bar entry: here the window is shown and raised instead, and the
// graphics device gives it its real size at once.
void SdlWindow::showAtStart()
{
    SDL_ShowWindow(window);
    SDL_RaiseWindow(window);
}

// SDL's box waits for its OK button alone: in a process of its own, SIGTERM
// still closes it and it goes when the game goes. Its OK button is the
// default for Return and Escape, which reach it without a click: it takes the
// keyboard itself where no window manager gives it.
void SdlWindow::showMessageBox(const std::string& title, const std::string& text)
{
    BoxProcess::run([&] {
        BoxFocus focus(title);
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), window);
    });
}

void showMessageBoxWithoutWindow(const std::string& title, const std::string& text)
{
    SDL_ShowCursor(SDL_ENABLE);
    BoxProcess::run([&] {
        BoxFocus focus(title);
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr);
    });
}

void SdlWindow::showCursor(bool bShow)
{
    SDL_ShowCursor(bShow ? SDL_ENABLE : SDL_DISABLE);
}

void SdlWindow::warpCursor(int x, int y)
{
    SDL_WarpMouseInWindow(window, x, y);
}

InputDevice& SdlWindow::inputDevice()
{
    if (!input)
        input = std::make_unique<SdlInputDevice>(window);
    return *input;
}
