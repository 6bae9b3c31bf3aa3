#pragma once
// The minimal theme: every visible style looks alike.

#include "shell/GUItheme.h"

class GUIthemeMinimal : public GUItheme {
public:
    GUIthemeMinimal();

    void setStyle(MenuItem* item, int32_t style) override;
};
