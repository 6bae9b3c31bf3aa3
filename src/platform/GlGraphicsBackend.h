#pragma once
// The drawing device on OpenGL 3.3 core, in the window's context. One shader
// pair reproduces the engine's single texture stage; the vertex shader moves
// pixel centres and the depth range to where the engine's conventions put them.
//
// Draws are not handed to the driver one by one: each is gathered, already
// moved by its world transform, into one vertex stream, and consecutive draws
// of one texture and state go to the driver as one (see DrawBatcher). The
// gathered draws reach the driver before anything that would change what
// they draw or that reads the picture. Textures of one size are layers of a
// shared texture array (a page), so that the draws of a page's textures are
// of one texture for the driver.

#include "platform/GraphicsBackend.h"

#include <memory>

struct SDL_Window;
struct DrawState;

class GlGraphicsBackend : public GraphicsBackend {
public:
    // Makes an OpenGL 3.3 core context on the window (made with OpenGL).
    // Null, with the reason in error, when the system has none.
    static std::unique_ptr<GlGraphicsBackend> create(SDL_Window* window, std::string& error);
    // Readies the memory of the first full texture page while the caller
    // makes the window (see HeapReserve.h); call it just before.
    static void readyFirstPage();
    ~GlGraphicsBackend() override;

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

    // Whether the driver offers the OpenGL extension, in the current context.
    static bool driverHas(const char* extension);

private:
    struct State;
    explicit GlGraphicsBackend(SDL_Window* window, void* context);
    void applyFilter(uint32_t page) const;
    uint32_t makePage(int width, int height, int layers);
    void releasePage(uint32_t name);
    void bindPage(uint32_t page);
    bool placeTexture(int width, int height, uint32_t& page, int& layer);
    void shareWaitingTextures();
    void moveToPageOfItsOwn(Handle texture);
    void freeLayer(uint32_t page, int layer);
    void createStream();
    int writeStream();
    void useDriverState(const DrawState& wanted);
    void flush();

    SDL_Window* window;
    void* context;
    std::unique_ptr<State> state;
};
