#pragma once
// A titled bar that opens into a panel of items: collapsed it shows only its
// title and an arrow at the top of the area it will cover; a press on it
// (or any use of the keys) opens it for good, and only then are its items
// ticked and drawn.

#include "media/Renderable.h"

#include <string>

class ExpandablePanel : public Renderable {
public:
    // The collapsed bar's height, and how far its title stands below its top.
    static constexpr float kBarHeight = 50.0f;
    static constexpr float kTitleDrop = 25.0f;

    // x is mirrored for a language read right to left; the open panel is
    // centred on (x, y).
    ExpandablePanel(float x, float y, float z, std::u16string title, float width, float fullHeight,
                    bool bHighlighted);

    void tick(double time, double dt) override;
    void render() override;

    std::u16string title;
    double highlight = 0.0;
    bool bHovered = false;
    bool bExpanded = false;
    float fullHeight;

private:
    void expand();
    bool isPointerOnFrame() const;

    float openY;
};
