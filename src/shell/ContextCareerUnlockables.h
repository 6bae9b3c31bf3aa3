#pragma once
// The seven unlockable extras of the current profile, each switched Off or On
// here once it has been earned; those not yet earned cannot be switched.

#include "shell/ContextMenu.h"

#include <string>
#include <vector>

class MenuItemTextSelector;

class ContextCareerUnlockables : public ContextMenu {
public:
    ContextCareerUnlockables();

    MenuItemTextSelector* pRows[7] = {};

private:
    // "Off" and "On".
    std::vector<std::u16string> settingNames;
};
