#include "platform/BoxFocus.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <cerrno>
#include <csignal>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The window's name as the given property holds it, whatever its text type.
std::string nameProperty(Display* display, ::Window window, Atom property)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* value = nullptr;
    std::string name;
    if (property != None &&
        XGetWindowProperty(display, window, property, 0, 1024, False, AnyPropertyType, &type, &format, &count,
                           &remaining, &value) == Success &&
        value && format == 8)
        name.assign(reinterpret_cast<const char*>(value), count);
    if (value)
        XFree(value);
    return name;
}

bool isNamed(Display* display, ::Window window, const std::string& title)
{
    return nameProperty(display, window, XA_WM_NAME) == title ||
           nameProperty(display, window, XInternAtom(display, "_NET_WM_NAME", True)) == title;
}

// Gives the window the keyboard if it is the box and on the screen now.
bool focusIfTheBox(Display* display, ::Window window, const std::string& title)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable ||
        attributes.override_redirect || !isNamed(display, window, title))
        return false;
    XSetInputFocus(display, window, RevertToPointerRoot, CurrentTime);
    XSync(display, False);
    return true;
}

// The box may have come up before the watch began.
bool focusShownBox(Display* display, const std::string& title)
{
    ::Window root = 0;
    ::Window parent = 0;
    ::Window* children = nullptr;
    unsigned int count = 0;
    bool bFound = false;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
        for (unsigned int i = 0; i < count && !bFound; ++i)
            bFound = focusIfTheBox(display, children[i], title);
    }
    if (children)
        XFree(children);
    return bFound;
}

// Until the box is on the screen and has the keyboard; the process that
// watches ends then, or with its parent.
[[noreturn]] void watchForTheBox(pid_t parent, const std::string& title)
{
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != parent)
        ::_exit(0);
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        ::_exit(0);
    // Told of every window mapped on the root from here on.
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);
    bool bFocused = focusShownBox(display, title);
    while (!bFocused) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapNotify)
            bFocused = focusIfTheBox(display, event.xmap.window, title);
    }
    XCloseDisplay(display);
    ::_exit(0);
}

}  // namespace

BoxFocus::BoxFocus(const std::string& title)
{
    const pid_t parent = ::getpid();
    watcher = ::fork();
    if (watcher == 0)
        watchForTheBox(parent, title);
}

BoxFocus::~BoxFocus()
{
    if (watcher <= 0)
        return;
    ::kill(watcher, SIGKILL);
    while (::waitpid(watcher, nullptr, 0) < 0 && errno == EINTR) {
    }
}
