#pragma once
// The game's controls: the engine's keyboard, mouse and touch input read
// through the local player's key bindings and the control settings. The
// program's assembly installs one; the shell gives it the game-wide settings
// while the game-wide object lives. Tests inject their own.

#include "world/ControlSource.h"

class GameConfiguration;

class InputControlSource : public ControlSource {
public:
    // Reads nothing until it has a configuration.
    GameConfiguration* pConfiguration = nullptr;

    PlayerControls read(uint32_t hostUID, int32_t localPlayer) override;
};
