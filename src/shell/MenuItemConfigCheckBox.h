#pragma once
// A check box whose every toggle is handed to the engine at once: for the
// display and audio switches that must take effect while the page is open.

#include "shell/MenuItemCheckBox.h"

class MenuItemConfigCheckBox : public MenuItemCheckBox {
public:
    using MenuItemCheckBox::MenuItemCheckBox;

    void onClick() override;
};
