#pragma once
// The keyboard page: the steering sensitivity, and two rows that only show
// the keys that cannot be changed: the in-game menu key and the emergency stop.

#include "shell/ContextMenu.h"

class ContextKeyboardOptions : public ContextMenu {
public:
    ContextKeyboardOptions();
};
