/*
 * Keeps the target through an object link; item() narrows it by dynamic cast, giving null for any
 * other target.
 */
#include "shell/MenuItemRef.h"

#include "shell/MenuItem.h"

MenuItemRef::MenuItemRef(NavigationTarget* target)
{
    itemLink.setTarget(target);
}

NavigationTarget* MenuItemRef::target() const
{
    return static_cast<NavigationTarget*>(itemLink.pTarget);
}

MenuItem* MenuItemRef::item() const
{
    return dynamic_cast<MenuItem*>(target());
}
