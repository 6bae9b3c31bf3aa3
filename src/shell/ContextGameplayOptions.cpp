/*
 * One check box bound to the configuration's in-game help flag, plus a back button. With no
 * configuration the box gets a null pointer.
 */
#include "shell/ContextGameplayOptions.h"

#include "app/GameConfiguration.h"
#include "shell/MenuItemCheckBox.h"
#include "shell/MenuPage.h"
#include "shell/ShellServices.h"

ContextGameplayOptions::ContextGameplayOptions()
{
    MenuPage::prepare(*this);
    MenuPage::addTitle(*this, STR_GAMEPLAY);
    GameConfiguration* configuration = shellServices().pConfiguration;
    addMenuItem(new MenuItemCheckBox(0.0f, 0.0f, 0.0f, MenuPage::text(STR_TUTORIAL), MenuPage::text(STR_TUTORIALHINT),
                                     configuration ? &configuration->bInGameHelp : nullptr));
    MenuPage::addBackButton(*this);
}
