#pragma once
// The game's own process, and the programs it hands things to.

#include <cstdint>
#include <string>

namespace Process {

// The id the system gave this process.
uint32_t currentId();

// Opens a web page or a file with the user's preferred program (xdg-open),
// started directly, without a shell, so that nothing in path is ever run as a
// command. Does not wait for it. False when the opener could not be started.
bool openWithDesktop(const std::string& path);

// Whether the program openWithDesktop starts is on the search path, so that
// the game can say so before it closes for a page that would never open.
bool hasDesktopOpener();

}  // namespace Process
