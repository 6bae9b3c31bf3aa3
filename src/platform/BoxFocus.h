#pragma once
// With no window manager running (a bare X server), nobody gives a new window
// the keyboard: a message box would not see Return or Escape until clicked.
// While one of these lives, a watcher gives the keyboard to the first window
// of this title that appears on the screen. The watcher is a process of its
// own, not a thread: the box library forks to show its box, and a fork taken
// while another thread holds a lock of the X library or the allocator would
// leave the box's process waiting for it for ever.
// Apart from the window's own source: the X headers name a type Window, as
// the platform layer does.

#include <string>
#include <sys/types.h>

class BoxFocus {
public:
    explicit BoxFocus(const std::string& title);
    // Ends the watcher, whether or not the box appeared.
    ~BoxFocus();
    BoxFocus(const BoxFocus&) = delete;
    BoxFocus& operator=(const BoxFocus&) = delete;

private:
    pid_t watcher = -1;
};
