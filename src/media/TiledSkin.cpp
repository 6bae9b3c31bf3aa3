#include "media/TiledSkin.h"

#include "media/Quad.h"
#include "media/Renderable.h"
#include "media/Texture.h"

TiledSkin::TiledSkin(int columnCount, int rowCount)
    : columns(columnCount), rows(rowCount), cellCount(columnCount * rowCount), cells(size_t(cellCount), nullptr)
{
    vertexBuffer.setVertexCount(4 * cellCount);
}

void TiledSkin::layout()
{
    width = 0.0f;
    height = 0.0f;
    for (int c = 0; c < columns; ++c)
        width += cells[size_t(c)]->width;
    for (int r = 0; r < rows; ++r)
        height += cells[size_t(r * columns)]->height;

    float y = height / 2;
    for (int r = 0; r < rows; ++r) {
        float x = -width / 2;
        float rowHeight = 0.0f;
        for (int c = 0; c < columns; ++c) {
            const int k = r * columns + c;
            const Quad& cell = *cells[size_t(k)];
            const float cw = cell.width;
            const float ch = cell.height;
            const UVRect& uv = cell.uvRect;
            Vertex* v = vertexBuffer.vertices + 4 * k;
            v[0] = {x, y, 0.0f, 0xFFFFFFFF, uv.uLeft, uv.vTop};
            v[1] = {x + cw, y, 0.0f, 0xFFFFFFFF, uv.uRight, uv.vTop};
            v[2] = {x, y - ch, 0.0f, 0xFFFFFFFF, uv.uLeft, uv.vBottom};
            v[3] = {x + cw, y - ch, 0.0f, 0xFFFFFFFF, uv.uRight, uv.vBottom};
            x += cw;
            rowHeight = ch;
        }
        y -= rowHeight;
    }
    if (vertexBuffer.vertexCount > 0)
        vertexBuffer.upload();
}

void TiledSkin::draw(Renderable* renderable)
{
    if (vertexBuffer.vertexCount <= 0)
        return;
    vertexBuffer.vertices[0].colour = renderable->color;
    for (int i = 0; i < cellCount; ++i) {
        Texture* tile = cells[size_t(i)]->pTexture;
        // Loading the image finds the tiles with nothing to show.
        tile->ensureLoaded();
        if (!tile->bBlank)
            vertexBuffer.draw(tile, VertexBuffer::TRIANGLE_STRIP, 4 * i, 4);
    }
}
