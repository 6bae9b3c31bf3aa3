#pragma once
// A picture repeated edge to edge behind a scene: its skin is laid in a grid
// of skin-sized cells over everything the scene camera sees at depth 0, so
// the backdrop fills the view wherever the camera goes. A transparent colour
// draws nothing; with bHighDetailOnly set it draws only at High detail.

#include "media/Renderable.h"

#include <cstdint>

class TiledBackdrop : public Renderable {
public:
    void render() override;

    // The cells' columns and rows (first and last, both included, counted
    // from the backdrop's own position) that cover a view rectangle, with one
    // cell to spare on every side for any anchor of the skin and a rolling
    // camera.
    struct Cells {
        int firstColumn;
        int lastColumn;
        int firstRow;
        int lastRow;
    };
    static Cells cellsCovering(float left, float right, float bottom, float top, float cellWidth,
                               float cellHeight);

    uint8_t bHighDetailOnly = 0;
};
