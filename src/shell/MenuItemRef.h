#pragma once
// A menu's entry for one of its navigable items. The item is not owned: an
// item that another object holds (a pop-up's button, a panel's item) may die
// first, and then the link reads empty and the menu passes over it.

#include "core/KivBase.h"
#include "core/ObjectLink.h"

class MenuItem;

class MenuItemRef : public KivBase {
public:
    explicit MenuItemRef(MenuItem* item);

    // The item, or null once it is gone.
    MenuItem* item() const;

    ObjectLink itemLink{this};
};
