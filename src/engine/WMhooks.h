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

// Deletes the engine, when there is one.
void restart();

// Hands one window event to its handler. False when the event closed the
// game: the caller leaves its message loop.
bool handleEvent(const WindowEvent& event);

void windowFocusGained();
void windowFocusLost();

// A typed character, or typed text (UTF-8, as many characters as it holds).
// Characters queue up, so that none is lost when several arrive between two
// frames; each frame sees the oldest one.
void onChar(char16_t code);
void onText(const std::string& utf8);
// The character this frame sees, or 0.
char16_t typedCharacter();
// Called once by every frame that ran: the character it saw is used up.
void typedCharacterSeen();

// Tears the engine down: configuration saved, parts deleted, log closed.
void onClose();

}  // namespace WMhooks

// Builds the engine on the platform objects and logs the start of the game loop.
void createKIV(PlatformServices& platform);
