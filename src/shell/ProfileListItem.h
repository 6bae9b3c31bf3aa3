#pragma once
// Gives the keyboard one navigation point per row of the players list; it
// draws nothing.

#include "shell/MenuItem.h"

class ProfileListItem : public MenuItem {
public:
    ProfileListItem();

    Vec3 getNavigationPoint(int index) override;
    void tick(double time, double dt) override;
    void render() override;
};
