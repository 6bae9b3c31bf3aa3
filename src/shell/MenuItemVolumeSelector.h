#pragma once
// A volume from 0 to its maximum, shown as a row of bars; every step is handed
// to the engine at once, so that the player hears it.

#include "shell/MenuItemOptionSelector.h"

class MenuItemVolumeSelector : public MenuItemOptionSelector {
public:
    // Bar i stands this far along the item, in design units.
    static constexpr float kFirstBar = -84.0f;
    static constexpr float kBarSpacing = 7.0f;

    MenuItemVolumeSelector(float x, float y, float z, int32_t* value, int32_t minValue, int32_t maxValue,
                           std::u16string caption, std::u16string hint);

    void renderValue(const Vec3& at) override;
    void onClick() override;
};
