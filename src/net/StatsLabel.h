#pragma once
// What a role's statistics panel draws with: the debug panel's text label,
// placed at a position and drawn once for every line, and the graphs of the
// connection's history. The panel decides the texts, the graphs' data and
// where they stand; the label decides how they look.

#include "net/StatsGraph.h"

#include <string>

class StatsLabel {
public:
    virtual ~StatsLabel() = default;

    // Draws one line of the panel with its left edge at (x, y, z).
    virtual void drawLine(float x, float y, float z, const std::u16string& text) = 0;
    // Draws one graph: its frame, its line and its labels.
    virtual void drawGraph(const StatsGraph& graph) = 0;
    // The y of the screen's bottom edge, where the graphs stand.
    virtual float screenBottom() const = 0;
};
