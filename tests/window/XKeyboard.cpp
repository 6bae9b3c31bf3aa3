/*
 * Sends a press or release of one key symbol to an SDL window's own X11 window, using the display
 * and window SDL reports for it, and fails on windows not backed by X11.
 */
#include "XKeyboard.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <cstdio>

bool XKeyboard::send(SDL_Window* window, Key key, bool bDown)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
        std::fprintf(stderr, "not an X11 window: %s\n", SDL_GetError());
        return false;
    }
    ::Display* display = info.info.x11.display;
    XEvent event{};
    event.xkey.type = bDown ? KeyPress : KeyRelease;
    event.xkey.display = display;
    event.xkey.window = info.info.x11.window;
    event.xkey.root = DefaultRootWindow(display);
    event.xkey.time = CurrentTime;
    event.xkey.same_screen = True;
    event.xkey.keycode = XKeysymToKeycode(display, key);
    // A keycode of 0 means no key on this server gives the symbol; nothing is sent.
    if (event.xkey.keycode == 0)
        return false;
    if (!XSendEvent(display, info.info.x11.window, True, bDown ? KeyPressMask : KeyReleaseMask, &event))
        return false;
    // Xlib buffers requests, so the flush pushes the event to the server now.
    XFlush(display);
    return true;
}
