#pragma once
// The screen stack stands below the game's configuration: the shell hands it
// what it needs of the settings. Called at start-up and again whenever the
// key bindings or the detail level change.

class ContextManager;
class GameConfiguration;

// The keys that skip a skippable screen are each local player's fire key;
// the wipe's soft edges show above the lowest detail; the frame rate shows
// while the display settings ask for it.
void applyConfigurationToScreenStack(ContextManager& stack, GameConfiguration& configuration);
