/*
 * Each click, after the flag has flipped, calls the shell services' apply.
 */
#include "shell/MenuItemConfigCheckBox.h"

#include "shell/ShellServices.h"

void MenuItemConfigCheckBox::onClick()
{
    shellServices().apply();
}
