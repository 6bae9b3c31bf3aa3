#pragma once
// Whether a window manager looks after the game's window. Apart from the
// window's own source: the X headers name a type Window, as the platform
// layer does.

struct SDL_Window;

class WindowManagerProbe {
public:
    // On X, whether a window manager that takes full-screen requests runs:
    // it names its check window on the root window. Other video drivers are
    // taken to have one.
    static bool isRunning(SDL_Window* window);
};
