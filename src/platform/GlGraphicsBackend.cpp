#include "platform/GlGraphicsBackend.h"

#include "platform/DrawBatcher.h"
#include "platform/HeapReserve.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

const char* const vertexShaderSource = R"(#version 330 core
// Positions arrive in world units: each draw's own transform was applied as
// it was gathered into the stream.
layout(location = 0) in vec4 position;
layout(location = 1) in vec2 texCoord;
layout(location = 2) in vec4 factor;  // the draw's colour factor
layout(location = 3) in float layer;  // of the texture array the draw reads
// The engine's matrices arrive row after row; read as columns they are the
// transposes, so the row-vector product v * V * P becomes P * V * v.
uniform mat4 view;
uniform mat4 projection;
uniform vec2 pixelSize;  // 2 / viewport size: one pixel in clip units
out vec2 uv;
out vec4 drawFactor;
flat out float drawLayer;
// The engine puts pixel centres on whole pixels: half a pixel right and down.
// A sixty-fourth of a pixel less, so that an edge lying exactly on a centre
// covers it on the top and left sides and not on the bottom and right, as the
// engine's rasterising rule has it (OpenGL's rows run up, which turns its own
// rule for ties upside down).
const float centreShift = 0.5 - 1.0 / 64.0;
void main()
{
    vec4 clip = projection * view * position;
    // Depth runs 0..w in the engine's projections, -w..w here.
    clip.z = 2.0 * clip.z - clip.w;
    clip.x += centreShift * pixelSize.x * clip.w;
    clip.y -= centreShift * pixelSize.y * clip.w;
    uv = texCoord;
    drawFactor = factor;
    drawLayer = layer;
    gl_Position = clip;
}
)";

const char* const fragmentShaderSource = R"(#version 330 core
in vec2 uv;
in vec4 drawFactor;
flat in float drawLayer;
uniform sampler2DArray image;
uniform bool maskMode;
out vec4 colour;
void main()
{
    vec4 texel = texture(image, vec3(uv, drawLayer));
    vec4 c = maskMode ? vec4(drawFactor.rgb, texel.a * drawFactor.a) : texel * drawFactor;
    // Only pixels with some alpha are drawn.
    if (c.a < 0.5 / 255.0)
        discard;
    colour = c;
}
)";

// The stream starts with room for this many vertices (a busy frame gathers
// about five thousand) and doubles when a frame needs more.
constexpr int kFirstStreamCapacity = 1 << 16;

// Textures are given no size of their own, so that the driver may keep the
// texels in the order they arrive (B, G, R, A bytes): a software driver then
// copies uploads as they are, where it reordered every texel of a sized
// RGBA8 texture (a 320 x 320 upload took 0.12 ms against 0.02 on llvmpipe).
constexpr GLint kTexelFormat = GL_RGBA;

// Textures of one size share a texture array (a page) of up to this many
// bytes, each in a layer of its own, so that draws of different textures of
// the size go to the driver as one: a software driver spends about three
// microseconds of this thread on every change of texture, and wave 118
// changed texture about 120 times a frame (its sprites are drawn body,
// wings, body, wings, ...).
constexpr size_t kPageBytes = size_t(16) << 20;
constexpr int kMostLayersPerPage = 64;
// What the driver allocates beside a page's texels, and what else the heap
// may hand out from the block readied for the first page before the page.
constexpr size_t kPageSlackBytes = size_t(1) << 20;

// How long a frame's present may spend readying memory while the driver
// draws: about a third of a megabyte of fresh pages on a virtual machine,
// where a frame's drawing takes three milliseconds or more on a software
// driver.
constexpr std::chrono::microseconds kWarmingPerFrame{1000};

// The largest texture (512 x 512) whose clear texels are kept.
constexpr size_t kKeptClearTexels = 512 * 512;

GLuint compileShader(GLenum kind, const char* source, std::string& error)
{
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

GLenum primitiveOf(PrimitiveFamily family)
{
    switch (family) {
    case PrimitiveFamily::Points: return GL_POINTS;
    case PrimitiveFamily::Lines: return GL_LINES;
    case PrimitiveFamily::Triangles: return GL_TRIANGLES;
    }
    return GL_POINTS;
}

}  // namespace

struct GlGraphicsBackend::State {
    // A texture array whose layers hold textures of its size.
    struct Page {
        int width = 0;
        int height = 0;
        std::vector<bool> layersInUse;
    };
    struct Texture {
        GLuint page = 0;
        int layer = 0;
    };

    GLuint program = 0;
    GLint viewLocation = -1, projectionLocation = -1;
    GLint pixelSizeLocation = -1, maskModeLocation = -1;
    GLuint whiteTexture = 0;
    // What new textures of up to kKeptClearTexels are cleared with, kept: a
    // fresh block of zeros for every texture made cost up to a millisecond
    // of page faults.
    std::vector<uint32_t> clearTexels;
    // The engine's vertex buffers stay here: a draw copies its vertices into
    // the stream, so the driver never sees them.
    std::unordered_map<Handle, std::vector<RenderVertex>> buffers;
    std::unordered_map<Handle, Texture> textures;
    std::unordered_map<GLuint, Page> pages;
    // The pages that draws handed to the driver since the last present
    // read. Replacing pixels of one of them would make the driver finish
    // those draws first; the texture moves to a fresh page of its own
    // instead, when the driver can copy textures.
    std::unordered_set<GLuint> texturesRead;
    // Textures made while the page they would share was read: they start in
    // a page of their own and move to a shared one after the present.
    std::vector<Handle> texturesToShare;
    bool bCanCopyTextures = false;
    Handle nextHandle = 1;
    bool bilinear = true;
    int backBufferWidth = 0, backBufferHeight = 0;
    int viewportX = 0, viewportY = 0, viewportWidth = 0, viewportHeight = 0;

    // What the next draw is drawn with; its texture is that of boundTexture
    // (the white one for 0).
    DrawState drawState;
    Handle boundTexture = 0;
    uint32_t factor = 0xFFFFFFFF;
    float world[16] = {};
    float view[16] = {};
    float projection[16] = {};

    // The draws gathered since the driver was last given any, and the one
    // vertex buffer they reach it through, filled from its front in every
    // frame.
    DrawBatcher batcher;
    GLuint streamArray = 0;
    GLuint stream = 0;
    int streamCapacity = 0;
    int streamUsed = 0;
    // What the driver draws with now, so that runs change only what differs.
    DrawState driverState;
    bool bDriverStateKnown = false;

};

std::unique_ptr<GlGraphicsBackend> GlGraphicsBackend::create(SDL_Window* window, std::string& error)
{
    // The driver's memory comes from a heap kept ready (see HeapReserve.h).
    HeapReserve::keepFreedMemory();
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        error = std::string("the driver made no OpenGL 3.3 core context (") + SDL_GetError() + ")";
        return nullptr;
    }
    std::unique_ptr<GlGraphicsBackend> backend(new GlGraphicsBackend(window, context));
    State& s = *backend->state;
    GLuint vertex = compileShader(GL_VERTEX_SHADER, vertexShaderSource, error);
    GLuint fragment = vertex ? compileShader(GL_FRAGMENT_SHADER, fragmentShaderSource, error) : 0;
    if (!fragment)
        return nullptr;
    s.program = glCreateProgram();
    glAttachShader(s.program, vertex);
    glAttachShader(s.program, fragment);
    glLinkProgram(s.program);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = 0;
    glGetProgramiv(s.program, GL_LINK_STATUS, &linked);
    if (!linked) {
        error = "the shader program did not link";
        return nullptr;
    }
    glUseProgram(s.program);
    s.viewLocation = glGetUniformLocation(s.program, "view");
    s.projectionLocation = glGetUniformLocation(s.program, "projection");
    s.pixelSizeLocation = glGetUniformLocation(s.program, "pixelSize");
    s.maskModeLocation = glGetUniformLocation(s.program, "maskMode");
    glUniform1i(glGetUniformLocation(s.program, "image"), 0);
    backend->createStream();
    s.bCanCopyTextures = driverHas("GL_ARB_copy_image");

    // An untextured draw reads one opaque white texel.
    const uint32_t white = 0xFFFFFFFF;
    s.whiteTexture = backend->makePage(1, 1, 1);
    s.pages.at(s.whiteTexture).layersInUse[0] = true;
    glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, 0, 1, 1, 1, GL_BGRA, GL_UNSIGNED_BYTE, &white);
    s.drawState.texture = s.whiteTexture;

    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    glUniformMatrix4fv(s.viewLocation, 1, GL_FALSE, identity);
    glUniformMatrix4fv(s.projectionLocation, 1, GL_FALSE, identity);
    backend->setTransforms(identity, identity, identity);
    backend->setTextureFactor(0xFFFFFFFF);
    backend->setMaskMode(false);
    backend->setAlphaBlend(true);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DITHER);
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window, &width, &height);
    backend->resizeBackBuffer(width, height);
    backend->setViewport(0, 0, width, height);
    return backend;
}

GlGraphicsBackend::GlGraphicsBackend(SDL_Window* window, void* context)
    : window(window), context(context), state(std::make_unique<State>())
{
}

GlGraphicsBackend::~GlGraphicsBackend()
{
    for (auto& [name, page] : state->pages)
        glDeleteTextures(1, &name);
    if (state->stream)
        glDeleteBuffers(1, &state->stream);
    if (state->streamArray)
        glDeleteVertexArrays(1, &state->streamArray);
    if (state->program)
        glDeleteProgram(state->program);
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context));
}

void GlGraphicsBackend::createStream()
{
    State& s = *state;
    glGenVertexArrays(1, &s.streamArray);
    glGenBuffers(1, &s.stream);
    glBindVertexArray(s.streamArray);
    glBindBuffer(GL_ARRAY_BUFFER, s.stream);
    s.streamCapacity = kFirstStreamCapacity;
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(s.streamCapacity) * GLsizeiptr(sizeof(StreamVertex)), nullptr,
                 GL_STREAM_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(StreamVertex),
                          reinterpret_cast<void*>(offsetof(StreamVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(StreamVertex),
                          reinterpret_cast<void*>(offsetof(StreamVertex, u)));
    // ARGB words are B, G, R, A bytes in memory: GL_BGRA reads them so.
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(StreamVertex),
                          reinterpret_cast<void*>(offsetof(StreamVertex, colour)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, sizeof(StreamVertex),
                          reinterpret_cast<void*>(offsetof(StreamVertex, layer)));
}

// Copies the gathered vertices behind those the frame already wrote. Every
// frame writes the stream from its front (present() starts it again there):
// the frame that read it before was swapped, so the driver has done with
// it, and no frame waits for the stream in its middle. Only a frame that
// needs more than the store holds gives it a new store, twice as large, so
// that this happens to no frame that is not the busiest yet.
int GlGraphicsBackend::writeStream()
{
    State& s = *state;
    const std::vector<StreamVertex>& vertices = s.batcher.stream();
    const int count = int(vertices.size());
    const GLsizeiptr vertexBytes = GLsizeiptr(sizeof(StreamVertex));
    if (s.streamUsed + count > s.streamCapacity) {
        while (s.streamUsed + count > s.streamCapacity)
            s.streamCapacity *= 2;
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(s.streamCapacity) * vertexBytes, nullptr, GL_STREAM_DRAW);
        s.streamUsed = 0;
    }
    const int first = s.streamUsed;
    glBufferSubData(GL_ARRAY_BUFFER, GLintptr(first) * vertexBytes, GLsizeiptr(count) * vertexBytes,
                    vertices.data());
    s.streamUsed += count;
    return first;
}

void GlGraphicsBackend::useDriverState(const DrawState& wanted)
{
    State& s = *state;
    const bool bKnown = s.bDriverStateKnown;
    if (!bKnown || s.driverState.texture != wanted.texture)
        glBindTexture(GL_TEXTURE_2D_ARRAY, wanted.texture);
    if (!bKnown || s.driverState.bBlend != wanted.bBlend) {
        if (wanted.bBlend)
            glEnable(GL_BLEND);
        else
            glDisable(GL_BLEND);
    }
    if (!bKnown || s.driverState.bMask != wanted.bMask)
        glUniform1i(s.maskModeLocation, wanted.bMask ? 1 : 0);
    s.driverState = wanted;
    s.bDriverStateKnown = true;
}

// Hands the gathered draws to the driver. Whatever changes what they would
// draw (the viewport, the view, a texture's pixels, the filter) or reads
// the picture comes after this.
void GlGraphicsBackend::flush()
{
    State& s = *state;
    if (s.batcher.empty())
        return;
    const int first = writeStream();
    for (const DrawRun& run : s.batcher.runs()) {
        useDriverState(run.state);
        s.texturesRead.insert(run.state.texture);
        glDrawArrays(primitiveOf(run.family), first + run.first, run.count);
    }
    s.batcher.clear();
}

GraphicsBackend::Handle GlGraphicsBackend::createVertexBuffer(int vertexCount)
{
    Handle handle = state->nextHandle++;
    state->buffers[handle].assign(size_t(std::max(vertexCount, 0)), RenderVertex{});
    return handle;
}

void GlGraphicsBackend::uploadVertices(Handle buffer, const RenderVertex* vertices, int count)
{
    auto found = state->buffers.find(buffer);
    if (found == state->buffers.end() || count <= 0)
        return;
    std::vector<RenderVertex>& copy = found->second;
    std::copy_n(vertices, std::min(size_t(count), copy.size()), copy.begin());
}

void GlGraphicsBackend::releaseVertexBuffer(Handle buffer)
{
    state->buffers.erase(buffer);
}

void GlGraphicsBackend::readyFirstPage()
{
    HeapReserve::readyBlockAhead(kPageBytes + kPageSlackBytes);
}

// A page of the size with room for the layers (their pixels undefined),
// bound. A page larger than the heap's reserve for each frame takes the
// block readied for the first page, if it is still waiting.
GLuint GlGraphicsBackend::makePage(int width, int height, int layers)
{
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D_ARRAY, name);
    state->bDriverStateKnown = false;
    if (size_t(width) * size_t(height) * size_t(layers) * sizeof(uint32_t) > HeapReserve::kReserveBytes)
        HeapReserve::handOverBlockAhead();
    glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, kTexelFormat, width, height, layers, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAX_LEVEL, 0);
    applyFilter(name);
    State::Page& page = state->pages[name];
    page.width = width;
    page.height = height;
    page.layersInUse.assign(size_t(layers), false);
    return name;
}

// The texture's pixels move to a page of their own that the driver is not
// reading, which takes their place; draws already handed over read the old
// page, which the driver keeps until they are done. A copy within the driver
// costs a software driver a few hundredths of a millisecond for 256 x 256
// texels, where replacing pixels of a texture it reads made it finish every
// draw handed over before: milliseconds in the busiest frames. A texture
// whose pixels change while it is drawn (a font's, a text's) then stays in
// a page of its own and costs no copy of the textures it shared a page with.
void GlGraphicsBackend::moveToPageOfItsOwn(Handle handle)
{
    State& s = *state;
    State::Texture& texture = s.textures.at(handle);
    const State::Page& old = s.pages.at(texture.page);
    const GLuint own = makePage(old.width, old.height, 1);
    s.pages.at(own).layersInUse[0] = true;
    glCopyImageSubData(texture.page, GL_TEXTURE_2D_ARRAY, 0, 0, 0, texture.layer, own, GL_TEXTURE_2D_ARRAY, 0, 0, 0,
                       0, old.width, old.height, 1);
    freeLayer(texture.page, texture.layer);
    texture = State::Texture{own, 0};
}

// A page is given back once none of its layers holds a texture.
void GlGraphicsBackend::freeLayer(GLuint page, int layer)
{
    std::vector<bool>& inUse = state->pages.at(page).layersInUse;
    inUse[size_t(layer)] = false;
    if (std::find(inUse.begin(), inUse.end(), true) == inUse.end())
        releasePage(page);
}

void GlGraphicsBackend::releasePage(GLuint name)
{
    glDeleteTextures(1, &name);
    state->pages.erase(name);
    state->bDriverStateKnown = false;
}

// A free layer for a texture of the size in a shared page: the page of the
// size with room, or a new one; the layer of a page of its own when that
// page is one the driver reads, whose pixels must not change in this frame
// (false then). A driver that cannot copy textures gives each texture a page
// of its own.
bool GlGraphicsBackend::placeTexture(int width, int height, uint32_t& page, int& layer)
{
    State& s = *state;
    const size_t layerBytes = size_t(std::max(width, 1)) * size_t(std::max(height, 1)) * sizeof(uint32_t);
    const int layers = s.bCanCopyTextures ? int(std::clamp<size_t>(kPageBytes / layerBytes, 1, kMostLayersPerPage)) : 1;
    GLuint chosen = 0;
    for (const auto& [name, page] : s.pages) {
        if (page.width == width && page.height == height && int(page.layersInUse.size()) == layers && layers > 1 &&
            std::find(page.layersInUse.begin(), page.layersInUse.end(), false) != page.layersInUse.end()) {
            chosen = name;
            break;
        }
    }
    const bool bShared = !chosen || !s.texturesRead.count(chosen);
    if (!chosen || !bShared)
        chosen = makePage(width, height, bShared ? layers : 1);
    std::vector<bool>& inUse = s.pages.at(chosen).layersInUse;
    layer = int(std::find(inUse.begin(), inUse.end(), false) - inUse.begin());
    inUse[size_t(layer)] = true;
    page = chosen;
    return bShared || layers == 1;
}

void GlGraphicsBackend::bindPage(GLuint page)
{
    glBindTexture(GL_TEXTURE_2D_ARRAY, page);
    state->bDriverStateKnown = false;
}

GraphicsBackend::Handle GlGraphicsBackend::createTexture(int width, int height)
{
    // The draws gathered so far go to the driver first: whether they read
    // the page the texture would share decides where its pixels may go.
    flush();
    State::Texture texture;
    const bool bPlaced = placeTexture(width, height, texture.page, texture.layer);
    // OpenGL leaves a new texture's pixels undefined, and a layer keeps those
    // of the texture it held before.
    const size_t texels = size_t(std::max(width, 0)) * size_t(std::max(height, 0));
    std::vector<uint32_t> largeClear;
    std::vector<uint32_t>& clear = texels <= kKeptClearTexels ? state->clearTexels : largeClear;
    if (clear.size() < texels)
        clear.resize(texels, 0u);
    bindPage(texture.page);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, texture.layer, width, height, 1, GL_BGRA, GL_UNSIGNED_BYTE,
                    clear.data());
    Handle handle = state->nextHandle++;
    state->textures[handle] = texture;
    if (!bPlaced)
        state->texturesToShare.push_back(handle);
    return handle;
}

void GlGraphicsBackend::uploadTextureRect(Handle handle, int x, int y, int width, int height,
                                          const uint32_t* pixels, int pitch)
{
    State& s = *state;
    auto found = s.textures.find(handle);
    if (found == s.textures.end() || width <= 0 || height <= 0)
        return;
    // Draws gathered earlier read the texture as it was.
    flush();
    State::Texture& texture = found->second;
    if (s.bCanCopyTextures && s.texturesRead.count(texture.page))
        moveToPageOfItsOwn(handle);
    bindPage(texture.page);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, pitch);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, x, y, texture.layer, width, height, 1, GL_BGRA, GL_UNSIGNED_BYTE,
                    pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

void GlGraphicsBackend::releaseTexture(Handle handle)
{
    State& s = *state;
    auto found = s.textures.find(handle);
    if (found == s.textures.end())
        return;
    flush();
    freeLayer(found->second.page, found->second.layer);
    if (s.boundTexture == handle)
        s.boundTexture = 0;
    s.textures.erase(found);
}

// The textures made in the frame that waited in pages of their own move to
// shared ones, now that the driver reads no page.
void GlGraphicsBackend::shareWaitingTextures()
{
    State& s = *state;
    for (Handle handle : s.texturesToShare) {
        auto found = s.textures.find(handle);
        if (found == s.textures.end() || s.pages.at(found->second.page).layersInUse.size() != 1)
            continue;
        const State::Texture own = found->second;
        const State::Page& ownPage = s.pages.at(own.page);
        State::Texture shared;
        placeTexture(ownPage.width, ownPage.height, shared.page, shared.layer);
        glCopyImageSubData(own.page, GL_TEXTURE_2D_ARRAY, 0, 0, 0, 0, shared.page, GL_TEXTURE_2D_ARRAY, 0, 0, 0,
                           shared.layer, ownPage.width, ownPage.height, 1);
        found->second = shared;
        freeLayer(own.page, own.layer);
    }
    s.texturesToShare.clear();
}

void GlGraphicsBackend::setTexture(Handle texture)
{
    state->boundTexture = state->textures.count(texture) ? texture : 0;
}

void GlGraphicsBackend::applyFilter(uint32_t page) const
{
    glBindTexture(GL_TEXTURE_2D_ARRAY, page);
    state->bDriverStateKnown = false;
    GLint filter = state->bilinear ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, filter);
}

void GlGraphicsBackend::setTextureFactor(uint32_t argb)
{
    state->factor = argb;
}

void GlGraphicsBackend::setAlphaBlend(bool enabled)
{
    state->drawState.bBlend = enabled;
}

void GlGraphicsBackend::setMaskMode(bool enabled)
{
    state->drawState.bMask = enabled;
}

void GlGraphicsBackend::setBilinearFilter(bool enabled)
{
    if (state->bilinear == enabled)
        return;
    flush();
    state->bilinear = enabled;
    for (const auto& [name, page] : state->pages)
        applyFilter(name);
}

// The world transform goes with each draw's vertices; the view and the
// projection, which change once per screen, stay with the driver.
void GlGraphicsBackend::setTransforms(const float world[16], const float view[16], const float projection[16])
{
    State& s = *state;
    std::memcpy(s.world, world, sizeof s.world);
    const size_t matrixBytes = sizeof s.view;
    if (std::memcmp(s.view, view, matrixBytes) == 0 && std::memcmp(s.projection, projection, matrixBytes) == 0)
        return;
    flush();
    std::memcpy(s.view, view, matrixBytes);
    std::memcpy(s.projection, projection, matrixBytes);
    glUniformMatrix4fv(s.viewLocation, 1, GL_FALSE, view);
    glUniformMatrix4fv(s.projectionLocation, 1, GL_FALSE, projection);
    s.batcher.setView(view, projection, s.viewportWidth, s.viewportHeight);
}

void GlGraphicsBackend::setViewport(int x, int y, int width, int height)
{
    flush();
    state->viewportX = x;
    state->viewportY = y;
    state->viewportWidth = width;
    state->viewportHeight = height;
    int bottom = state->backBufferHeight - (y + height);  // OpenGL counts rows from the bottom
    glViewport(x, bottom, width, height);
    glScissor(x, bottom, width, height);
    glUniform2f(state->pixelSizeLocation, width > 0 ? 2.0f / float(width) : 0.0f,
                height > 0 ? 2.0f / float(height) : 0.0f);
    state->batcher.setView(state->view, state->projection, width, height);
}

void GlGraphicsBackend::clear(uint32_t argb)
{
    flush();
    glEnable(GL_SCISSOR_TEST);
    glClearColor(float((argb >> 16) & 0xFF) / 255.0f, float((argb >> 8) & 0xFF) / 255.0f,
                 float(argb & 0xFF) / 255.0f, float(argb >> 24) / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}

void GlGraphicsBackend::draw(Handle buffer, PrimitiveKind kind, int firstVertex, int vertexCount)
{
    State& s = *state;
    auto found = s.buffers.find(buffer);
    if (found == s.buffers.end() || vertexCount <= 0 || firstVertex < 0)
        return;
    const std::vector<RenderVertex>& vertices = found->second;
    if (size_t(firstVertex) >= vertices.size())
        return;
    const int count = std::min(vertexCount, int(vertices.size()) - firstVertex);
    auto texture = s.textures.find(s.boundTexture);
    const bool bTextured = texture != s.textures.end();
    s.drawState.texture = bTextured ? texture->second.page : s.whiteTexture;
    s.batcher.add(s.drawState, kind, vertices.data() + firstVertex, count, s.world, s.factor,
                  bTextured ? texture->second.layer : 0);
}

void GlGraphicsBackend::present()
{
    State& s = *state;
    flush();
    // The driver starts drawing the frame now; meanwhile this thread readies
    // the memory that the next new textures will take.
    glFlush();
    HeapReserve::warm(kWarmingPerFrame);
    SDL_GL_SwapWindow(window);
    // The swap has finished the frame: the driver reads nothing now.
    s.texturesRead.clear();
    shareWaitingTextures();
    s.streamUsed = 0;
}

bool GlGraphicsBackend::driverHas(const char* extension)
{
    GLint extensions = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &extensions);
    for (GLint i = 0; i < extensions; ++i) {
        const GLubyte* name = glGetStringi(GL_EXTENSIONS, GLuint(i));
        if (name && std::strcmp(reinterpret_cast<const char*>(name), extension) == 0)
            return true;
    }
    return false;
}

void GlGraphicsBackend::resizeBackBuffer(int width, int height)
{
    flush();
    // The window's drawable keeps its old size until the next swap (Mesa
    // looks the size up again only there), so a resized window swaps once:
    // the frame after it is cleared and drawn at the new size.
    if (width != state->backBufferWidth || height != state->backBufferHeight)
        SDL_GL_SwapWindow(window);
    state->backBufferWidth = width;
    state->backBufferHeight = height;
}

bool GlGraphicsBackend::readBackBuffer(std::vector<uint32_t>& pixels, int& width, int& height)
{
    flush();
    width = state->backBufferWidth;
    height = state->backBufferHeight;
    if (width <= 0 || height <= 0)
        return false;
    std::vector<uint32_t> bottomUp(size_t(width) * size_t(height));
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_BGRA, GL_UNSIGNED_BYTE, bottomUp.data());
    if (glGetError() != GL_NO_ERROR)
        return false;
    pixels.resize(bottomUp.size());
    for (int row = 0; row < height; ++row) {
        const uint32_t* source = &bottomUp[size_t(height - 1 - row) * size_t(width)];
        uint32_t* target = &pixels[size_t(row) * size_t(width)];
        for (int x = 0; x < width; ++x)
            target[x] = source[x] | 0xFF000000u;
    }
    return true;
}

std::vector<std::string> GlGraphicsBackend::describe() const
{
    auto text = [](GLenum name) {
        const GLubyte* value = glGetString(name);
        return std::string(value ? reinterpret_cast<const char*>(value) : "?");
    };
    return {"Vendor: " + text(GL_VENDOR), "Renderer: " + text(GL_RENDERER), "Version: " + text(GL_VERSION)};
}

// A driver that refuses (some force their own setting) leaves the display as
// it is; the game runs either way.
void GlGraphicsBackend::setSwapInterval(int interval)
{
    SDL_GL_SetSwapInterval(interval);
}
