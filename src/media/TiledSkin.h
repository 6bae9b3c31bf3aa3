#pragma once
// An image the texture layer had to split over several device textures, drawn
// as a grid of cells from one vertex buffer. It stands where the single quad
// would have stood: owners cannot tell the difference. The cells belong to
// their tile textures; the skin only points at them.
//
// Each cell is laid out as the parts of it that may show (see
// Texture::partsThatMayShow), so that the device is not handed the clear
// stretches of a large sprite only to leave them out pixel by pixel. The
// parts are known once the image is loaded: the first draw after a load lays
// the cells out again.

#include "media/Skin.h"

#include <cstdint>
#include <vector>

class Quad;

class TiledSkin : public Skin {
public:
    TiledSkin(int columns, int rows);

    // The size from the cells (row 0 across, column 0 down) and every cell's
    // parts, two triangles each, uploaded at once.
    void layout();
    void draw(Renderable* renderable) override;
    // One pass for each cell.
    int32_t passCount() const override { return cellCount; }
    void drawPass(Renderable* renderable, int32_t pass) override;

    int32_t columns = 0;
    int32_t rows = 0;
    int32_t cellCount = 0;
    // Row-major from the top-left cell.
    std::vector<Quad*> cells;

private:
    // Lays the cells out again after a tile's image has loaded, and takes the
    // owner's colour; false when no cell has anything to show.
    bool prepare(Renderable* renderable);
    void drawCell(int32_t cell);

    // Where a cell's parts stand in the vertex buffer, and the decision of
    // its tile they were laid out from.
    struct CellVertices {
        int32_t first = 0;
        int32_t count = 0;
        uint32_t coverStamp = 0;
    };
    std::vector<CellVertices> cellVertices;
};
