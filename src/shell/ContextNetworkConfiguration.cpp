/*
 * Builds a menu page whose items edit the game configuration in place: a connection type selector,
 * a maximum players selector, an authorization code box when a configuration exists, and a country
 * selector. The connection type caps the maximum players through kMaxPlayersByConnection, applied
 * at construction and again on each click of its selector. Next marks the page finished and opens
 * the country selection page.
 */
#include "shell/ContextNetworkConfiguration.h"

#include "app/GameConfiguration.h"
#include "shell/ContextCountrySelect.h"
#include "shell/MenuItemButton.h"
#include "shell/MenuItemCodeEditBox.h"
#include "shell/MenuItemCountrySelector.h"
#include "shell/MenuItemTextSelector.h"
#include "shell/MenuPage.h"
#include "shell/ShellServices.h"

#include <algorithm>

ContextNetworkConfiguration::ContextNetworkConfiguration()
{
    MenuPage::prepare(*this);
    MenuPage::addTitle(*this, STR_NETCONFIGTITLE);
    GameConfiguration* c = shellServices().pConfiguration;
    using MenuPage::text;
    // With no configuration the selectors get no field to write; the range 0 to 3 matches the four
    // entries of kMaxPlayersByConnection.
    pConnectionTypeItem = new MenuItemTextSelector(0.0f, 100.0f, 0.0f, c ? &c->connectionType : nullptr, 0, 3,
                                                   STR_ENUMNETCONNECTIONTYPE0, text(STR_NETCONFIGCONNECTION),
                                                   text(STR_NETCONFIGCONNECTIONHINT));
    addMenuItem(pConnectionTypeItem);
    pMaxPlayersItem = new MenuItemOptionSelector(0.0f, 50.0f, 0.0f, c ? &c->maxPlayers : nullptr, 2, 4, 1,
                                                 text(STR_NETCONFIGMAXPLAYERS), text(STR_NETCONFIGMAXPLAYERSHINT));
    addMenuItem(pMaxPlayersItem);
    // This must come after pMaxPlayersItem is created, because it sets that item's maxValue.
    applyConnectionType();
    if (c)
        addMenuItem(new MenuItemCodeEditBox(64.0f, 0.0f, 0.0f, text(STR_AUTHORIZATIONCODE),
                                            text(STR_AUTHORIZATIONCODEHINT), c->authorizationCode));
    addMenuItem(new MenuItemCountrySelector(128.0f, -50.0f, 0.0f, text(STR_SELECTYOURCOUNTRY),
                                            text(STR_SELECTYOURCOUNTRYHINT)));
    MenuPage::addBackButton(*this, STR_CANCEL);
    pNextButton = new MenuItemButton(305.0f, -float(edgeY), 0.0f, text(STR_NEXT), u"");
    pNextButton->setFrameWidth(MenuPage::kBackButtonWidth);
    addMenuItem(pNextButton);
}

// A stored type out of range (a damaged file) counts as the default.
void ContextNetworkConfiguration::applyConnectionType()
{
    GameConfiguration* c = shellServices().pConfiguration;
    if (!c)
        return;
    if (c->connectionType < 0 || c->connectionType > 3)
        c->connectionType = 2;
    // The player's earlier maximum is replaced by the type's cap: type 0 gives 2 players and a
    // selector limit of 2, while a stored 7 becomes type 2 and gives 4.
    c->maxPlayers = kMaxPlayersByConnection[c->connectionType];
    pMaxPlayersItem->maxValue = c->maxPlayers;
}

void ContextNetworkConfiguration::tickContents(double time, double dt)
{
    ContextMenu::tickContents(time, dt);
    if (pConnectionTypeItem->bClicked) {
        // The flag is cleared here so that one click applies the cap only once.
        pConnectionTypeItem->bClicked = false;
        applyConnectionType();
    }
    if (pNextButton->bClicked) {
        pNextButton->bClicked = false;
        bFinished = true;
        MenuPage::open(*this, new ContextCountrySelect);
    }
}
