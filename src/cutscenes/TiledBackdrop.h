#pragma once
// A picture repeated in a grid of picture-sized cells over whatever the
// camera of the screen it is drawn in sees of the plane z = 0, so a scene's
// starfield fills the view wherever the camera pans.

#include "media/Renderable.h"

#include <cstdint>

class TiledBackdrop : public Renderable {
public:
    // Every cell of the grid that meets the view; nothing while the colour
    // is fully transparent, or while bHighDetailOnly and the detail is low.
    void render() override;

    // The rectangle of the plane z = 0 the current screen's camera shows
    // (the design screen without one): centre x, y and half extents.
    struct View {
        float x, y, halfWidth, halfHeight;
    };
    static View currentView();

    // The story scenes draw their starfield at every detail setting.
    bool bHighDetailOnly = false;
};
