#pragma once
// All geometry is drawn through vertex buffers: an array of vertices the
// owner writes directly, and the device's copy of it, refreshed by upload().
// A draw takes its colour from vertex 0 (as the device's texture factor), not
// from the vertices, so recolouring writes one vertex and uploads nothing;
// only shape changes need an upload.
//
// Buffers reach the drawing device through the active KivGraphics.

#include "core/KivBase.h"
#include "media/Vertex.h"
#include "platform/GraphicsBackend.h"

#include <cstdint>

// What a draw needs of a texture: to be put on the device's texture stage
// (loading it first if need be), and whether its alpha channel means anything.
class DrawableTexture {
public:
    virtual ~DrawableTexture() = default;
    virtual void bind() = 0;
    virtual bool hasAlpha() const = 0;
};

// Two opposite corners of a rectangle in world units.
struct RectF {
    float x0 = 0.0f;
    float y0 = 0.0f;
    float x1 = 0.0f;
    float y1 = 0.0f;
};

class VertexBuffer : public KivBase {
public:
    KIV_DECLARE_CLASS()

    // The kinds draw() takes, as the game's code numbers them.
    enum Kind {
        POINTS = 0,
        LINES = 1,           // n / 2 lines from n vertices
        LINE_STRIP = 2,      // n - 1 lines
        TRIANGLES = 3,       // n / 3 triangles
        TRIANGLE_STRIP = 4,  // n - 2 triangles
        TRIANGLE_FAN = 5,    // n - 2 triangles
    };

    // Debug overlay bits that draw textured geometry again on top.
    static constexpr int32_t kDebugShowTexturedAreas = 0x40;
    static constexpr int32_t kDebugShowTexturedOutlines = 0x08;

    explicit VertexBuffer(int count = 0);
    ~VertexBuffer() override;

    // A new size drops the vertices and the device copy and makes both anew,
    // with every vertex zeroed; the current size keeps them. A count of 0 or
    // less leaves neither.
    void setVertexCount(int count);
    // Makes the device copy anew for vertexCount vertices.
    void createDXobject();
    // Copies every vertex to the device.
    void upload();
    // Vertex 0 takes the colour, enough for the next draw; with all, every
    // vertex takes it and the device copy is refreshed.
    void setColor(uint32_t colour, bool all);
    // Draws count vertices from first (count -1: to the end of the buffer)
    // with the texture, or untextured when it is null. A run reaching beyond
    // the buffer is cut at its end; a run that starts beyond it draws nothing.
    void draw(DrawableTexture* texture, int kind, int first = 0, int count = -1);

    Vertex* vertices = nullptr;
    int32_t vertexCount = 0;
    GraphicsBackend::Handle dxVBuffer = 0;

private:
    void releaseDXobject();
    void drawDebugOverlays(int first, int count);
};

// Each draws through a temporary buffer, untextured, in world units under the
// current transforms.
void drawFilledRect(const RectF& rect, uint32_t colour);
void drawRectOutline(const RectF& rect, uint32_t colour);
