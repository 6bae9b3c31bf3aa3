/*
 * Checks how VertexBuffer keeps its vertex array and its device copy in step, and what device
 * calls each draw produces, by comparing the call log of a recording backend with expected
 * strings. The fixture supplies a device through TestGraphics, and numberedBuffer builds buffers
 * whose vertex colours count up from 0xFF000000, so a colour shows which vertex it came from.
 * FakeTexture binds a fixed handle so textured draws can be recognised. Debug-level tests install
 * the fixture's engine as the global core, and the destructor removes it again together with any
 * world transform left on DeviceTransforms.
 */
#include "media/VertexBuffer.h"

#include "core/KivCore.h"
#include "media/DeviceTransforms.h"
#include "media/KivGraphics.h"
#include "platform/RecordingGraphicsBackend.h"
#include "support/TestGraphics.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

// Keeps every upload, so that the vertices of temporary buffers, released
// right after their draw, can still be looked at, and the last world matrix.
class UploadKeepingBackend : public RecordingGraphicsBackend {
public:
    // Calls the recording base first so the call log and the per-handle device copies stay
    // complete, then keeps its own copy of the vertices. Temporary buffers release their handle
    // right after drawing, which would otherwise leave nothing to inspect.
    void uploadVertices(Handle buffer, const RenderVertex* vertices, int count) override
    {
        RecordingGraphicsBackend::uploadVertices(buffer, vertices, count);
        lastUpload.assign(vertices, vertices + count);
    }
    void setTransforms(const float world[16], const float view[16], const float projection[16]) override
    {
        RecordingGraphicsBackend::setTransforms(world, view, projection);
        // Copies the 16 floats of the world matrix, so a test can check which world transform the
        // last draw used.
        std::memcpy(lastWorld.m, world, sizeof lastWorld.m);
    }

    std::vector<RenderVertex> lastUpload;
    Matrix lastWorld;
};

// A texture that puts a fixed handle on the device when bound.
class FakeTexture : public DrawableTexture {
public:
    // The device is held by reference, so the backend must outlive every FakeTexture made from it.
    FakeTexture(GraphicsBackend& device, bool alpha) : device(device), alpha(alpha) {}
    void bind() override { device.setTexture(kHandle); }
    bool hasAlpha() const override { return alpha; }

    // Tests expect this value in the log as "setTexture 77".
    static constexpr GraphicsBackend::Handle kHandle = 77;

private:
    GraphicsBackend& device;
    bool alpha;
};

class VertexBufferTest : public testing::Test, protected TestGraphics<UploadKeepingBackend> {
protected:
    ~VertexBufferTest() override
    {
        // Undoes any world transform a test set and clears the global core pointer, so the next
        // test starts without this fixture's engine, which is about to be destroyed.
        DeviceTransforms::reset();
        kivCore = nullptr;
    }

    // A buffer of count vertices with colours 0xFF000000 + index.
    std::unique_ptr<VertexBuffer> numberedBuffer(int count)
    {
        // Vertex i gets position (i, -i) and colour 0xFF000000 + i; for example vertex 3 has x 3
        // and colour 0xFF000003. Untextured draws therefore take the factor FF000000 from vertex
        // 0.
        auto buffer = std::make_unique<VertexBuffer>(count);
        for (int i = 0; i < count; ++i)
            buffer->vertices[i] = Vertex{float(i), float(-i), 0, 0xFF000000u + uint32_t(i), 0, 0};
        buffer->upload();
        // Clears the create and upload calls made while building the buffer, so each test's
        // expected log holds only the calls made by the code under test.
        device.calls.clear();
        return buffer;
    }

    std::string drawCall(const VertexBuffer& buffer, const std::string& rest) const
    {
        // Matches the backend's draw entry, for example "draw 5 triangles 0 3" for handle 5.
        return "draw " + std::to_string(buffer.dxVBuffer) + " " + rest;
    }

    void useDebugLevel(int32_t level)
    {
        // Points the global core at this fixture's engine so that VertexBuffer's draw sees the
        // chosen debug level; the fixture destructor clears it.
        engine.debugLevel = level;
        kivCore = &engine;
    }

    KivCore engine;
};

}  // namespace

TEST_F(VertexBufferTest, IsARegisteredClassWhoseFactoryMakesAnEmptyBuffer)
{
    EXPECT_EQ(VertexBuffer::classRecord.name, u"VertexBuffer");
    EXPECT_EQ(VertexBuffer::classRecord.pBaseClass, &KivBase::classRecord);
    // The factory returns a RuntimeObject that the unique_ptr owns; its class record must be
    // VertexBuffer's before the static_cast on the next lines can be relied on.
    std::unique_ptr<RuntimeObject> made(VertexBuffer::classRecord.createObject());
    ASSERT_EQ(made->getRuntimeClass(), &VertexBuffer::classRecord);
    const auto* buffer = static_cast<VertexBuffer*>(made.get());
    EXPECT_EQ(buffer->vertexCount, 0);
    EXPECT_EQ(buffer->vertices, nullptr);
    EXPECT_EQ(buffer->dxVBuffer, 0u);
    EXPECT_EQ(device.calls, Calls{});
}

TEST_F(VertexBufferTest, BufferOfNoVerticesHasNoDeviceCopyAndDrawsNothing)
{
    // With zero vertices none of upload, setColor or either draw may reach the device, and no
    // handle is ever created.
    VertexBuffer buffer(0);
    buffer.upload();
    buffer.setColor(0xFFFF0000, true);
    buffer.draw(nullptr, VertexBuffer::TRIANGLES);
    FakeTexture texture(device, false);
    buffer.draw(&texture, VertexBuffer::POINTS, 0, 5);
    EXPECT_EQ(buffer.dxVBuffer, 0u);
    EXPECT_EQ(device.calls, Calls{});
}

TEST_F(VertexBufferTest, SizeChangesRebuildBothCopies)
{
    auto buffer = numberedBuffer(3);
    const GraphicsBackend::Handle first = buffer->dxVBuffer;
    // Setting the current size again must keep both the vertices and the handle.
    buffer->setVertexCount(3);
    EXPECT_EQ(device.calls, Calls{}) << "the same size keeps everything";
    EXPECT_EQ(buffer->vertices[2].colour, 0xFF000002u);

    // Growing releases the old device buffer before creating one of the new size, so the handle
    // may change and is read back from the buffer.
    buffer->setVertexCount(5);
    EXPECT_EQ(device.calls, (Calls{"releaseVertexBuffer " + std::to_string(first),
                                   "createVertexBuffer 5 -> " + std::to_string(buffer->dxVBuffer)}));
    EXPECT_EQ(buffer->vertexCount, 5);

    device.calls.clear();
    // Shrinking to zero frees the vertex array, zeroes the handle and makes exactly one device
    // call, the release.
    buffer->setVertexCount(0);
    EXPECT_EQ(buffer->vertices, nullptr);
    EXPECT_EQ(buffer->dxVBuffer, 0u);
    EXPECT_EQ(device.calls.size(), 1u);

    device.calls.clear();
    buffer->setVertexCount(2);
    const std::string handle = std::to_string(buffer->dxVBuffer);
    // Destroying the buffer must release the handle it created.
    buffer.reset();
    EXPECT_EQ(device.calls, (Calls{"createVertexBuffer 2 -> " + handle, "releaseVertexBuffer " + handle}));
}

TEST_F(VertexBufferTest, UploadCopiesEveryVertexToTheDevice)
{
    auto buffer = numberedBuffer(4);
    // Changes a vertex only in memory; nothing reaches the device until upload copies all four
    // vertices under the buffer's handle.
    buffer->vertices[3].u = 0.5f;
    buffer->upload();
    EXPECT_EQ(device.calls, Calls{"uploadVertices " + std::to_string(buffer->dxVBuffer) + " 4"});
    const std::vector<RenderVertex>& copy = device.vertexBuffers.at(buffer->dxVBuffer);
    ASSERT_EQ(copy.size(), 4u);
    EXPECT_EQ(copy[3].u, 0.5f);
    EXPECT_EQ(copy[3].x, 3.0f);
    EXPECT_EQ(copy[3].colour, 0xFF000003u);
}

TEST_F(VertexBufferTest, SetColorOfVertexZeroOnlyNeedsNoUpload)
{
    auto buffer = numberedBuffer(4);
    // With false only vertex 0 changes and nothing is uploaded, so the device copy still holds the
    // old colour 0xFF000000.
    buffer->setColor(0x80123456, false);
    EXPECT_EQ(device.calls, Calls{});
    EXPECT_EQ(buffer->vertices[0].colour, 0x80123456u);
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(buffer->vertices[i].colour, 0xFF000000u + uint32_t(i)) << i;
    EXPECT_EQ(device.vertexBuffers.at(buffer->dxVBuffer)[0].colour, 0xFF000000u) << "device copy untouched";

    // With true every vertex takes the colour and one upload sends all four to the device.
    buffer->setColor(0x11223344, true);
    EXPECT_EQ(device.calls, Calls{"uploadVertices " + std::to_string(buffer->dxVBuffer) + " 4"});
    for (const RenderVertex& v : device.vertexBuffers.at(buffer->dxVBuffer))
        EXPECT_EQ(v.colour, 0x11223344u);
}

TEST_F(VertexBufferTest, UntexturedDrawTakesItsColourFromVertexZero)
{
    auto buffer = numberedBuffer(3);
    // The draw passes vertex 0's colour 0x80112233 to setTextureFactor, and "setTexture 0" shows
    // that no texture is bound.
    buffer->vertices[0].colour = 0x80112233;
    buffer->draw(nullptr, VertexBuffer::TRIANGLES);
    EXPECT_EQ(device.calls,
              (Calls{"setTexture 0", "setTextureFactor 80112233", drawCall(*buffer, "triangles 0 3")}));
}

TEST_F(VertexBufferTest, MaskModeLeavesTheFactorAlone)
{
    auto buffer = numberedBuffer(3);
    // In mask mode the draw still clears the texture but leaves out setTextureFactor.
    graphics->bMaskMode = true;
    buffer->draw(nullptr, VertexBuffer::TRIANGLES);
    EXPECT_EQ(device.calls, (Calls{"setTexture 0", drawCall(*buffer, "triangles 0 3")}));
}

TEST_F(VertexBufferTest, KindsMapToTheirPrimitives)
{
    struct Case {
        int kind;
        const char* primitive;
    };
    const Case cases[] = {
        {VertexBuffer::POINTS, "points"},       {VertexBuffer::LINES, "lines"},
        {VertexBuffer::LINE_STRIP, "lineStrip"}, {VertexBuffer::TRIANGLES, "triangles"},
        {VertexBuffer::TRIANGLE_STRIP, "triangleStrip"}, {VertexBuffer::TRIANGLE_FAN, "triangleFan"},
    };
    // Each kind is drawn over all five vertices, and only the last logged call, the draw itself,
    // is compared.
    auto buffer = numberedBuffer(5);
    for (const Case& c : cases) {
        device.calls.clear();
        buffer->draw(nullptr, c.kind);
        ASSERT_FALSE(device.calls.empty());
        EXPECT_EQ(device.calls.back(), drawCall(*buffer, std::string(c.primitive) + " 0 5")) << c.kind;
    }
}

TEST_F(VertexBufferTest, UnknownKindEndsTheGame)
{
    auto buffer = numberedBuffer(3);
    // Kinds outside the six known ones end the process with exit code 255 and this error text;
    // each EXPECT_EXIT runs the draw in a child process, so the fixture survives.
    EXPECT_EXIT(buffer->draw(nullptr, 6), testing::ExitedWithCode(255),
                "Error: Unknown primitive type 6\n Function: ");
    EXPECT_EXIT(buffer->draw(nullptr, -1), testing::ExitedWithCode(255), "Error: Unknown primitive type -1\n");
}

TEST_F(VertexBufferTest, RunsAreCutToTheBuffer)
{
    struct Case {
        int first;
        int count;
        const char* drawn;  // "first count", or null for no draw at all
    };
    // Traced on six vertices: {4, 10} stops at the end and draws 4 2; {-3, 2} starts at 0 and
    // keeps the count 2; a first of 6 or 9, or a count of 0, leaves nothing to draw, so no device
    // call is made at all.
    const Case cases[] = {
        {2, -1, "2 4"},  // to the end
        {0, -1, "0 6"},
        {1, 3, "1 3"},
        {4, 10, "4 2"},  // past the end
        {-3, 2, "0 2"},  // before the start
        {6, -1, nullptr},
        {9, 1, nullptr},
        {0, 0, nullptr},
    };
    auto buffer = numberedBuffer(6);
    for (const Case& c : cases) {
        device.calls.clear();
        buffer->draw(nullptr, VertexBuffer::TRIANGLE_STRIP, c.first, c.count);
        const Calls expected =
            c.drawn ? Calls{"setTexture 0", "setTextureFactor FF000000",
                            drawCall(*buffer, std::string("triangleStrip ") + c.drawn)}
                    : Calls{};
        EXPECT_EQ(device.calls, expected) << "first " << c.first << ", count " << c.count;
    }
}

TEST_F(VertexBufferTest, OpaqueTextureDrawsWithoutBlendingAndTurnsItBackOn)
{
    auto buffer = numberedBuffer(4);
    FakeTexture opaque(device, false);
    // An opaque texture turns alpha blending off just around the draw and on again after it, so
    // later draws blend as before; the translucent texture below makes no blending calls.
    buffer->draw(&opaque, VertexBuffer::TRIANGLE_STRIP);
    EXPECT_EQ(device.calls, (Calls{"setTexture 77", "setAlphaBlend off", "setTextureFactor FF000000",
                                   drawCall(*buffer, "triangleStrip 0 4"), "setAlphaBlend on"}));
    EXPECT_TRUE(device.bAlphaBlend);

    device.calls.clear();
    FakeTexture translucent(device, true);
    buffer->draw(&translucent, VertexBuffer::TRIANGLE_STRIP, 1, 2);
    EXPECT_EQ(device.calls,
              (Calls{"setTexture 77", "setTextureFactor FF000000", drawCall(*buffer, "triangleStrip 1 2")}));
}

TEST_F(VertexBufferTest, TexturedAreaDebugDrawLeavesEveryVertexOpaqueWhite)
{
    // At this level a textured draw is followed by a second pass: every vertex is set to
    // 0xFFFFFFFF and uploaded, drawn untextured as a triangle strip over the same run with factor
    // 40FFFFFF, then uploaded again. The buffer's own colours are therefore lost after the draw.
    useDebugLevel(VertexBuffer::kDebugShowTexturedAreas);
    auto buffer = numberedBuffer(4);
    FakeTexture texture(device, true);
    buffer->draw(&texture, VertexBuffer::TRIANGLES, 1, 3);
    const std::string upload = "uploadVertices " + std::to_string(buffer->dxVBuffer) + " 4";
    EXPECT_EQ(device.calls, (Calls{"setTexture 77", "setTextureFactor FF000000", drawCall(*buffer, "triangles 1 3"),
                                   upload, "setTexture 0", "setTextureFactor 40FFFFFF",
                                   drawCall(*buffer, "triangleStrip 1 3"), upload}));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(buffer->vertices[i].colour, 0xFFFFFFFFu) << i;
    for (const RenderVertex& v : device.vertexBuffers.at(buffer->dxVBuffer))
        EXPECT_EQ(v.colour, 0xFFFFFFFFu);
}

TEST_F(VertexBufferTest, TexturedOutlineDebugDrawKeepsTheColours)
{
    // At this level the outline pass redraws the same run untextured as a line strip with vertex
    // 0's colour and does no upload, so vertex 1 keeps 0xFF000001.
    useDebugLevel(VertexBuffer::kDebugShowTexturedOutlines);
    auto buffer = numberedBuffer(4);
    buffer->setColor(0xFF00FF00, false);
    FakeTexture texture(device, true);
    buffer->draw(&texture, VertexBuffer::TRIANGLE_FAN);
    EXPECT_EQ(device.calls, (Calls{"setTexture 77", "setTextureFactor FF00FF00", drawCall(*buffer, "triangleFan 0 4"),
                                   "setTexture 0", "setTextureFactor FF00FF00", drawCall(*buffer, "lineStrip 0 4")}));
    EXPECT_EQ(buffer->vertices[1].colour, 0xFF000001u);
}

TEST_F(VertexBufferTest, DebugDrawsFollowOnlyTexturedDraws)
{
    // With both debug bits set, an untextured draw still makes only its normal three calls and
    // changes no colour.
    useDebugLevel(VertexBuffer::kDebugShowTexturedAreas | VertexBuffer::kDebugShowTexturedOutlines);
    auto buffer = numberedBuffer(3);
    buffer->draw(nullptr, VertexBuffer::TRIANGLES);
    EXPECT_EQ(device.calls,
              (Calls{"setTexture 0", "setTextureFactor FF000000", drawCall(*buffer, "triangles 0 3")}));
    EXPECT_EQ(buffer->vertices[2].colour, 0xFF000002u);
}

TEST_F(VertexBufferTest, RectanglesDrawThroughATemporaryBuffer)
{
    struct Case {
        const char* name;
        void (*drawRect)(const RectF&, uint32_t);
        const char* primitive;
        // Expected corner order: the filled strip takes top-left, top-right, bottom-left,
        // bottom-right, and the outline goes round and closes on its start, hence five corners.
        std::vector<std::pair<float, float>> corners;
    };
    const Case cases[] = {
        {"filled", drawFilledRect, "triangleStrip", {{-10, 20}, {30, 20}, {-10, 40}, {30, 40}}},
        {"outline", drawRectOutline, "lineStrip", {{-10, 20}, {30, 20}, {30, 40}, {-10, 40}, {-10, 20}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An object drawn before left its own world transform on the device.
        DeviceTransforms::setWorld(Matrix::translation(100, 50, 0));
        device.calls.clear();
        c.drawRect(RectF{-10, 20, 30, 40}, 0xC0A0B0D0);
        ASSERT_EQ(device.calls.size(), 7u);
        const std::string count = std::to_string(c.corners.size());
        const std::string created = device.calls[0];
        // Takes the handle from "createVertexBuffer N -> H", the text after the last space,
        // because the temporary buffer is released before the test could read it.
        const std::string handle = created.substr(created.rfind(' ') + 1);
        EXPECT_EQ(device.calls, (Calls{"createVertexBuffer " + count + " -> " + handle,
                                       "uploadVertices " + handle + " " + count, "setTransforms", "setTexture 0",
                                       "setTextureFactor C0A0B0D0",
                                       "draw " + handle + " " + c.primitive + " 0 " + count,
                                       "releaseVertexBuffer " + handle}));
        EXPECT_EQ(device.lastWorld, Matrix()) << "the corners are world units";
        ASSERT_EQ(device.lastUpload.size(), c.corners.size());
        for (size_t i = 0; i < c.corners.size(); ++i) {
            const RenderVertex& v = device.lastUpload[i];
            EXPECT_EQ(v.x, c.corners[i].first) << i;
            EXPECT_EQ(v.y, c.corners[i].second) << i;
            EXPECT_EQ(v.z, 0.0f);
            EXPECT_EQ(v.colour, 0xC0A0B0D0u);
            EXPECT_EQ(v.u, 0.0f);
            EXPECT_EQ(v.v, 0.0f);
        }
    }
}
