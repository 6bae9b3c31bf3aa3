#pragma once
// The gameplay page: the switch for the instructions and tips during play.

#include "shell/ContextMenu.h"

class ContextGameplayOptions : public ContextMenu {
public:
    ContextGameplayOptions();
};
