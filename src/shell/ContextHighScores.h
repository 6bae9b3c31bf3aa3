#pragma once
// The hall of fame: the ten best games of this machine, best first, with the
// row the last game earned blinking light green. It is both the main menu's
// hall of fame and the results screen at the end of every game. Its options
// page resets the rows.

#include "shell/ContextMenu.h"

#include <string>

class MenuItemButton;

class ContextHighScores : public ContextMenu {
public:
    // What row i shows.
    struct Row {
        std::u16string name;   // "..." for a row without a name
        std::u16string wave;   // "WIN" for a game won
        std::u16string score;  // grouped by the language's separator
        uint32_t colour;
    };

    ContextHighScores();

    void tickContents(double time, double dt) override;
    void renderContents() override;

    Row rowAt(int index) const;

    // Of the row shown as new; recomputed each tick.
    uint32_t highlightColour = 0xFFFFFFFF;
    MenuItemButton* pOptionsButton = nullptr;
};
