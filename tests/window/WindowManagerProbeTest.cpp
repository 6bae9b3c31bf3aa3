// Whether a window manager runs, on an X server of the test's own: none at
// first; one that names its check window on the root window is seen, and
// gone again once the name is. Kept apart from the game's window headers: X11
// has a type named Window of its own.

#include "platform/WindowManagerProbe.h"

#include <gtest/gtest.h>
// After the test framework, whose names the X headers' macros would take.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdlib>

TEST(WindowManagerProbeTest, SeesAWindowManagerOnlyWhileItsCheckWindowIsNamed)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no display";
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("window manager test", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
    ASSERT_TRUE(window) << SDL_GetError();
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    ASSERT_TRUE(SDL_GetWindowWMInfo(window, &info)) << SDL_GetError();
    ASSERT_EQ(info.subsystem, SDL_SYSWM_X11);
    Display* display = info.info.x11.display;
    const ::Window root = DefaultRootWindow(display);
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    auto name = [&](Atom type, long value) {
        XChangeProperty(display, root, check, type, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&value), 1);
        XSync(display, False);
    };

    XDeleteProperty(display, root, check);
    XSync(display, False);
    EXPECT_FALSE(WindowManagerProbe::isRunning(window)) << "a bare X server";
    name(XA_WINDOW, long(info.info.x11.window));
    EXPECT_TRUE(WindowManagerProbe::isRunning(window)) << "a manager names its window";
    name(XA_CARDINAL, 7);
    EXPECT_FALSE(WindowManagerProbe::isRunning(window)) << "a number in its place names no window";
    XDeleteProperty(display, root, check);
    XSync(display, False);
    EXPECT_FALSE(WindowManagerProbe::isRunning(window)) << "the manager gone";

    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
