#pragma once
// The standard theme: a sprite of its own for each style.

#include "shell/GUItheme.h"

class GUIthemeStandard : public GUItheme {
public:
    GUIthemeStandard();

    void setStyle(MenuItem* item, int32_t style) override;
};
