#pragma once
// The network games page, opened from the main menu: every game that is not
// a mission alone starts here. One button a game type, each with its line of
// explanation as hint: two players at this computer, a game on the local
// network, an internet game with anyone or with friends only, and the replay
// of the recorded game. A click closes the page and hands the game to the
// network manager, which arranges it; the main menu is below it again when
// the game ends or is cancelled.

#include "shell/ContextMenu.h"

#include <cstdint>

class MenuItemButton;

class ContextNetworkGames : public ContextMenu {
public:
    // What each button starts.
    struct GameChoice {
        int32_t gameType;
        bool bFriendsGame;
    };
    static constexpr int32_t kChoiceCount = 5;
    static const GameChoice kChoices[kChoiceCount];

    ContextNetworkGames();

    void tickContents(double time, double dt) override;

    // In the order of kChoices, top to bottom.
    MenuItemButton* pGameButtons[kChoiceCount] = {};
};
