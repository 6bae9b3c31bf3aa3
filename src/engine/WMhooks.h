#pragma once
// Where the window meets the engine: the idle step that makes the engine once
// the window is in front and runs one frame per step, the restart and close
// paths, and the handlers that turn window events into calls on the engine.
// Everything here runs on the main thread, between frames or inside them.

#include <string>

class Window;
struct PlatformServices;
struct WindowEvent;

namespace WMhooks {

// Set (by the options screen, after a change of language) to have the idle
// step tear the engine down at the end of its frame; the next step in front
// builds it anew, rereading the configuration.
extern bool bRestartRequested;

// One idle step. Makes the engine on the first step that finds the window
// focused (until then it waits briefly for an event and returns), then runs
// one frame. False asks the caller to close the window.
bool doFrame(PlatformServices& platform);

// Deletes the game-wide object, then the engine, when there are; the log
// stays open with the platform for the next engine, and the language choice
// stays with it too.
void restart();

// Hands one window event to its handler. False when the event closed the
// game: the caller leaves its message loop.
bool handleEvent(const WindowEvent& event);

void windowFocusGained();
void windowFocusLost();

// A typed character, or typed text (UTF-8, as many characters as it holds),
// handed to the input object.
void onChar(char16_t code);
void onText(const std::string& utf8);

// The mouse, in client pixels: a press of the left button starts a pointer
// (mouse mode only); a release of any button releases it. Mouse events the
// system made from touch are not passed here: touch has its own.
void onMouseButtonDown(float x, float y, int button);
void onMouseButtonUp(float x, float y, int button);
void onMouseMove(float x, float y);
void onMouseWheel(int delta);
// Touch contacts by their tag; each contact is a pointer of its own.
void onTouchDown(float x, float y, int tag);
void onTouchMove(float x, float y, int tag);
void onTouchUp(float x, float y, int tag);

// Tears the engine down: configuration saved, parts deleted, log closed.
void onClose();

// One turn of the program's loop: every event waiting at the window, then one
// idle step. False once the game is over: a close request (the player's, or
// SIGINT/SIGTERM, which arrive as one) has torn the engine down, or the game
// asked to end, and its caller tears it down with onClose when it is done.
bool turn(PlatformServices& platform);

}  // namespace WMhooks

// Builds the engine on the platform objects and logs the start of the game loop.
void createKIV(PlatformServices& platform);
