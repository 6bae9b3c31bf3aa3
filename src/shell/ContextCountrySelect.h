#pragma once
// The network wizard's last page: the country again, over a world map on
// which a click marks the home location. Finish, possible once a location
// away from the "not specified" point is set, ends the wizard.

#include "shell/ContextMenu.h"

class MenuItemButton;
class MenuItemCountrySelector;
class Renderable;
class WorldMap;

class ContextCountrySelect : public ContextMenu {
public:
    ContextCountrySelect();

    void tickContents(double time, double dt) override;

    WorldMap* pWorldMap = nullptr;
    Renderable* pCrosshair = nullptr;
    MenuItemCountrySelector* pCountryItem = nullptr;
    MenuItemButton* pFinishButton = nullptr;

private:
    void placePinAtHome();
    bool isPointerOnMap() const;
};
