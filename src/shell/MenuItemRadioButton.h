#pragma once
// One choice of several: a small button whose click stores its value into
// the selection they share, marked while the selection holds its value.

#include "shell/MenuItemButton.h"

class MenuItemRadioButton : public MenuItemButton {
public:
    static constexpr int32_t kFrameWidth = 50;

    MenuItemRadioButton(float x, float y, float z, std::u16string caption, std::u16string hint, int32_t* selection,
                        int32_t value);

    void onClick() override;
    void render() override;

    int32_t* pSelection;
    int32_t value;
};
