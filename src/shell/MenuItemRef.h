#pragma once
// A menu's entry for one of its navigable items. The item is not owned: an
// item that another object holds (a pop-up's button, a panel's item) may die
// first, and then the link reads empty and the menu passes over it.

#include "core/KivBase.h"
#include "core/ObjectLink.h"

class MenuItem;
class NavigationTarget;

class MenuItemRef : public KivBase {
public:
    explicit MenuItemRef(NavigationTarget* target);

    // The target, or null once it is gone.
    NavigationTarget* target() const;
    // The target when it is a menu item, else null.
    MenuItem* item() const;

    ObjectLink itemLink{this};
};
