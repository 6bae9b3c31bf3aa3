#pragma once
// A push button: the pointer that went down on it and comes up on it (or
// was not dragged away) clicks it. With a confirmation text it asks first,
// in a pop-up with "Yes" and "No", and clicks only on "Yes".

#include "shell/MenuItem.h"

class MenuItemButton : public MenuItem {
public:
    MenuItemButton(float x, float y, float z, std::u16string caption, std::u16string hint);

    void tick(double time, double dt) override;

    std::u16string confirmTitle;
    std::u16string confirmText;
    // -1 nothing pending, 0 confirmed, 1 declined.
    int32_t confirmResult = -1;

private:
    void askFirst();
};
