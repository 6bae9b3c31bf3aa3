/*
 * Keeps a vertex array and its device copy sized together, sends the array to the device on
 * upload, and draws runs of it through the active KivGraphics. A draw binds the texture or none,
 * turns alpha blending off for a texture without alpha, takes the texture factor from vertex 0,
 * then counts the draw and adds any debug overlays. The free rectangle helpers fill a temporary
 * buffer for each call and draw it untextured; its device copy is released when the buffer is
 * destroyed.
 */
#include "media/VertexBuffer.h"

#include "core/ErrorManager.h"
#include "core/KivCore.h"
#include "media/DeviceTransforms.h"
#include "media/KivGraphics.h"

#include <algorithm>

KIV_REGISTER_ENGINE_CLASS(VertexBuffer, KivBase)

namespace {

constexpr uint32_t kDebugAreaColour = 0x40FFFFFF;
constexpr uint32_t kOpaqueWhite = 0xFFFFFFFF;

KivGraphics& bufferGraphics()
{
    KivGraphics* graphics = KivGraphics::active();
    KIV_ASSERT(graphics);
    return *graphics;
}

// Without a core the level is 0, which turns every debug overlay off.
int32_t debugLevel()
{
    return kivCore ? kivCore->debugLevel : 0;
}

PrimitiveKind primitiveOf(int kind)
{
    switch (kind) {
    case VertexBuffer::POINTS: return PrimitiveKind::Points;
    case VertexBuffer::LINES: return PrimitiveKind::Lines;
    case VertexBuffer::LINE_STRIP: return PrimitiveKind::LineStrip;
    case VertexBuffer::TRIANGLES: return PrimitiveKind::Triangles;
    case VertexBuffer::TRIANGLE_STRIP: return PrimitiveKind::TriangleStrip;
    case VertexBuffer::TRIANGLE_FAN: return PrimitiveKind::TriangleFan;
    }
    KIV_ERROR(u"Unknown primitive type %d", kind);
}

// The buffer lives only for this call, and its destructor releases the device copy once the
// corners are drawn.
void drawThroughTemporaryBuffer(std::initializer_list<Vertex> corners, int kind)
{
    VertexBuffer buffer(int(corners.size()));
    std::copy(corners.begin(), corners.end(), buffer.vertices);
    buffer.upload();
    // The corners are in world units, whatever object was drawn last.
    DeviceTransforms::setWorld(Matrix());
    buffer.draw(nullptr, kind);
}

}  // namespace

VertexBuffer::VertexBuffer(int count)
{
    setVertexCount(count);
}

VertexBuffer::~VertexBuffer()
{
    releaseDXobject();
    delete[] vertices;
}

void VertexBuffer::setVertexCount(int count)
{
    // A negative count counts as 0, so -3 on an empty buffer returns at once with nothing to
    // remake.
    count = std::max(count, 0);
    if (count == vertexCount)
        return;
    releaseDXobject();
    delete[] vertices;
    vertices = nullptr;
    vertexCount = count;
    if (count > 0) {
        // The {} zeroes every vertex until the owner writes them.
        vertices = new Vertex[size_t(count)]{};
        createDXobject();
    }
}

void VertexBuffer::createDXobject()
{
    // Releasing first means a second call replaces the handle instead of leaving the old one held.
    releaseDXobject();
    dxVBuffer = bufferGraphics().device.createVertexBuffer(vertexCount);
    // A handle of 0 means no buffer, which is also how releaseDXobject marks the buffer released.
    if (dxVBuffer == 0)
        KIV_ERROR(u"The drawing device could not make a vertex buffer of %d vertices.", vertexCount);
}

// Without a graphics device there is nothing to release: its buffers went
// with it.
void VertexBuffer::releaseDXobject()
{
    KivGraphics* graphics = KivGraphics::active();
    if (dxVBuffer != 0 && graphics)
        graphics->device.releaseVertexBuffer(dxVBuffer);
    dxVBuffer = 0;
}

void VertexBuffer::upload()
{
    if (vertexCount <= 0)
        return;
    bufferGraphics().device.uploadVertices(dxVBuffer, vertices, vertexCount);
    if (kivCore)
        ++kivCore->counters.vertexBufferWrites;
}

void VertexBuffer::setColor(uint32_t colour, bool all)
{
    if (vertexCount <= 0)
        return;
    vertices[0].colour = colour;
    // Without all, nothing is uploaded, because draw() reads vertex 0 from this array and not from
    // the device copy.
    if (!all)
        return;
    for (int i = 0; i < vertexCount; ++i)
        vertices[i].colour = colour;
    upload();
}

void VertexBuffer::draw(DrawableTexture* texture, int kind, int first, int count)
{
    if (vertexCount <= 0)
        return;
    // With 12 vertices, first 6 and count -1 give 6; first 10 and count 6 are cut to 2; first 12
    // draws nothing.
    first = std::max(first, 0);
    if (first >= vertexCount)
        return;
    if (count < 0 || count > vertexCount - first)
        count = vertexCount - first;
    if (count == 0)
        return;
    const PrimitiveKind primitive = primitiveOf(kind);

    KivGraphics& graphics = bufferGraphics();
    GraphicsBackend& device = graphics.device;
    // An opaque texture is drawn with blending off, and blending is turned on again after the
    // draw.
    const bool opaque = texture && !texture->hasAlpha();
    if (texture) {
        texture->bind();
    } else {
        device.setTexture(0);
        if (kivCore)
            kivCore->counters.noteTextureBind(0);
    }
    if (opaque)
        device.setAlphaBlend(false);
    // In mask mode the factor stays opaque white.
    if (!graphics.bMaskMode)
        device.setTextureFactor(vertices[0].colour);
    device.draw(dxVBuffer, primitive, first, count);
    if (kivCore) {
        kivCore->counters.verticesDrawn += count;
        ++kivCore->counters.drawCalls;
    }
    if (opaque)
        device.setAlphaBlend(true);
    if (texture)
        drawDebugOverlays(first, count);
}

void VertexBuffer::drawDebugOverlays(int first, int count)
{
    const int32_t level = debugLevel();
    if (level & kDebugShowTexturedAreas) {
        // Every vertex takes the translucent colour and is uploaded for the area pass, then every
        // vertex is set to opaque white and uploaded again.
        setColor(kDebugAreaColour, true);
        draw(nullptr, TRIANGLE_STRIP, first, count);
        setColor(kOpaqueWhite, true);
    }
    if (level & kDebugShowTexturedOutlines)
        draw(nullptr, LINE_STRIP, first, count);
}

void drawFilledRect(const RectF& r, uint32_t colour)
{
    // The corners are in strip order (x0,y0), (x1,y0), (x0,y1), (x1,y1), which makes two triangles
    // covering the rectangle.
    drawThroughTemporaryBuffer({{r.x0, r.y0, 0, colour, 0, 0},
                                {r.x1, r.y0, 0, colour, 0, 0},
                                {r.x0, r.y1, 0, colour, 0, 0},
                                {r.x1, r.y1, 0, colour, 0, 0}},
                               VertexBuffer::TRIANGLE_STRIP);
}

void drawRectOutline(const RectF& r, uint32_t colour)
{
    // Five vertices, with the first repeated at the end, make the strip's four lines close the
    // outline.
    drawThroughTemporaryBuffer({{r.x0, r.y0, 0, colour, 0, 0},
                                {r.x1, r.y0, 0, colour, 0, 0},
                                {r.x1, r.y1, 0, colour, 0, 0},
                                {r.x0, r.y1, 0, colour, 0, 0},
                                {r.x0, r.y0, 0, colour, 0, 0}},
                               VertexBuffer::LINE_STRIP);
}
