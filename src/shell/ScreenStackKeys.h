#pragma once
// The screen stack stands below the game's configuration: the shell hands it
// the keys it needs from the players' bindings. Called at start-up and again
// whenever the bindings change.

class ContextManager;
class GameConfiguration;

// The keys that skip a skippable screen: each local player's fire key.
void installScreenStackKeys(ContextManager& stack, GameConfiguration& configuration);
