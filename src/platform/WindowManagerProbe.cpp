/*
 * Asks SDL for the game window's system info; on X11 the root window must hold the check property
 * naming exactly one window, while other drivers or a failed query count as a window manager
 * running.
 */
#include "platform/WindowManagerProbe.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

bool WindowManagerProbe::isRunning(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return true;
    Display* display = info.info.x11.display;
    // With only-if-exists set, an atom no client ever made means no window manager set the
    // property.
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None)
        return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* value = nullptr;
    const bool bNamed = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                           &format, &count, &remaining, &value) == Success &&
                        type == XA_WINDOW && count == 1;
    if (value)
        XFree(value);
    return bNamed;
}
