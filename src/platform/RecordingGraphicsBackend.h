#pragma once
// A drawing device without a screen, for tests. Every call is recorded in
// order as a line of text; the state the calls leave is kept for inspection.
// The back buffer lives in memory: clear() fills the viewport in it and
// readBackBuffer() returns it, but draws are only recorded, never rasterised
// (tests that need real pixels from a draw run the OpenGL device under Xvfb).

#include "platform/GraphicsBackend.h"

#include <map>
#include <string>
#include <vector>

class RecordingGraphicsBackend : public GraphicsBackend {
public:
    Handle createVertexBuffer(int vertexCount) override;
    void uploadVertices(Handle buffer, const RenderVertex* vertices, int count) override;
    void releaseVertexBuffer(Handle buffer) override;
    Handle createTexture(int width, int height) override;
    void uploadTextureRect(Handle texture, int x, int y, int width, int height, const uint32_t* pixels,
                           int pitch) override;
    void releaseTexture(Handle texture) override;
    void setTexture(Handle texture) override;
    void setTextureFactor(uint32_t argb) override;
    void setAlphaBlend(bool enabled) override;
    void setMaskMode(bool enabled) override;
    void setBilinearFilter(bool enabled) override;
    void setTransforms(const float world[16], const float view[16], const float projection[16]) override;
    void setViewport(int x, int y, int width, int height) override;
    void clear(uint32_t argb) override;
    void draw(Handle buffer, PrimitiveKind kind, int firstVertex, int vertexCount) override;
    void present() override;
    void setSwapInterval(int interval) override;
    void resizeBackBuffer(int width, int height) override;
    bool readBackBuffer(std::vector<uint32_t>& pixels, int& width, int& height) override;
    std::vector<std::string> describe() const override;

    // The back buffer's pixel as stored (0xAARRGGBB); tests may write it too.
    uint32_t& pixel(int x, int y);

    struct Viewport {
        int x = 0, y = 0, width = 0, height = 0;
    };

    // "setViewport 0,0 800x480", "clear FFFF0000", "present"... one per call,
    // while bKeepCallLines: a program that nobody reads line by line turns
    // it off and neither formats nor keeps them.
    std::vector<std::string> calls;
    bool bKeepCallLines = true;

    // Every draw's colour and the point the world transform of that moment
    // puts the drawn thing's origin at, in the order drawn.
    struct Drawn {
        uint32_t textureFactor;
        float x, y;
    };
    std::vector<Drawn> drawn;

    Viewport viewport;
    uint32_t textureFactor = 0xFFFFFFFF;
    bool bAlphaBlend = false;
    bool bMaskMode = false;
    bool bBilinearFilter = false;
    int swapInterval = 0;
    Handle currentTexture = 0;
    int backBufferWidth = 0;
    int backBufferHeight = 0;
    std::vector<uint32_t> backBuffer;  // rows from the top
    std::map<Handle, std::vector<RenderVertex>> vertexBuffers;
    struct TextureImage {
        int width = 0;
        int height = 0;
        std::vector<uint32_t> pixels;  // rows from the top
    };
    std::map<Handle, TextureImage> textures;

private:
    // line makes the call's text, only when it is kept.
    template <class Line>
    void record(const Line& line)
    {
        if (bKeepCallLines)
            calls.push_back(line());
    }

    Handle nextHandle = 1;
    float worldX = 0.0f;
    float worldY = 0.0f;
};
