#pragma once
// A drawing device for benchmarks that keeps nothing but counts: draws,
// texture binds (and how many of them change the texture), vertex uploads and
// texture uploads. It leaves the rasteriser's own work out of the figures.

#include "platform/GraphicsBackend.h"

#include <cstdint>
#include <string>
#include <vector>

namespace bench {

class CountingDevice : public GraphicsBackend {
public:
    Handle createVertexBuffer(int) override { return ++lastHandle; }
    void uploadVertices(Handle, const RenderVertex*, int) override { ++uploads; }
    void releaseVertexBuffer(Handle) override {}
    Handle createTexture(int, int) override { return ++lastHandle; }
    void uploadTextureRect(Handle, int, int, int, int, const uint32_t*, int) override { ++textureUploads; }
    void releaseTexture(Handle) override {}
    void setTexture(Handle texture) override
    {
        ++binds;
        changes += texture != boundTexture;
        boundTexture = texture;
    }
    void setTextureFactor(uint32_t) override {}
    void setAlphaBlend(bool) override {}
    void setMaskMode(bool) override {}
    void setBilinearFilter(bool) override {}
    void setTransforms(const float*, const float*, const float*) override {}
    void setViewport(int, int, int, int) override {}
    void clear(uint32_t) override {}
    void draw(Handle, PrimitiveKind, int, int) override { ++draws; }
    void present() override {}
    void setSwapInterval(int) override {}
    void resizeBackBuffer(int, int) override {}
    bool readBackBuffer(std::vector<uint32_t>&, int&, int&) override { return false; }
    std::vector<std::string> describe() const override { return {"counting device"}; }

    void resetCounts() { draws = binds = changes = uploads = textureUploads = 0; }

    int64_t draws = 0;
    int64_t binds = 0;
    int64_t changes = 0;
    int64_t uploads = 0;
    int64_t textureUploads = 0;

private:
    Handle lastHandle = 0;
    Handle boundTexture = 0;
};

}  // namespace bench
