#pragma once
// What happens when the X server the game draws on goes away: the display
// closed, the server killed, a remote display's line lost. Xlib's own answer
// is exit(), which runs the static destructors while the audio thread and the
// graphics driver's threads still run and lets the game die of a crash that
// is not one. The game ends at once instead, with one line saying why.

namespace DisplayLoss {

// The exit status of a game whose display went away.
constexpr int kExitStatus = 1;

// From now on a lost connection to any X display ends the process at once
// with kExitStatus, after saying so on standard error and in the log. Call it
// before the window's display is opened.
void install();

}  // namespace DisplayLoss
