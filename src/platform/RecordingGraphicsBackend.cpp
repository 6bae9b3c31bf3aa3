/*
 * Each call passes record() a lambda that builds its line of text, so the text is formatted only
 * while bKeepCallLines is set, and then updates the public state that tests inspect. Vertex
 * buffers and textures live in maps keyed by handles taken from one counter starting at 1, so a
 * buffer and a texture get different handles. Only clear() and readBackBuffer() touch pixels;
 * draw() appends the current texture factor and world translation to drawn.
 */
#include "platform/RecordingGraphicsBackend.h"

#include <algorithm>
#include <cstring>
#include <cstdio>

namespace {

// Eight uppercase hex digits plus the terminator fill text, so 0xFF0000 prints as 00FF0000.
std::string hex(uint32_t value)
{
    char text[9];
    std::snprintf(text, sizeof text, "%08X", value);
    return text;
}

std::string sizeText(int width, int height)
{
    return std::to_string(width) + "x" + std::to_string(height);
}

// The name used in draw lines; "?" for a value outside the listed kinds.
const char* primitiveName(PrimitiveKind kind)
{
    switch (kind) {
    case PrimitiveKind::Points: return "points";
    case PrimitiveKind::Lines: return "lines";
    case PrimitiveKind::LineStrip: return "lineStrip";
    case PrimitiveKind::Triangles: return "triangles";
    case PrimitiveKind::TriangleStrip: return "triangleStrip";
    case PrimitiveKind::TriangleFan: return "triangleFan";
    }
    return "?";
}

}  // namespace

GraphicsBackend::Handle RecordingGraphicsBackend::createVertexBuffer(int vertexCount)
{
    Handle handle = nextHandle++;
    // A negative count makes an empty buffer, while the line still shows the count as passed.
    vertexBuffers[handle].resize(size_t(std::max(vertexCount, 0)));
    record([&] { return "createVertexBuffer " + std::to_string(vertexCount) + " -> " + std::to_string(handle); });
    return handle;
}

void RecordingGraphicsBackend::uploadVertices(Handle buffer, const RenderVertex* vertices, int count)
{
    // Recorded even when the buffer is unknown or count is not positive; the copy stops at the
    // buffer's size, so extra vertices are dropped.
    record([&] { return "uploadVertices " + std::to_string(buffer) + " " + std::to_string(count); });
    auto found = vertexBuffers.find(buffer);
    if (found == vertexBuffers.end() || count <= 0)
        return;
    size_t n = std::min(size_t(count), found->second.size());
    std::copy(vertices, vertices + n, found->second.begin());
}

void RecordingGraphicsBackend::releaseVertexBuffer(Handle buffer)
{
    record([&] { return "releaseVertexBuffer " + std::to_string(buffer); });
    vertexBuffers.erase(buffer);
}

GraphicsBackend::Handle RecordingGraphicsBackend::createTexture(int width, int height)
{
    Handle handle = nextHandle++;
    // operator[] creates the entry; a negative side becomes 0, and the pixels start at 0.
    TextureImage& image = textures[handle];
    image.width = std::max(width, 0);
    image.height = std::max(height, 0);
    image.pixels.assign(size_t(image.width) * size_t(image.height), 0);
    record([&] { return "createTexture " + sizeText(width, height) + " -> " + std::to_string(handle); });
    return handle;
}

void RecordingGraphicsBackend::uploadTextureRect(Handle texture, int x, int y, int width, int height,
                                                 const uint32_t* pixels, int pitch)
{
    record([&] {
        return "uploadTextureRect " + std::to_string(texture) + " " + std::to_string(x) + "," + std::to_string(y) +
               " " + sizeText(width, height);
    });
    // Unknown textures are recorded and ignored. Each row copies width pixels from a source row
    // that starts pitch pixels after the previous one, into the image from (x, y + row).
    auto found = textures.find(texture);
    if (found == textures.end())
        return;
    TextureImage& image = found->second;
    for (int row = 0; row < height; ++row)
        std::copy(pixels + size_t(row) * size_t(pitch), pixels + size_t(row) * size_t(pitch) + size_t(width),
                  image.pixels.begin() + size_t(y + row) * size_t(image.width) + size_t(x));
}

void RecordingGraphicsBackend::releaseTexture(Handle texture)
{
    record([&] { return "releaseTexture " + std::to_string(texture); });
    textures.erase(texture);
}

void RecordingGraphicsBackend::setTexture(Handle texture)
{
    record([&] { return "setTexture " + std::to_string(texture); });
    // Only stored; drawn does not note which texture was set.
    currentTexture = texture;
}

void RecordingGraphicsBackend::setTextureFactor(uint32_t argb)
{
    record([&] { return "setTextureFactor " + hex(argb); });
    textureFactor = argb;
}

void RecordingGraphicsBackend::setAlphaBlend(bool enabled)
{
    record([&] { return std::string("setAlphaBlend ") + (enabled ? "on" : "off"); });
    bAlphaBlend = enabled;
}

void RecordingGraphicsBackend::setMaskMode(bool enabled)
{
    record([&] { return std::string("setMaskMode ") + (enabled ? "on" : "off"); });
    bMaskMode = enabled;
}

void RecordingGraphicsBackend::setBilinearFilter(bool enabled)
{
    record([&] { return std::string("setBilinearFilter ") + (enabled ? "on" : "off"); });
    bBilinearFilter = enabled;
}

void RecordingGraphicsBackend::setTransforms(const float world[16], const float view[16],
                                             const float projection[16])
{
    (void)view, (void)projection;
    // Row vectors: the translation is the last row.
    worldX = world[12];
    worldY = world[13];
    // The line names the call only; no matrix is recorded, and view and projection leave drawn
    // positions in world space.
    record([&] { return "setTransforms"; });
}

void RecordingGraphicsBackend::setViewport(int x, int y, int width, int height)
{
    record([&] {
        return "setViewport " + std::to_string(x) + "," + std::to_string(y) + " " + sizeText(width, height);
    });
    // Kept for clear(); draws ignore it.
    viewport = Viewport{x, y, width, height};
}

void RecordingGraphicsBackend::clear(uint32_t argb)
{
    record([&] { return "clear " + hex(argb); });
    // The viewport is clipped to the back buffer: an 800-wide viewport at x = -100 on a 640-wide
    // buffer gives left 0 and right 640.
    int left = std::clamp(viewport.x, 0, backBufferWidth);
    int right = std::clamp(viewport.x + viewport.width, 0, backBufferWidth);
    int top = std::clamp(viewport.y, 0, backBufferHeight);
    int bottom = std::clamp(viewport.y + viewport.height, 0, backBufferHeight);
    // Nothing is filled when the clipped area is empty, as on a 0x0 buffer before any
    // resizeBackBuffer.
    if (top >= bottom || left >= right)
        return;
    // One row filled, then copied: the tests clear a whole screen every
    // frame, and under the sanitizers a pixel-by-pixel loop is slow.
    uint32_t* first = &backBuffer[size_t(top) * size_t(backBufferWidth) + size_t(left)];
    std::fill_n(first, right - left, argb);
    for (int y = top + 1; y < bottom; ++y)
        std::memcpy(&backBuffer[size_t(y) * size_t(backBufferWidth) + size_t(left)], first,
                    size_t(right - left) * sizeof(uint32_t));
}

void RecordingGraphicsBackend::draw(Handle buffer, PrimitiveKind kind, int firstVertex, int vertexCount)
{
    record([&] {
        return "draw " + std::to_string(buffer) + " " + primitiveName(kind) + " " + std::to_string(firstVertex) + " " +
               std::to_string(vertexCount);
    });
    // The state at draw time is kept, not the vertices; buffer, kind and range appear only in the
    // call line.
    drawn.push_back({textureFactor, worldX, worldY});
}

void RecordingGraphicsBackend::present()
{
    // Only marks the end of a frame in calls; the back buffer is left as it is.
    record([&] { return "present"; });
}

void RecordingGraphicsBackend::setSwapInterval(int interval)
{
    record([&] { return "setSwapInterval " + std::to_string(interval); });
    // Only stored, for tests to check.
    swapInterval = interval;
}

void RecordingGraphicsBackend::resizeBackBuffer(int width, int height)
{
    record([&] { return "resizeBackBuffer " + sizeText(width, height); });
    backBufferWidth = std::max(width, 0);
    backBufferHeight = std::max(height, 0);
    // Resizing discards the old contents; every pixel becomes 0.
    backBuffer.assign(size_t(backBufferWidth) * size_t(backBufferHeight), 0);
}

bool RecordingGraphicsBackend::readBackBuffer(std::vector<uint32_t>& pixels, int& width, int& height)
{
    record([&] { return "readBackBuffer"; });
    width = backBufferWidth;
    height = backBufferHeight;
    // width and height are set even on failure; false only when a side is zero.
    if (backBuffer.empty())
        return false;
    pixels.resize(backBuffer.size());
    // Alpha is forced opaque in the copy, so a stored 0x00123456 reads back as 0xFF123456 while
    // the stored pixel keeps its alpha.
    std::transform(backBuffer.begin(), backBuffer.end(), pixels.begin(),
                   [](uint32_t value) { return value | 0xFF000000u; });
    return true;
}

std::vector<std::string> RecordingGraphicsBackend::describe() const
{
    // Fixed lines, so tests can compare them exactly.
    return {"Vendor: tests", "Renderer: recording device", "Version: 1"};
}

uint32_t& RecordingGraphicsBackend::pixel(int x, int y)
{
    // at() throws std::out_of_range when the computed index lies past the end of the buffer.
    return backBuffer.at(size_t(y) * size_t(backBufferWidth) + size_t(x));
}
