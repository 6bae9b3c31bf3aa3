#include "shell/MenuItemRef.h"

#include "shell/MenuItem.h"

MenuItemRef::MenuItemRef(MenuItem* item)
{
    itemLink.setTarget(item);
}

MenuItem* MenuItemRef::item() const
{
    return static_cast<MenuItem*>(itemLink.pTarget);
}
