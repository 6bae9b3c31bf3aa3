#include "media/TiledSkin.h"

#include "media/Quad.h"
#include "media/Renderable.h"
#include "media/Texture.h"

#include <algorithm>

namespace {

constexpr int kVerticesPerPart = 6;
// A skin is cut into this many rectangles at most (before they are cut again
// where the cells meet): a picture of scattered specks is not worth a
// rectangle for each.
constexpr size_t kMostRectangles = 16;

// Which texels of the whole skin may show, row after row.
struct ShowMask {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> texels;

    uint8_t* row(int32_t y) { return texels.data() + size_t(y) * size_t(width); }
    bool at(int32_t x, int32_t y) const { return texels[size_t(y) * size_t(width) + size_t(x)] != 0; }
    bool columnShows(const IntRect& box, int32_t x) const
    {
        for (int32_t y = box.top; y < box.bottom; ++y)
            if (at(x, y))
                return true;
        return false;
    }
    bool rowShows(const IntRect& box, int32_t y) const
    {
        for (int32_t x = box.left; x < box.right; ++x)
            if (at(x, y))
                return true;
        return false;
    }
};

// Shrinks box until each of its edge columns and rows holds a texel that shows
// (the rows left out hold none, so the columns keep theirs); false when
// nothing in it shows.
bool trimToWhatShows(const ShowMask& mask, IntRect& box)
{
    while (box.left < box.right && !mask.columnShows(box, box.left))
        ++box.left;
    while (box.right > box.left && !mask.columnShows(box, box.right - 1))
        --box.right;
    while (box.top < box.bottom && !mask.rowShows(box, box.top))
        ++box.top;
    while (box.bottom > box.top && !mask.rowShows(box, box.bottom - 1))
        --box.bottom;
    return box.width() > 0 && box.height() > 0;
}

// The rectangles that hold every texel of box that shows: box trimmed to
// them, then cut in two along any column or row where nothing shows, and each
// half the same way. Every edge this adds runs where no pixel shows, so
// leaving out what lies beyond it changes nothing on the screen, and no
// shown pixel lies where two rectangles meet.
void cutAroundWhatShows(const ShowMask& mask, IntRect box, std::vector<IntRect>& rectangles)
{
    if (!trimToWhatShows(mask, box))
        return;
    if (rectangles.size() + 1 < kMostRectangles) {
        for (int32_t x = box.left + 1; x < box.right - 1; ++x) {
            if (!mask.columnShows(box, x)) {
                cutAroundWhatShows(mask, {box.left, box.top, box.bottom, x}, rectangles);
                cutAroundWhatShows(mask, {x + 1, box.top, box.bottom, box.right}, rectangles);
                return;
            }
        }
        for (int32_t y = box.top + 1; y < box.bottom - 1; ++y) {
            if (!mask.rowShows(box, y)) {
                cutAroundWhatShows(mask, {box.left, box.top, y, box.right}, rectangles);
                cutAroundWhatShows(mask, {box.left, y + 1, box.bottom, box.right}, rectangles);
                return;
            }
        }
    }
    rectangles.push_back(box);
}

}  // namespace

TiledSkin::TiledSkin(int columnCount, int rowCount)
    : columns(columnCount), rows(rowCount), cellCount(columnCount * rowCount), cells(size_t(cellCount), nullptr),
      cellVertices(size_t(cellCount))
{
}

// The cells' texels side by side make the skin's: what may show is cut into
// rectangles over the whole skin, and those are cut again where the cells
// meet, the two sides of each such cut sharing their corners.
void TiledSkin::layout()
{
    // Where each column and row of cells starts in the skin, in texels.
    std::vector<int32_t> columnStarts(size_t(columns) + 1, 0);
    std::vector<int32_t> rowStarts(size_t(rows) + 1, 0);
    for (int c = 0; c < columns; ++c)
        columnStarts[size_t(c) + 1] = columnStarts[size_t(c)] + cells[size_t(c)]->sourceRect.width();
    for (int r = 0; r < rows; ++r)
        rowStarts[size_t(r) + 1] = rowStarts[size_t(r)] + cells[size_t(r * columns)]->sourceRect.height();
    width = 0.0f;
    height = 0.0f;
    for (int c = 0; c < columns; ++c)
        width += cells[size_t(c)]->width;
    for (int r = 0; r < rows; ++r)
        height += cells[size_t(r * columns)]->height;

    ShowMask mask;
    mask.width = columnStarts.back();
    mask.height = rowStarts.back();
    mask.texels.assign(size_t(mask.width) * size_t(mask.height), 0);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const Quad& cell = *cells[size_t(r * columns + c)];
            const IntRect& rect = cell.sourceRect;
            for (int32_t y = 0; y < rect.height(); ++y)
                cell.pTexture->mayShowAround(rect.top + y, rect.left, rect.right,
                                             mask.row(rowStarts[size_t(r)] + y) + columnStarts[size_t(c)]);
        }
    }
    std::vector<IntRect> rectangles;
    cutAroundWhatShows(mask, {0, 0, mask.height, mask.width}, rectangles);

    // Each rectangle's part in each cell, in skin texels.
    std::vector<std::vector<IntRect>> parts(static_cast<size_t>(cellCount));
    for (const IntRect& rectangle : rectangles) {
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c) {
                const IntRect part{std::max(rectangle.left, columnStarts[size_t(c)]),
                                   std::max(rectangle.top, rowStarts[size_t(r)]),
                                   std::min(rectangle.bottom, rowStarts[size_t(r) + 1]),
                                   std::min(rectangle.right, columnStarts[size_t(c) + 1])};
                if (part.width() > 0 && part.height() > 0)
                    parts[size_t(r * columns + c)].push_back(part);
            }
        }
    }
    int vertexCount = 0;
    for (int k = 0; k < cellCount; ++k) {
        const int count = kVerticesPerPart * int(parts[size_t(k)].size());
        cellVertices[size_t(k)] = {vertexCount, count, cells[size_t(k)]->pTexture->coverStamp};
        vertexCount += count;
    }
    vertexBuffer.setVertexCount(vertexCount);
    if (vertexCount == 0)
        return;

    // Whole texels from the skin's top-left corner: a corner two parts share
    // is the same number in both.
    const float left = -width / 2;
    const float top = height / 2;
    Vertex* v = vertexBuffer.vertices;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const Quad& cell = *cells[size_t(r * columns + c)];
            const IntRect& rect = cell.sourceRect;
            const float textureWidth = cell.mappingWidth();
            const float textureHeight = cell.mappingHeight();
            // From skin texels to the tile's.
            const int32_t toTileX = rect.left - columnStarts[size_t(c)];
            const int32_t toTileY = rect.top - rowStarts[size_t(r)];
            for (const IntRect& part : parts[size_t(r * columns + c)]) {
                const float x0 = left + float(part.left);
                const float x1 = left + float(part.right);
                const float y0 = top - float(part.top);
                const float y1 = top - float(part.bottom);
                const float u0 = float(part.left + toTileX) / textureWidth;
                const float u1 = float(part.right + toTileX) / textureWidth;
                const float v0 = float(part.top + toTileY) / textureHeight;
                const float v1 = float(part.bottom + toTileY) / textureHeight;
                const Vertex topLeft{x0, y0, 0.0f, 0xFFFFFFFF, u0, v0};
                const Vertex topRight{x1, y0, 0.0f, 0xFFFFFFFF, u1, v0};
                const Vertex bottomLeft{x0, y1, 0.0f, 0xFFFFFFFF, u0, v1};
                const Vertex bottomRight{x1, y1, 0.0f, 0xFFFFFFFF, u1, v1};
                *v++ = topLeft;
                *v++ = topRight;
                *v++ = bottomLeft;
                *v++ = topRight;
                *v++ = bottomRight;
                *v++ = bottomLeft;
            }
        }
    }
    vertexBuffer.upload();
}

bool TiledSkin::prepare(Renderable* renderable)
{
    // Loading the image finds the tiles with nothing to show and what the
    // others show.
    bool bLoadedSinceLaidOut = false;
    for (int i = 0; i < cellCount; ++i) {
        Texture* tile = cells[size_t(i)]->pTexture;
        tile->ensureLoaded();
        bLoadedSinceLaidOut = bLoadedSinceLaidOut || tile->coverStamp != cellVertices[size_t(i)].coverStamp;
    }
    if (bLoadedSinceLaidOut)
        layout();
    if (vertexBuffer.vertexCount <= 0)
        return false;
    vertexBuffer.vertices[0].colour = renderable->color;
    return true;
}

void TiledSkin::drawCell(int32_t cell)
{
    const CellVertices& vertices = cellVertices[size_t(cell)];
    if (vertices.count > 0)
        vertexBuffer.draw(cells[size_t(cell)]->pTexture, VertexBuffer::TRIANGLES, vertices.first, vertices.count);
}

void TiledSkin::draw(Renderable* renderable)
{
    if (!prepare(renderable))
        return;
    for (int32_t i = 0; i < cellCount; ++i)
        drawCell(i);
}

void TiledSkin::drawPass(Renderable* renderable, int32_t pass)
{
    if (pass >= 0 && pass < cellCount && prepare(renderable))
        drawCell(pass);
}
