// The game's window on a real display: the events SDL delivers, translated
// into the game's terms, and the trip to full screen and back.

#include "core/Utf8.h"
#include "platform/SdlWindow.h"
#include "platform/WindowManagerProbe.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

class SdlWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "no display";
        std::string error;
        window = SdlWindow::create("window events test", error);
        ASSERT_TRUE(window) << error;
        window->showAtStart();
        window->pollEvents();
    }

    uint32_t windowId() const { return SDL_GetWindowID(window->handle()); }

    void push(SDL_Event event)
    {
        event.common.timestamp = SDL_GetTicks();
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }

    void pushText(const char* utf8)
    {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        event.text.windowID = windowId();
        std::strncpy(event.text.text, utf8, sizeof event.text.text - 1);
        push(event);
    }

    void pushKey(SDL_Keycode key)
    {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.windowID = windowId();
        event.key.state = SDL_PRESSED;
        event.key.keysym.sym = key;
        push(event);
    }

    void pushButton(uint32_t type, uint8_t button, int x, int y, uint32_t which = 0)
    {
        SDL_Event event{};
        event.type = type;
        event.button.windowID = windowId();
        event.button.which = which;
        event.button.button = button;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.x = x;
        event.button.y = y;
        push(event);
    }

    void pushWheel(int y, uint32_t direction)
    {
        SDL_Event event{};
        event.type = SDL_MOUSEWHEEL;
        event.wheel.windowID = windowId();
        event.wheel.y = y;
        event.wheel.direction = direction;
        push(event);
    }

    void pushFinger(uint32_t type, int64_t finger, float x, float y)
    {
        SDL_Event event{};
        event.type = type;
        event.tfinger.touchId = 1;
        event.tfinger.fingerId = finger;
        event.tfinger.x = x;
        event.tfinger.y = y;
        event.tfinger.windowID = windowId();
        push(event);
    }

    // The events the test pushed, without what the display sends by itself.
    std::vector<WindowEvent> pushedEvents()
    {
        std::vector<WindowEvent> events;
        for (WindowEvent& event : window->pollEvents()) {
            if (event.kind != WindowEvent::FocusGained && event.kind != WindowEvent::FocusLost &&
                event.kind != WindowEvent::MouseMove)
                events.push_back(std::move(event));
        }
        return events;
    }

    // Pumps the window's events until the condition holds; false when it
    // never does within a time no display needs.
    bool settles(const std::function<bool()>& condition)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            window->pollEvents();
            window->waitForEvent(10);
        }
        return true;
    }

    std::unique_ptr<SdlWindow> window;
};

}  // namespace

// Text arrives in the game's 8-bit form of 16-bit units: a character above
// U+FFFF (an emoji) as its surrogate pair D83D DE00, each half coded alone in
// three bytes, never as four replacement characters.
TEST_F(SdlWindowTest, TypedTextKeepsCharactersAboveTheSixteenBitRangeAsSurrogatePairs)
{
    struct Case {
        const char* typed;
        std::string delivered;
    };
    const Case cases[] = {
        {"a\xC3\xA9\xE2\x82\xAC", "a\xC3\xA9\xE2\x82\xAC"},                  // "aé€" unchanged
        {"\xF0\x9F\x98\x80", "\xED\xA0\xBD\xED\xB8\x80"},                    // U+1F600
        {"x\xF4\x8F\xBF\xBFy", "x\xED\xAF\xBF\xED\xBF\xBFy"},                // U+10FFFF, between letters
        {"\xF0\x90\x80\x80", "\xED\xA0\x80\xED\xB0\x80"},                    // U+10000
        {"\xF4\x90\x80\x80!", "!"},                                          // beyond U+10FFFF: dropped
    };
    for (const Case& c : cases)
        pushText(c.typed);
    std::vector<WindowEvent> events = pushedEvents();
    ASSERT_EQ(events.size(), std::size(cases));
    for (size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].kind, WindowEvent::Text);
        EXPECT_EQ(events[i].text, cases[i].delivered) << "case " << i;
    }
    EXPECT_EQ(utf8ToWide(events[1].text), u"\xD83D\xDE00") << "the game reads the pair back";
}

// Buttons 0 left, 1 right, 2 middle (others ignored), the wheel in 120 per
// notch with a flipped wheel turned back, the control characters the game
// reads from keys (others ignored), touch contacts by the smallest free tag.
TEST_F(SdlWindowTest, TranslatesEventsIntoTheGamesTerms)
{
    int width = 0, height = 0;
    SDL_GetWindowSize(window->handle(), &width, &height);
    ASSERT_GT(width, 0);

    pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20);
    pushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 11, 21);
    pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 12, 22, SDL_TOUCH_MOUSEID);
    pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 13, 23);
    pushWheel(2, SDL_MOUSEWHEEL_NORMAL);
    pushWheel(1, SDL_MOUSEWHEEL_FLIPPED);
    for (SDL_Keycode key : {SDLK_BACKSPACE, SDLK_TAB, SDLK_RETURN, SDLK_KP_ENTER, SDLK_ESCAPE, SDLK_a})
        pushKey(key);
    pushFinger(SDL_FINGERDOWN, 1000, 0.5f, 0.25f);
    pushFinger(SDL_FINGERDOWN, 2000, 0.0f, 1.0f);
    pushFinger(SDL_FINGERMOTION, 1000, 0.75f, 0.5f);
    pushFinger(SDL_FINGERUP, 1000, 0.75f, 0.5f);
    pushFinger(SDL_FINGERDOWN, 3000, 0.25f, 0.25f);  // takes the freed tag 1
    pushFinger(SDL_FINGERDOWN, 4000, 0.25f, 0.25f);  // 2 is still held: 3

    std::vector<WindowEvent> events = pushedEvents();
    ASSERT_EQ(events.size(), 3u + 2u + 5u + 6u);
    size_t i = 0;
    auto expectButton = [&](WindowEvent::Kind kind, int button, float x, float y, bool fromTouch) {
        const WindowEvent& e = events[i++];
        EXPECT_EQ(e.kind, kind);
        EXPECT_EQ(e.button, button);
        EXPECT_EQ(e.x, x);
        EXPECT_EQ(e.y, y);
        EXPECT_EQ(e.fromTouch, fromTouch);
    };
    expectButton(WindowEvent::MouseDown, 0, 10, 20, false);
    expectButton(WindowEvent::MouseUp, 1, 11, 21, false);
    expectButton(WindowEvent::MouseDown, 2, 12, 22, true);
    for (int delta : {240, -120}) {
        EXPECT_EQ(events[i].kind, WindowEvent::MouseWheel);
        EXPECT_EQ(events[i++].wheelDelta, delta);
    }
    for (char16_t character : {u'\b', u'\t', u'\r', u'\r', u'\x1B'}) {
        EXPECT_EQ(events[i].kind, WindowEvent::Character);
        EXPECT_EQ(events[i++].character, character);
    }
    struct Touch {
        WindowEvent::Kind kind;
        float x, y;
        int tag;
    };
    const float w = float(width), h = float(height);
    const Touch touches[] = {
        {WindowEvent::TouchDown, 0.5f * w, 0.25f * h, 1},  {WindowEvent::TouchDown, 0.0f, h, 2},
        {WindowEvent::TouchMove, 0.75f * w, 0.5f * h, 1},  {WindowEvent::TouchUp, 0.75f * w, 0.5f * h, 1},
        {WindowEvent::TouchDown, 0.25f * w, 0.25f * h, 1}, {WindowEvent::TouchDown, 0.25f * w, 0.25f * h, 3},
    };
    for (const Touch& t : touches) {
        const WindowEvent& e = events[i++];
        EXPECT_EQ(e.kind, t.kind);
        EXPECT_FLOAT_EQ(e.x, t.x);
        EXPECT_FLOAT_EQ(e.y, t.y);
        EXPECT_EQ(e.touchTag, t.tag);
    }
}

TEST_F(SdlWindowTest, CloseRequestsComeFromQuitAndFromTheWindow)
{
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.windowID = windowId();
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    push(close);
    std::vector<WindowEvent> events = pushedEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, WindowEvent::CloseRequested);
    EXPECT_EQ(events[1].kind, WindowEvent::CloseRequested);
}

// Full screen in the desktop's mode, then back to the window the game had:
// its size and its windowed state come back.
TEST_F(SdlWindowTest, FullScreenAndBackRestoresTheWindow)
{
    SDL_Window* handle = window->handle();
    window->setWindowed(40, 30, 640, 400);
    ASSERT_TRUE(settles([&] {
        int w = 0, h = 0;
        SDL_GetWindowSize(handle, &w, &h);
        return w == 640 && h == 400;
    }));

    const DisplayMode desktop = window->desktopMode();
    ASSERT_GT(desktop.width, 0);
    window->setFullScreen(desktop.width, desktop.height);
    // SDL's full-screen state is asked for where a window manager can grant
    // it; on a bare X server the window covering the display is all of it.
    const bool bManaged = WindowManagerProbe::isRunning(handle);
    EXPECT_TRUE(settles([&] {
        int w = 0, h = 0;
        SDL_GetWindowSize(handle, &w, &h);
        return ((SDL_GetWindowFlags(handle) & SDL_WINDOW_FULLSCREEN) != 0) == bManaged && w == desktop.width &&
               h == desktop.height;
    })) << "full screen in " << desktop.width << " x " << desktop.height;
    EXPECT_TRUE(settles([&] {
        int x = -1, y = -1;
        SDL_GetWindowPosition(handle, &x, &y);
        return x == 0 && y == 0;
    })) << "the full-screen window covers its display";

    window->setWindowed(40, 30, 640, 400);
    EXPECT_TRUE(settles([&] {
        int w = 0, h = 0;
        SDL_GetWindowSize(handle, &w, &h);
        return (SDL_GetWindowFlags(handle) & SDL_WINDOW_FULLSCREEN) == 0 && w == 640 && h == 400;
    })) << "back in a 640 x 400 window";
    EXPECT_EQ(window->desktopMode().width, desktop.width) << "the desktop keeps its mode";
}
