/*
 * Adds a network games button to the main menu and sends the solo start to the solo game menu. The
 * button is polled each tick after the base menu's tick. Its clicked flag is cleared before the
 * page opens, so one click opens one page.
 */
#include "shell/MyContextMainMenu.h"

#include "shell/ContextNetworkGames.h"
#include "shell/MenuItemButton.h"
#include "shell/MenuPage.h"

MyContextMainMenu::MyContextMainMenu()
{
    // Where the options page keeps its own extra button: bottom right.
    pNetworkGamesButton = new MenuItemButton(float(edgeX) - 128.0f, -float(edgeY), 0.0f,
                                             MenuPage::text(STR_NETOPTIONSTITLE), u"");
    addMenuItem(pNetworkGamesButton);
}

void MyContextMainMenu::openSoloGame()
{
    open(SOLO_GAME);
}

void MyContextMainMenu::tickContents(double time, double dt)
{
    ContextMainMenu::tickContents(time, dt);
    if (pNetworkGamesButton->bClicked) {
        pNetworkGamesButton->bClicked = false;
        openScreen(new ContextNetworkGames);
    }
}
