#pragma once
// The display options: resolution from the modes the graphics device found,
// frame-rate limit, full screen, letterbox (full screen only), vertical
// sync, bilinear filter and the frame-rate counter. The switches write the
// settings at once, but the engine gets them only when the page closes for
// good, since most of them restart the graphics device.

#include "shell/ContextMenu.h"

#include <string>
#include <vector>

class MenuItemCheckBox;

class ContextDisplayOptions : public ContextMenu {
public:
    ContextDisplayOptions();

    void onClose(bool closed) override;
    void tickContents(double time, double dt) override;

    // One per display mode of the device, in its list's order.
    std::vector<std::u16string> modeNames;
    int32_t selectedMode = 0;
    MenuItemCheckBox* pFullScreenBox = nullptr;
    MenuItemCheckBox* pLetterboxBox = nullptr;

private:
    void updateLetterbox();
};
