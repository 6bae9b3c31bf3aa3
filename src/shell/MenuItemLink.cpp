#include "shell/MenuItemLink.h"

#include "engine/ContextManager.h"
#include "shell/ShellServices.h"

void MenuItemLink::onClick()
{
    MenuItemButton::onClick();
    if (std::u16string* exitLink = shellServices().pExitLink)
        *exitLink = link;
    if (auto* stack = dynamic_cast<ContextManager*>(screenStack()))
        stack->bQuit = true;
}
