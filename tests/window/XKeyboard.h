#pragma once
// Keys pressed and released on the X server for an SDL window, as the
// keyboard would send them. Kept apart from the game's headers: X11 has a
// type named Window of its own.

struct SDL_Window;

namespace XKeyboard {

// X key symbols the tests press.
enum Key : unsigned long { Space = 0x0020, LeftShift = 0xFFE1, Up = 0xFF52 };

// False, with the reason in the test log, when the event could not be sent.
bool send(SDL_Window* window, Key key, bool bDown);

}  // namespace XKeyboard
