#pragma once
// The network roles' statistics panel on screen: its lines in a font, its
// graphs as outlined frames with a line through the history.

#include "net/StatsLabel.h"

class FontQuad;

class FontStatsLabel : public StatsLabel {
public:
    explicit FontStatsLabel(FontQuad& font) : font(font) {}

    // In white, from the left edge.
    void drawLine(float x, float y, float z, const std::u16string& text) override;
    void drawGraph(const StatsGraph& graph) override;
    // The bottom edge of the design screen, which is centred on (0, 0).
    float screenBottom() const override;

private:
    FontQuad& font;
};
