/*
 * Builds and draws the nine-slice mesh of a frame skin. setBorders turns the border widths into
 * the inner texture rectangle and calls layout, which sizes the frame from the source's texture
 * rectangle. setSize then writes all 24 vertices from the current borders and inner rectangle and
 * uploads them, so the borders must be set before a size for the cut to show. draw tints from the
 * renderable and issues one triangle strip per band.
 */
#include "media/FrameQuad.h"

#include "media/Renderable.h"
#include "media/Texture.h"

#include <cmath>

FrameQuad::FrameQuad(Quad* source) : pSource(source)
{
    vertexBuffer.setVertexCount(kVertexCount);
}

void FrameQuad::setBorders(int32_t left, int32_t top, int32_t bottom, int32_t right)
{
    borderLeft = left;
    borderTop = top;
    borderBottom = bottom;
    borderRight = right;
    const IntRect& rect = pSource->sourceRect;
    const float w = pSource->mappingWidth();
    const float h = pSource->mappingHeight();
    innerUv = {float(rect.left + left) / w, float(rect.top + top) / h, float(rect.right - right) / w,
               float(rect.bottom - bottom) / h};
    layout();
}

void FrameQuad::layout()
{
    const UVRect& uv = pSource->uvRect;
    setSize((uv.uRight - uv.uLeft) * pSource->mappingWidth(),
            std::fabs(uv.vTop - uv.vBottom) * pSource->mappingHeight());
}

void FrameQuad::setSize(float newWidth, float newHeight)
{
    width = newWidth;
    height = newHeight > 0.0f ? newHeight : pSource->height;
    const UVRect& outer = pSource->uvRect;
    // Column edges for width 100 with borders 10 and 10 are x = -50, -40, 40, 50; the rows run the
    // same way from the top down, with y up.
    const float x[4] = {-width / 2, -width / 2 + float(borderLeft), width / 2 - float(borderRight), width / 2};
    const float u[4] = {outer.uLeft, innerUv.uLeft, innerUv.uRight, outer.uRight};
    const float y[4] = {height / 2, height / 2 - float(borderTop), -height / 2 + float(borderBottom), -height / 2};
    const float v[4] = {outer.vTop, innerUv.vTop, innerUv.vBottom, outer.vBottom};
    for (int band = 0; band < 3; ++band) {
        for (int column = 0; column < 4; ++column) {
            for (int edge = 0; edge < 2; ++edge) {
                // Each band lists its columns left to right, top vertex then bottom, which is the
                // zigzag a triangle strip needs.
                Vertex& vertex = vertexBuffer.vertices[band * kBandVertices + 2 * column + edge];
                vertex.x = x[column];
                vertex.y = y[band + edge];
                vertex.z = 0.0f;
                vertex.colour = 0xFFFFFFFF;
                vertex.u = u[column];
                vertex.v = v[band + edge];
            }
        }
    }
    vertexBuffer.upload();
}

void FrameQuad::draw(Renderable* renderable)
{
    vertexBuffer.vertices[0].colour = renderable->color;
    // Without top and bottom borders the outer bands have no height, and the middle band, starting
    // at vertex 8, covers the whole frame alone.
    if (borderTop == 0 && borderBottom == 0) {
        vertexBuffer.draw(pSource->pTexture, VertexBuffer::TRIANGLE_STRIP, kBandVertices, kBandVertices);
        return;
    }
    for (int band = 0; band < 3; ++band)
        vertexBuffer.draw(pSource->pTexture, VertexBuffer::TRIANGLE_STRIP, band * kBandVertices, kBandVertices);
}
