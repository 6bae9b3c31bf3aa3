#include "platform/RecordingGraphicsBackend.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// With its lines off the device formats none, but keeps every state a
// headless program and its checks read: what was drawn, where and in which
// colour, and the vertices uploaded.
TEST(RecordingGraphicsBackendTest, LinesAreKeptOnlyWhileAskedForAndTheStateAlways)
{
    struct Case {
        const char* name;
        bool bKeepCallLines;
        Lines expected;
    };
    const Case cases[] = {
        {"lines kept", true,
         {"createVertexBuffer 3 -> 1", "uploadVertices 1 3", "setTextureFactor FF804020", "draw 1 triangles 0 3",
          "present"}},
        {"lines off", false, {}},
    };
    const RenderVertex vertices[3] = {{1, 2, 0, 0xFFFFFFFF, 0, 0}, {3, 4, 0, 0xFFFFFFFF, 1, 0}, {5, 6, 0, 0, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingGraphicsBackend device;
        device.bKeepCallLines = c.bKeepCallLines;
        const GraphicsBackend::Handle buffer = device.createVertexBuffer(3);
        device.uploadVertices(buffer, vertices, 3);
        device.setTextureFactor(0xFF804020);
        device.draw(buffer, PrimitiveKind::Triangles, 0, 3);
        device.present();

        EXPECT_EQ(device.calls, c.expected);
        ASSERT_EQ(device.drawn.size(), 1u);
        EXPECT_EQ(device.drawn[0].textureFactor, 0xFF804020u);
        ASSERT_EQ(device.vertexBuffers[buffer].size(), 3u);
        EXPECT_EQ(device.vertexBuffers[buffer][2].x, 5.0f);
        EXPECT_EQ(device.textureFactor, 0xFF804020u);
    }
}

}  // namespace
