#pragma once
// The program's OpenGL device with the benchmark's figures around it: every
// call goes on to the device, and each frame's draws asked for, textures made
// and texture uploads are counted, and how long the uploads kept this thread
// waiting; when asked, the pixels the driver's
// fragment shader ran for too, with a query of the OpenGL context the device
// draws in. The device itself only draws.

#include "platform/GlGraphicsBackend.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include <algorithm>
#include <ctime>

namespace bench {

class MeasuringDevice : public GraphicsBackend {
public:
    // What the device was given in one frame.
    struct FrameFigures {
        int drawsSubmitted = 0;
        int texturesMade = 0;
        // Uploads into textures: each replaces texture pixels.
        int textureUploads = 0;
        // The time the uploads took beyond this thread's CPU: waiting for
        // the driver (or for the CPU, when the system took it away).
        double uploadWaitSeconds = 0.0;
        // Pixels the fragment shader ran for (discarded ones too); -1 when
        // they were not counted.
        double shadedPixels = -1.0;
    };

    explicit MeasuringDevice(GraphicsBackend& device) : device(device) {}
    ~MeasuringDevice() override
    {
        if (query)
            glDeleteQueries(1, &query);
    }

    // Counting shaded pixels costs the driver a query a frame, so it is off
    // until asked for, from the next frame on. False when the driver cannot
    // count them.
    bool countShadedPixels(bool enabled)
    {
        if (enabled && !query) {
            if (!GlGraphicsBackend::driverHas("GL_ARB_pipeline_statistics_query"))
                return false;
            glGenQueries(1, &query);
        }
        bCounting = enabled;
        return true;
    }

    // The figures of the frame last presented.
    const FrameFigures& lastFrame() const { return last; }

    Handle createVertexBuffer(int vertexCount) override { return device.createVertexBuffer(vertexCount); }
    void uploadVertices(Handle buffer, const RenderVertex* vertices, int count) override
    {
        device.uploadVertices(buffer, vertices, count);
    }
    void releaseVertexBuffer(Handle buffer) override { device.releaseVertexBuffer(buffer); }
    Handle createTexture(int width, int height) override
    {
        ++frame.texturesMade;
        return device.createTexture(width, height);
    }
    void uploadTextureRect(Handle texture, int x, int y, int width, int height, const uint32_t* pixels,
                           int pitch) override
    {
        ++frame.textureUploads;
        const double wallStart = seconds(CLOCK_MONOTONIC), cpuStart = seconds(CLOCK_THREAD_CPUTIME_ID);
        device.uploadTextureRect(texture, x, y, width, height, pixels, pitch);
        frame.uploadWaitSeconds += std::max(
            0.0, (seconds(CLOCK_MONOTONIC) - wallStart) - (seconds(CLOCK_THREAD_CPUTIME_ID) - cpuStart));
    }
    void releaseTexture(Handle texture) override { device.releaseTexture(texture); }
    void setTexture(Handle texture) override { device.setTexture(texture); }
    void setTextureFactor(uint32_t argb) override { device.setTextureFactor(argb); }
    void setAlphaBlend(bool enabled) override { device.setAlphaBlend(enabled); }
    void setMaskMode(bool enabled) override { device.setMaskMode(enabled); }
    void setBilinearFilter(bool enabled) override { device.setBilinearFilter(enabled); }
    void setTransforms(const float world[16], const float view[16], const float projection[16]) override
    {
        device.setTransforms(world, view, projection);
    }
    void setViewport(int x, int y, int width, int height) override { device.setViewport(x, y, width, height); }
    void clear(uint32_t argb) override { device.clear(argb); }
    void draw(Handle buffer, PrimitiveKind kind, int firstVertex, int vertexCount) override
    {
        ++frame.drawsSubmitted;
        device.draw(buffer, kind, firstVertex, vertexCount);
    }
    // The query of a frame runs from the present before it to its own: the
    // device hands its gathered draws to the driver in the present at the
    // latest, and the swap has them drawn, so the count is ready after it.
    void present() override
    {
        device.present();
        if (bQueryRunning) {
            glEndQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB);
            GLuint64 shaded = 0;
            glGetQueryObjectui64v(query, GL_QUERY_RESULT, &shaded);
            frame.shadedPixels = double(shaded);
            bQueryRunning = false;
        }
        last = frame;
        frame = FrameFigures{};
        if (bCounting) {
            glBeginQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB, query);
            bQueryRunning = true;
        }
    }
    void setSwapInterval(int interval) override { device.setSwapInterval(interval); }
    void resizeBackBuffer(int width, int height) override { device.resizeBackBuffer(width, height); }
    bool readBackBuffer(std::vector<uint32_t>& pixels, int& width, int& height) override
    {
        return device.readBackBuffer(pixels, width, height);
    }
    std::vector<std::string> describe() const override { return device.describe(); }

private:
    static double seconds(clockid_t clock)
    {
        timespec now{};
        clock_gettime(clock, &now);
        return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
    }

    GraphicsBackend& device;
    FrameFigures frame, last;
    GLuint query = 0;
    bool bCounting = false;
    bool bQueryRunning = false;
};

}  // namespace bench
