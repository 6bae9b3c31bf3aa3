/*
 * Builds the four vertices of a textured rectangle centred on its origin. A source rectangle in
 * texel units is turned into a uv rectangle over the texture's mapping size. From that comes the
 * size, and setSize writes and uploads the vertices: either with the uv rectangle's corners, or,
 * when texel-mapped, with u and v taken from the positions.
 */
#include "media/Quad.h"

#include "media/Renderable.h"
#include "media/Texture.h"

#include <cmath>

KIV_REGISTER_ENGINE_CLASS(Quad, Skin)

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFF;

}  // namespace

Quad::Quad()
{
    vertexBuffer.setVertexCount(4);
}

float Quad::mappingWidth() const
{
    return pTexture ? float(pTexture->width) : 1.0f;
}

float Quad::mappingHeight() const
{
    return pTexture ? float(pTexture->height) : 1.0f;
}

void Quad::setSourceRect(const IntRect& rect)
{
    sourceRect = rect;
    const float w = mappingWidth();
    const float h = mappingHeight();
    // For example, a rect from 16 to 48 on a 64-wide texture gives u 0.25 to 0.75, so the width is
    // 32.
    uvRect = {float(rect.left) / w, float(rect.top) / h, float(rect.right) / w, float(rect.bottom) / h};
    updateSize();
}

void Quad::updateSize()
{
    setSize((uvRect.uRight - uvRect.uLeft) * mappingWidth(), std::fabs(uvRect.vTop - uvRect.vBottom) * mappingHeight());
}

void Quad::setSize(float newWidth, float newHeight)
{
    width = newWidth;
    height = newHeight;
    const float halfW = newWidth / 2;
    const float halfH = newHeight / 2;
    // Order: top left, top right, bottom left, bottom right, which is what a triangle strip needs
    // to cover the rectangle.
    const float x[4] = {-halfW, halfW, -halfW, halfW};
    const float y[4] = {halfH, halfH, -halfH, -halfH};
    const float u[4] = {uvRect.uLeft, uvRect.uRight, uvRect.uLeft, uvRect.uRight};
    const float v[4] = {uvRect.vTop, uvRect.vTop, uvRect.vBottom, uvRect.vBottom};
    const float mapW = mappingWidth();
    const float mapH = mappingHeight();
    for (int i = 0; i < 4; ++i) {
        Vertex& vertex = vertexBuffer.vertices[i];
        vertex.x = x[i];
        vertex.y = y[i];
        vertex.z = 0.0f;
        vertex.colour = kWhite;
        if (bTexelMapped) {
            vertex.u = (x[i] - texelOffset.x) / mapW;
            // y is negated because positions grow upward while v grows downward.
            vertex.v = (-y[i] - texelOffset.y) / mapH;
        } else {
            vertex.u = u[i];
            vertex.v = v[i];
        }
    }
    vertexBuffer.upload();
}

void Quad::draw(Renderable* renderable)
{
    vertexBuffer.vertices[0].colour = renderable->color;
    vertexBuffer.draw(pTexture, VertexBuffer::TRIANGLE_STRIP, 0, vertexBuffer.vertexCount);
}
