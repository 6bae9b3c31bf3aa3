#pragma once
// The credits screen: the credits crawling over the star field, the version
// in the corner. A fire key or a click, or two minutes, closes it.

#include "shell/ContextMenu.h"

class ContextCredits;

class ContextCreditsMenu : public ContextMenu {
public:
    static constexpr double kShownFor = 124.0;

    ContextCreditsMenu();

    ContextCredits* pCredits;
};
