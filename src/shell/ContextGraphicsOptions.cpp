/*
 * A detail selector bound to detailLevel, ranging 0 to 1 with labels from STR_ENUMDETAIL0 onward,
 * and a bottom-right button that opens the display options on top of this page.
 */
#include "shell/ContextGraphicsOptions.h"

#include "app/GameConfiguration.h"
#include "shell/ContextDisplayOptions.h"
#include "shell/MenuItemButton.h"
#include "shell/MenuItemTextSelector.h"
#include "shell/MenuPage.h"
#include "shell/ShellServices.h"

ContextGraphicsOptions::ContextGraphicsOptions()
{
    MenuPage::prepare(*this);
    MenuPage::addTitle(*this, STR_GRAPHICS);
    GameConfiguration* configuration = shellServices().pConfiguration;
    addMenuItem(new MenuItemTextSelector(0.0f, 0.0f, 0.0f, configuration ? &configuration->detailLevel : nullptr, 0, 1,
                                         STR_ENUMDETAIL0, MenuPage::text(STR_DETAIL), MenuPage::text(STR_DETAILHINT)));
    pAdvancedButton =
        new MenuItemButton(float(edgeX) - 128.0f, -float(edgeY), 0.0f, MenuPage::text(STR_ADVANCEDOPTIONS), u"");
    addMenuItem(pAdvancedButton);
    MenuPage::addBackButton(*this);
}

void ContextGraphicsOptions::tickContents(double time, double dt)
{
    ContextMenu::tickContents(time, dt);
    // The flag is cleared before opening, so one click opens one page.
    if (pAdvancedButton->bClicked) {
        pAdvancedButton->bClicked = false;
        MenuPage::open(*this, new ContextDisplayOptions);
    }
}
