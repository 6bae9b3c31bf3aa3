#include "shell/ContextNetworkGames.h"

#include "net/NetRole.h"
#include "shell/MenuItemButton.h"
#include "shell/MenuPage.h"
#include "shell/ShellServices.h"

namespace {

// Caption and hint of each button, in the order of the choices.
struct ButtonTexts {
    StringId caption;
    StringId hint;
};
constexpr ButtonTexts kTexts[ContextNetworkGames::kChoiceCount] = {
    {STR_DOUBLEGAME, STR_DOUBLEGAMETEXT},
    {STR_LANGAME, STR_LANGAMETEXT},
    {STR_INTERNETGAME, STR_INTERNETGAMETEXT},
    {STR_INTERNETPRIVATEGAME, STR_INTERNETPRIVATEGAMETEXT},
    {STR_PLAYBACKGAME, STR_PLAYBACKGAMETEXT},
};

}  // namespace

// A player who wants to host at once, without waiting for a match, presses
// "Start anyway" on the network manager's screen: no button asks for it here.
const ContextNetworkGames::GameChoice ContextNetworkGames::kChoices[kChoiceCount] = {
    {NetRole::GAME_HOSTED, false},
    {NetRole::GAME_LAN, false},
    {NetRole::GAME_INTERNET, false},
    {NetRole::GAME_INTERNET, true},
    {NetRole::GAME_PLAYBACK, false},
};

ContextNetworkGames::ContextNetworkGames()
{
    MenuPage::prepare(*this);
    MenuPage::addTitle(*this, STR_NETOPTIONSTITLE);
    const float s = float(itemSpacing);
    for (int32_t i = 0; i < kChoiceCount; ++i) {
        pGameButtons[i] = new MenuItemButton(0.0f, (2 - i) * s, 0.0f, MenuPage::text(kTexts[i].caption),
                                             MenuPage::text(kTexts[i].hint));
        addMenuItem(pGameButtons[i]);
    }
    MenuPage::addBackButton(*this);
}

void ContextNetworkGames::tickContents(double time, double dt)
{
    ContextMenu::tickContents(time, dt);
    for (int32_t i = 0; i < kChoiceCount; ++i) {
        if (!pGameButtons[i]->bClicked)
            continue;
        pGameButtons[i]->bClicked = false;
        if (bFinished)
            continue;  // one game a page
        bFinished = true;
        if (shellServices().startGame)
            shellServices().startGame(kChoices[i].gameType, kChoices[i].bFriendsGame, false);
    }
}
