#pragma once
// A framed panel with a title at its top: the panel behind pop-up dialogs,
// the pause menu, the chat entry and the players screen.

#include "media/Renderable.h"

#include <string>

class FrameQuad;

class ButtonFrame : public Renderable {
public:
    // The blue of titles, hints and notes on the menus. Drawn opaque: at half
    // alpha, as it was first drawn, it stood at 2:1 from the dark panels and
    // could hardly be read.
    static constexpr uint32_t kTitleColour = 0xFF0080FF;

    // Centred on (x, y, z); the highlighted frame is the brighter one.
    ButtonFrame(float x, float y, float z, float width, float height, bool bHighlighted, std::u16string title);

    void render() override;

    // The frame a panel is drawn with: the plain or the bright sprite of the
    // game's button, with the panel margins.
    static FrameQuad* makePanelFrame(bool bHighlighted);

    std::u16string title;
};
