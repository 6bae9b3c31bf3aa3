#pragma once
// A message box that waits for a person runs in a process of its own, so that
// the game can still be ended while it is up: SIGTERM or SIGINT to the game
// closes the box as its OK button would, and the box never outlives the game,
// not even a game killed outright.

#include <functional>

namespace BoxProcess {

// Runs showBox in a child process and returns when it has returned there, or
// when the game was asked to end (SIGTERM, SIGINT), which ends the child.
// Where no child process can be made, showBox runs here.
void run(const std::function<void()>& showBox);

}  // namespace BoxProcess
