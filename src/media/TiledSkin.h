#pragma once
// An image the texture layer had to split over several device textures, drawn
// as a grid of cell quads from one vertex buffer. It stands where the single
// quad would have stood: owners cannot tell the difference. The cells belong
// to their tile textures; the skin only points at them.

#include "media/Skin.h"

#include <vector>

class Quad;

class TiledSkin : public Skin {
public:
    TiledSkin(int columns, int rows);

    // The size from the cells (row 0 across, column 0 down) and every cell's
    // four vertices, uploaded at once.
    void layout();
    void draw(Renderable* renderable) override;

    int32_t columns = 0;
    int32_t rows = 0;
    int32_t cellCount = 0;
    // Row-major from the top-left cell.
    std::vector<Quad*> cells;
};
