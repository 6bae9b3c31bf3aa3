#pragma once
// The network wizard's third page: the internet connection type (which caps
// the players of network games), the maximum players, the authorization
// code for the master server and the player's country. Everything is
// written into the game configuration at once.

#include "shell/ContextMenu.h"

class MenuItemButton;
class MenuItemOptionSelector;
class MenuItemTextSelector;

class ContextNetworkConfiguration : public ContextMenu {
public:
    // The most players each connection type carries.
    static constexpr int32_t kMaxPlayersByConnection[4] = {2, 3, 4, 4};

    ContextNetworkConfiguration();

    void tickContents(double time, double dt) override;

    MenuItemButton* pNextButton = nullptr;
    MenuItemTextSelector* pConnectionTypeItem = nullptr;
    MenuItemOptionSelector* pMaxPlayersItem = nullptr;

private:
    void applyConnectionType();
};
