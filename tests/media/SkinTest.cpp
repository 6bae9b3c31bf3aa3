/*
 * Tests of Skin, Quad and TiledSkin: the skin's pointer test and keypad alignment, how a Quad
 * turns a texture rectangle into sizes, UVs and four uploaded vertices, and how a TiledSkin lays
 * out its cells and draws them one part each. Every test runs on a TestGraphics fixture, whose
 * recording device keeps the uploaded vertex buffers, a list of calls, the texture factor and the
 * bound texture for the checks. Tests clear the call list just before the step they inspect, so
 * only that step's calls are counted.
 */
#include "media/Skin.h"

#include "core/KivCore.h"
#include "media/Quad.h"
#include "media/Renderable.h"
#include "media/Texture.h"
#include "media/TiledSkin.h"

#include "support/TestGraphics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class SkinFixture : public testing::Test {
protected:
    // Each test ends by clearing the global kivCore pointer, so a later test never finds one left
    // over from an earlier test.
    ~SkinFixture() override { kivCore = nullptr; }

    // Supplies the graphics object and the recording device whose buffers, calls and state the
    // tests read.
    TestGraphics<> test;
};

class SkinTest : public SkinFixture {};
class QuadTest : public SkinFixture {};
class TiledSkinTest : public SkinFixture {};

}  // namespace

// With the default origin the 10 x 10 skin covers -5 <= x < 5 and -5 <= y < 5: the lower bounds
// count as inside, while the upper bounds and anything past the lower ones do not.
TEST_F(SkinTest, PointsInsideIncludeTheLowerEdgesOnly)
{
    Skin skin;
    skin.width = 10;
    skin.height = 10;
    EXPECT_TRUE(skin.isPointInside(-5, -5));
    EXPECT_TRUE(skin.isPointInside(4.99f, 4.99f));
    EXPECT_FALSE(skin.isPointInside(5, 0));
    EXPECT_FALSE(skin.isPointInside(0, 5));
    EXPECT_FALSE(skin.isPointInside(-5.01f, 0));
}

// Anchors follow the numeric keypad, 7 8 9 on top and 1 2 3 at the bottom, with y growing upward.
// For 100 x 50, anchor 3 puts the origin half a width right and half a height down, at (50, -25);
// anchors 0 and 5 both centre it.
TEST_F(SkinTest, AlignmentFollowsTheKeypad)
{
    struct Case {
        int anchor;
        float x;
        float y;
    };
    const Case cases[] = {{0, 0, 0},   {1, -50, -25}, {2, 0, -25}, {3, 50, -25}, {4, -50, 0},
                          {5, 0, 0},   {6, 50, 0},    {7, -50, 25}, {8, 0, 25},  {9, 50, 25}};
    for (const Case& c : cases) {
        Skin skin;
        skin.width = 100;
        skin.height = 50;
        // A nonzero z checks that setAlignment also resets z to 0.
        skin.origin.z = 7;
        skin.setAlignment(c.anchor);
        EXPECT_EQ(skin.origin.x, c.x) << c.anchor;
        EXPECT_EQ(skin.origin.y, c.y) << c.anchor;
        EXPECT_EQ(skin.origin.z, 0) << c.anchor;
    }
}

// A bottom-left anchor puts the owner's position at the skin's corner: the
// corner lands there, and the bounds and pointer tests follow the shape.
TEST_F(SkinTest, TheOriginMovesTheShapeUnderItsOwner)
{
    Skin skin;
    skin.width = 100;
    skin.height = 50;
    // Anchor 1 gives origin (-50, -25), so that local point is the one that lands on the owner's
    // position.
    skin.setAlignment(1);
    Renderable owner;
    owner.bHasInvXform = true;
    owner.setSkin(&skin);
    owner.setPosition({10, 20, 0});

    const Vec3 corner = owner.local2world({-50, -25, 0});
    EXPECT_FLOAT_EQ(corner.x, 10);
    EXPECT_FLOAT_EQ(corner.y, 20);
    // The bounds centre is the shape's middle in world space, (10 + 50, 20 + 25) = (60, 45), and
    // the radius is half the diagonal, sqrt(50 * 50 + 25 * 25) = 55.9017.
    EXPECT_FLOAT_EQ(owner.boundsCenter.x, 60);
    EXPECT_FLOAT_EQ(owner.boundsCenter.y, 45);
    EXPECT_NEAR(owner.boundsRadius, 55.9017f, 1e-3f);
    // In world space the shape spans x from 10 to 110 and y from 20 to 70; 9 lies left of it, and
    // 110 is its upper x edge, which counts as outside.
    EXPECT_TRUE(owner.isPointInside({11, 21, 0}));
    EXPECT_FALSE(owner.isPointInside({9, 21, 0}));
    EXPECT_FALSE(owner.isPointInside({110, 21, 0}));
}

// A default quad has four vertices, the full 0 to 1 UV range and no texture.
TEST_F(QuadTest, ANewQuadCoversTheWholeTexture)
{
    Quad quad;
    EXPECT_EQ(quad.vertexBuffer.vertexCount, 4);
    EXPECT_EQ(quad.uvRect.uLeft, 0);
    EXPECT_EQ(quad.uvRect.vTop, 0);
    EXPECT_EQ(quad.uvRect.uRight, 1);
    EXPECT_EQ(quad.uvRect.vBottom, 1);
    EXPECT_EQ(quad.pTexture, nullptr);
}

TEST_F(QuadTest, SourceRectangleSetsUvSizeAndVertices)
{
    // Turned off so the results rest on the texture's own 64 x 32 size.
    test.graphics->bSimulate256x256TextureHW = false;
    Texture texture(64, 32, 0);
    Quad quad;
    quad.pTexture = &texture;
    quad.setSourceRect({16, 0, 32, 48});
    // The rectangle comes out as texels 16 to 48 across and 0 to 32 down: u runs from 16 / 64 =
    // 0.25 to 48 / 64 = 0.75, v from 0 to 32 / 32 = 1, and the size is 32 x 32.
    EXPECT_EQ(quad.width, 32);
    EXPECT_EQ(quad.height, 32);
    EXPECT_FLOAT_EQ(quad.uvRect.uLeft, 0.25f);
    EXPECT_FLOAT_EQ(quad.uvRect.vTop, 0);
    EXPECT_FLOAT_EQ(quad.uvRect.uRight, 0.75f);
    EXPECT_FLOAT_EQ(quad.uvRect.vBottom, 1);

    // Vertex 0 top left, then top right, bottom left, bottom right; white.
    const Vertex expected[4] = {{-16, 16, 0, 0xFFFFFFFF, 0.25f, 0},
                                {16, 16, 0, 0xFFFFFFFF, 0.75f, 0},
                                {-16, -16, 0, 0xFFFFFFFF, 0.25f, 1},
                                {16, -16, 0, 0xFFFFFFFF, 0.75f, 1}};
    // The device's copy of the buffer, found by the buffer's handle, is what gets checked, so the
    // test sees what setSourceRect uploaded; positions are centred, half of 32 each way.
    const std::vector<RenderVertex>& uploaded = test.device.vertexBuffers.at(quad.vertexBuffer.dxVBuffer);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(uploaded[size_t(i)].x, expected[i].x) << i;
        EXPECT_EQ(uploaded[size_t(i)].y, expected[i].y) << i;
        EXPECT_EQ(uploaded[size_t(i)].colour, expected[i].colour) << i;
        EXPECT_FLOAT_EQ(uploaded[size_t(i)].u, expected[i].u) << i;
        EXPECT_FLOAT_EQ(uploaded[size_t(i)].v, expected[i].v) << i;
    }
}

TEST_F(QuadTest, FlippedRangesKeepAPositiveHeightButNotWidth)
{
    test.graphics->bSimulate256x256TextureHW = false;
    Texture texture(64, 32, 0);
    Quad quad;
    quad.pTexture = &texture;
    // Both ranges run backwards. Width follows u, (0.25 - 0.75) * 64 = -32, while v running from 1
    // to 0 still gives a height of 32.
    quad.uvRect = {0.75f, 1.0f, 0.25f, 0.0f};
    quad.updateSize();
    EXPECT_EQ(quad.width, -32);
    EXPECT_EQ(quad.height, 32);
}

// Texel-mapped quads repeat their texture: u and v follow the vertex
// positions in texture pixels, shifted by the offset.
TEST_F(QuadTest, TexelMappingFollowsPositionsAndOffset)
{
    test.graphics->bSimulate256x256TextureHW = false;
    Texture texture(16, 8, 0);
    Quad quad;
    quad.pTexture = &texture;
    quad.bTexelMapped = true;
    quad.texelOffset = {4, 2, 0};
    // Vertices sit at x = ±32 and y = ±4. Vertex 0 at the top left (-32, 4) gets u = (x - 4) / 16
    // and v = (-y - 2) / 8, so v runs down as y runs up; vertex 3 at (32, -4) gets u 1.75 and v
    // 0.25.
    quad.setSize(64, 8);
    const Vertex* v = quad.vertexBuffer.vertices;
    EXPECT_FLOAT_EQ(v[0].u, (-32 - 4) / 16.0f);
    EXPECT_FLOAT_EQ(v[0].v, (-4 - 2) / 8.0f);
    EXPECT_FLOAT_EQ(v[3].u, (32 - 4) / 16.0f);
    EXPECT_FLOAT_EQ(v[3].v, (4 - 2) / 8.0f);
}

// Only vertex 0 takes the owner's colour, which the device gets as the draw's
// colour factor: recolouring uploads nothing.
TEST_F(QuadTest, DrawTakesTheOwnersColourWithoutUploading)
{
    Texture texture(16, 16, 0);
    Quad quad;
    quad.pTexture = &texture;
    // updateSize sizes the quad from its UV range and the texture, here 16 x 16.
    quad.updateSize();
    Renderable owner;
    owner.color = 0x80FF0000;
    // Cleared so the count below covers only this draw.
    test.device.calls.clear();
    quad.draw(&owner);
    EXPECT_EQ(quad.vertexBuffer.vertices[0].colour, 0x80FF0000u);
    EXPECT_EQ(quad.vertexBuffer.vertices[1].colour, 0xFFFFFFFFu);
    EXPECT_EQ(test.callsStartingWith("uploadVertices").size(), 0u);
    test.device.calls.clear();
    quad.draw(&owner);
    // The second draw is checked for device state: the texture factor carries the owner's colour,
    // and the quad's texture is bound.
    EXPECT_EQ(test.device.textureFactor, 0x80FF0000u);
    EXPECT_EQ(test.device.currentTexture, texture.dxTexture);
}

// Cells of textures with no image yet may show anywhere: each is one part,
// two triangles, and the parts meet where the cells do.
TEST_F(TiledSkinTest, CellsLayOutFromTheTopLeftAndDrawTheirPartsEach)
{
    test.graphics->bSimulate256x256TextureHW = false;
    // These sizes give column widths 254 and 6 and row heights 254 and 6, so the block is 260 x
    // 260 with its corners at ±130.
    Texture wide(254, 254, 0);
    Texture narrow(6, 254, 0);
    Texture low(254, 6, 0);
    Texture small(6, 6, 0);
    TiledSkin tiled(2, 2);
    Texture* textures[4] = {&wide, &narrow, &low, &small};
    // Each cell is the first skin of its texture, taken as a Quad.
    for (int i = 0; i < 4; ++i)
        tiled.cells[size_t(i)] = static_cast<Quad*>(textures[i]->skins[0]);
    tiled.layout();
    EXPECT_EQ(tiled.width, 260);
    EXPECT_EQ(tiled.height, 260);
    // Each cell has six vertices, two triangles, so cell k starts at vertex 6 k. Vertex 6 opens
    // cell 1 at -130 + 254 = 124, vertex 12 opens cell 2 at 130 - 254 = -124, and vertex 22 is the
    // fifth vertex of cell 3.
    const Vertex* v = tiled.vertexBuffer.vertices;
    EXPECT_EQ(v[0].x, -130);  // cell 0 top left
    EXPECT_EQ(v[0].y, 130);
    EXPECT_EQ(v[6].x, 124);  // cell 1 starts after 254 pixels
    EXPECT_EQ(v[12].y, -124);  // row 1 starts 254 pixels down
    EXPECT_EQ(v[22].x, 130);  // cell 3 bottom right
    EXPECT_EQ(v[22].y, -130);
    EXPECT_EQ(v[22].u, 1.0f);
    EXPECT_EQ(v[22].v, 1.0f);

    Renderable owner;
    test.device.calls.clear();
    tiled.draw(&owner);
    const std::vector<std::string> draws = test.callsStartingWith("draw ");
    // Drawing the whole skin issues one draw per cell, in cell order; the third draw starts at
    // vertex 12, where cell 2 begins.
    ASSERT_EQ(draws.size(), 4u);
    const std::string buffer = std::to_string(tiled.vertexBuffer.dxVBuffer);
    EXPECT_EQ(draws[2], "draw " + buffer + " triangles 12 6");

    // Each pass draws its own cell, as draw does in turn; no other pass draws.
    ASSERT_EQ(tiled.passCount(), 4);
    // Passes run from one below the valid range 0 to 3 to one above it, so both edges are checked.
    for (int32_t pass = -1; pass <= 4; ++pass) {
        test.device.calls.clear();
        tiled.drawPass(&owner, pass);
        const std::vector<std::string> passDraws = test.callsStartingWith("draw ");
        if (pass < 0 || pass >= 4) {
            EXPECT_TRUE(passDraws.empty()) << "pass " << pass;
            continue;
        }
        ASSERT_EQ(passDraws.size(), 1u) << "pass " << pass;
        EXPECT_EQ(passDraws[0], draws[size_t(pass)]);
        EXPECT_EQ(test.device.currentTexture, textures[pass]->dxTexture);
    }
}
