/*
 * Clicks as a plain button does, then marks the screen stack's last child finished when that child
 * is a screen.
 */
#include "shell/MenuItemBackButton.h"

#include "media/Context.h"

void MenuItemBackButton::onClick()
{
    MenuItemButton::onClick();
    if (Context* stack = screenStack())
        if (auto* top = dynamic_cast<Context*>(stack->getLastChild()))
            top->bFinished = true;
}
