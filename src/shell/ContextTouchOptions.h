#pragma once
// The touch-screen page: how the ship follows the finger, how it fires and
// how sensitive dragging is, with a description of the chosen steering and
// firing that changes with them.

#include "shell/ContextMenu.h"

class MenuItemTextSelector;

class ContextTouchOptions : public ContextMenu {
public:
    ContextTouchOptions();

    void tickContents(double time, double dt) override;
    // The two descriptions anew, for the methods now chosen.
    void updateDescriptions();

    MenuItemTextSelector* pControlMethodSelector = nullptr;
    MenuItemTextSelector* pFiringMethodSelector = nullptr;
    KivBase* pDescriptions = nullptr;
};
