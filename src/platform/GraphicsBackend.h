#pragma once
// The drawing device the engine renders with: one vertex format, one texture
// stage whose colour and alpha are the texture's multiplied by a per-draw
// colour factor, source-alpha blending, no depth buffer. Coordinates follow
// the engine's conventions: row-vector matrices (translation in the fourth
// row), pixel centres at whole pixels, viewports measured from the top-left
// corner of the back buffer, texture row 0 at the top of the image.

#include <cstdint>
#include <string>
#include <vector>

// One vertex as the engine stores it: 24 bytes.
struct RenderVertex {
    float x, y, z;
    uint32_t colour;  // ARGB; carried along, the draw colour is the factor
    float u, v;
};
static_assert(sizeof(RenderVertex) == 24, "vertices are 24 bytes");

enum class PrimitiveKind { Points, Lines, LineStrip, Triangles, TriangleStrip, TriangleFan };

class GraphicsBackend {
public:
    using Handle = uint32_t;  // 0 is never a valid buffer or texture

    virtual ~GraphicsBackend() = default;

    virtual Handle createVertexBuffer(int vertexCount) = 0;
    virtual void uploadVertices(Handle buffer, const RenderVertex* vertices, int count) = 0;
    virtual void releaseVertexBuffer(Handle buffer) = 0;

    // Pixels are 32-bit BGRA bytes (0xAARRGGBB words), rows from the top. A
    // new texture is clear (every pixel 0), so a draw that reads past what
    // was uploaded reads nothing that shows.
    virtual Handle createTexture(int width, int height) = 0;
    // Copies width x height pixels to (x, y) of the texture; the source rows
    // lie pitch pixels apart. The rectangle must lie inside the texture.
    virtual void uploadTextureRect(Handle texture, int x, int y, int width, int height, const uint32_t* pixels,
                                   int pitch) = 0;
    virtual void releaseTexture(Handle texture) = 0;

    // 0 draws as if from an opaque white texel.
    virtual void setTexture(Handle texture) = 0;
    virtual void setTextureFactor(uint32_t argb) = 0;
    virtual void setAlphaBlend(bool enabled) = 0;
    // Mask mode draws the factor's colour with the texture's alpha.
    virtual void setMaskMode(bool enabled) = 0;
    virtual void setBilinearFilter(bool enabled) = 0;
    virtual void setTransforms(const float world[16], const float view[16], const float projection[16]) = 0;

    // In back-buffer pixels from the top-left corner.
    virtual void setViewport(int x, int y, int width, int height) = 0;
    // Fills the current viewport.
    virtual void clear(uint32_t argb) = 0;
    virtual void draw(Handle buffer, PrimitiveKind kind, int firstVertex, int vertexCount) = 0;

    // Shows the back buffer; the size it has for the next frame is given.
    virtual void present() = 0;
    // Vertical blanks present() waits for: 0 shows at once, 1 waits for the
    // display's next retrace.
    virtual void setSwapInterval(int interval) = 0;
    virtual void resizeBackBuffer(int width, int height) = 0;
    // The back buffer as BGRA words with alpha forced opaque, rows from the
    // top; false when it cannot be read (the pixels are then left alone).
    virtual bool readBackBuffer(std::vector<uint32_t>& pixels, int& width, int& height) = 0;

    // What the device is, for the log.
    virtual std::vector<std::string> describe() const = 0;
};
