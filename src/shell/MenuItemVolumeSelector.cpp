/*
 * Draws the volume as one bar glyph per unit. Every click applies the settings through the shell
 * services; when the click comes from a tick, the selector has already stepped the value.
 */
#include "shell/MenuItemVolumeSelector.h"

#include "shell/ContextMenu.h"
#include "shell/ShellServices.h"

MenuItemVolumeSelector::MenuItemVolumeSelector(float x, float y, float z, int32_t* value, int32_t minValue,
                                               int32_t maxValue, std::u16string caption, std::u16string hint)
    : MenuItemOptionSelector(x, y, z, value, minValue, maxValue, 1, std::move(caption), std::move(hint))
{
}

void MenuItemVolumeSelector::renderValue(const Vec3&)
{
    if (!pValue)
        return;
    for (int32_t i = 0; i < *pValue; ++i)
        drawTextOnItem(u"|", layoutDirectionF * (kFirstBar + kBarSpacing * float(i)), 0.0f, 20, 1.0f, bShadowed);
}

void MenuItemVolumeSelector::onClick()
{
    MenuItemOptionSelector::onClick();
    shellServices().apply();
}
