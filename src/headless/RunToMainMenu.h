#pragma once
// The program's start-up walked as a returning player walks it: one turn of
// the program's loop after another until its main menu is on top, each
// start-up screen let go as soon as it shows, the current profile named
// playerName. The headless program and the scene runner start the game this
// way, on whatever window and drawing device they assembled it on.

#include <functional>
#include <string>

// frame is one turn of the program's loop, false once the program asked to
// close; afterEachFrame, when given, runs after every turn (to time the
// start-up's steps, say). Empty, or why the program did not reach its main
// menu.
std::string runToMainMenu(const std::function<bool()>& frame, const char* playerName,
                          const std::function<void()>& afterEachFrame = {});

// Whether the main menu is the screen on top.
bool isMainMenuOnTop();
