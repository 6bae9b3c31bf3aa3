#include "world/TiledBackdrop.h"

#include "media/Camera.h"
#include "media/DeviceTransforms.h"
#include "media/Skin.h"
#include "media/Texture.h"
#include "world/EffectDetail.h"

#include <cmath>

TiledBackdrop::Grid TiledBackdrop::gridFor(const Camera& camera, float cellWidth, float cellHeight)
{
    Grid grid;
    if (!(cellWidth > 0.0f) || !(cellHeight > 0.0f))
        return grid;
    // At depth 0 the view reaches as far to each side as the camera stands
    // in front of the plane; a rolling (shaking) camera turns that rectangle,
    // so the grid covers the circle around its corners.
    const float halfWidth = std::fabs(camera.position.z);
    const float halfHeight = halfWidth * camera.aspect;
    const float reach = std::hypot(halfWidth, halfHeight);
    // Cells sit on multiples of the cell size, so the pattern stays fixed in
    // the world as the camera moves over it.
    const float left = std::floor((camera.target.x - reach) / cellWidth);
    const float right = std::floor((camera.target.x + reach) / cellWidth);
    const float bottom = std::floor((camera.target.y - reach) / cellHeight);
    const float top = std::floor((camera.target.y + reach) / cellHeight);
    grid.firstX = (left + 0.5f) * cellWidth;
    grid.firstY = (bottom + 0.5f) * cellHeight;
    grid.columns = int(right - left) + 1;
    grid.rows = int(top - bottom) + 1;
    return grid;
}

// Textures repeat, so a sprite's edge texels are filtered against the far
// side of its texture (for a picture smaller than its texture, the unused
// rest), which draws a dark seam between cells. Each cell therefore shows the
// skin's picture inset by half a texel on every side, at the skin's size. A
// skin that is not one plain quad is drawn as it is.
Skin* TiledBackdrop::cellSkin()
{
    auto* quad = dynamic_cast<Quad*>(pSkin);
    if (!quad || !quad->pTexture || quad->bTexelMapped || quad->pTexture->width <= 0 || quad->pTexture->height <= 0)
        return pSkin;
    if (pInsetFrom != quad) {
        const Texture& texture = *quad->pTexture;
        const UVRect& uv = quad->uvRect;
        const float texel = 0.5f * float(texture.scaleFactor);
        const float halfU = std::copysign(texel / float(texture.width), uv.uRight - uv.uLeft);
        const float halfV = std::copysign(texel / float(texture.height), uv.vBottom - uv.vTop);
        insetCell.pTexture = quad->pTexture;
        insetCell.uvRect = UVRect{uv.uLeft + halfU, uv.vTop + halfV, uv.uRight - halfU, uv.vBottom - halfV};
        insetCell.setSize(quad->width, quad->height);
        pInsetFrom = quad;
    }
    return &insetCell;
}

void TiledBackdrop::render()
{
    if (bHidden || !pSkin || (color >> 24) == 0)
        return;
    if (bHighDetailOnly && effectDetailLevel() < 1)
        return;
    const Camera* camera = DeviceTransforms::viewingCamera();
    if (!camera)
        return;
    Skin* cell = cellSkin();
    const Grid grid = gridFor(*camera, std::fabs(pSkin->width), std::fabs(pSkin->height));
    for (int row = 0; row < grid.rows; ++row) {
        for (int column = 0; column < grid.columns; ++column) {
            const float x = grid.firstX + float(column) * std::fabs(pSkin->width);
            const float y = grid.firstY + float(row) * std::fabs(pSkin->height);
            DeviceTransforms::setWorld(Matrix::translation(x, y, 0.0f));
            cell->draw(this);
        }
    }
}
