#pragma once
// One player's key bindings: the six controls, and for the first player the
// mouse buttons for fire and missile beside their keys.

#include "shell/ContextMenu.h"

class ContextPlayerControls : public ContextMenu {
public:
    // Player 0 or 1.
    explicit ContextPlayerControls(int player);
};
