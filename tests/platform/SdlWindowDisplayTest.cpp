// Where the game's window would show nothing: SDL then falls back on drivers
// that draw into memory, and the game would run unseen for ever.

#include "platform/SdlWindow.h"

#include "support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <string>

TEST(SdlWindowDisplayTest, NoWindowWhereNobodyCanSeeItUnlessAskedForByName)
{
    struct Case {
        const char* what;
        const char* display;
        const char* videoDriver;
        bool bRefused;
        const char* reason;
    } cases[] = {
        {"no DISPLAY", nullptr, nullptr, true, "there is no display to show it on (DISPLAY is not set)"},
        {"a display that is not there", ":987", nullptr, true,
         "there is no display to show it on (the display \":987\" cannot be reached)"},
        {"the off-screen driver asked for", nullptr, "offscreen", false, ""},
        {"the dummy driver asked for", nullptr, "dummy", false, ""},
    };
    // Only whether the window is refused is asked here: the memory drivers'
    // OpenGL library is kept out, as it stays loaded and leaks past the test.
    ScopedEnvironmentVariable noOpenGl("SDL_VIDEO_EGL_DRIVER", "no-such-libEGL.so");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScopedEnvironmentVariable display("DISPLAY", c.display);
        ScopedEnvironmentVariable wayland("WAYLAND_DISPLAY", nullptr);
        ScopedEnvironmentVariable driver("SDL_VIDEODRIVER", c.videoDriver);
        SdlWindow::Failure failure;
        std::unique_ptr<SdlWindow> window = SdlWindow::create("display test", failure);
        EXPECT_EQ(failure.bNoDisplay, c.bRefused) << failure.reason;
        if (c.bRefused) {
            EXPECT_EQ(window, nullptr);
            EXPECT_EQ(failure.reason, c.reason);
        }
    }
}
