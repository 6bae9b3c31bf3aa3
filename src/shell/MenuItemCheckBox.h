#pragma once
// A switch bound to a flag: a press on it turns the flag over at once and
// counts as a click; a tick mark shows while the flag is set.

#include "shell/MenuItem.h"

class MenuItemCheckBox : public MenuItem {
public:
    static constexpr int32_t kFrameWidth = 50;

    MenuItemCheckBox(float x, float y, float z, std::u16string caption, std::u16string hint, bool* value);

    void tick(double time, double dt) override;
    void render() override;

    bool* pValue;
};
