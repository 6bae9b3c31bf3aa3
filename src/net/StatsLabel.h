#pragma once
// What a role's statistics panel writes with: the debug panel's text label,
// placed at a position and drawn once for every line. The panel decides the
// texts and where they stand; the label decides how they look.

#include <string>

class StatsLabel {
public:
    virtual ~StatsLabel() = default;

    // Draws one line of the panel with its left edge at (x, y, z).
    virtual void drawLine(float x, float y, float z, const std::u16string& text) = 0;
};
