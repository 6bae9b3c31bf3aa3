#include "media/Camera.h"

#include "media/DeviceTransforms.h"
#include "media/KivGraphics.h"
#include "media/Matrix.h"
#include "platform/RecordingGraphicsBackend.h"
#include "support/TestGraphics.h"
#include "support/Vec3Near.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

namespace {

// How near a computed point must come to the expected one.
constexpr float kCameraTolerance = 1e-5f;

// Keeps the matrices of the last setTransforms.
class TransformKeepingBackend : public RecordingGraphicsBackend {
public:
    void setTransforms(const float world[16], const float view[16], const float projection[16]) override
    {
        RecordingGraphicsBackend::setTransforms(world, view, projection);
        std::memcpy(lastView.m, view, sizeof lastView.m);
        std::memcpy(lastProjection.m, projection, sizeof lastProjection.m);
    }

    Matrix lastView;
    Matrix lastProjection;
};

struct PicturePoint {
    float x;
    float y;
};

class CameraTest : public testing::Test, protected TestGraphics<TransformKeepingBackend> {
protected:
    CameraTest()
    {
        usePicture(800, 480);
        DeviceTransforms::reset();
    }
    ~CameraTest() override { DeviceTransforms::reset(); }

    void usePicture(int32_t width, int32_t height)
    {
        graphics->pictureWidth = width;
        graphics->pictureHeight = height;
    }

    // Where a world point lands on the picture, in pixels from its top-left
    // corner, under the transforms the device was last given.
    PicturePoint onPicture(const Vec3& world) const
    {
        const Vec3 clip = (device.lastView * device.lastProjection).transformCoord(world);
        return PicturePoint{(clip.x + 1.0f) / 2.0f * float(graphics->pictureWidth),
                            (1.0f - clip.y) / 2.0f * float(graphics->pictureHeight)};
    }

};

}  // namespace

TEST_F(CameraTest, IsARegisteredClassWhoseFactoryMakesTheDefaultCamera)
{
    EXPECT_EQ(Camera::classRecord.name, u"Camera");
    EXPECT_EQ(Camera::classRecord.pBaseClass, &KivBase::classRecord);
    std::unique_ptr<RuntimeObject> made(Camera::classRecord.createObject());
    ASSERT_EQ(made->getRuntimeClass(), &Camera::classRecord);
    const auto& camera = static_cast<const Camera&>(*made);
    expectVec3Near(camera.position, {0.0f, 0.0f, -400.0f}, 0.0f);
    expectVec3Near(camera.target, {0.0f, 0.0f, 0.0f}, 0.0f);
    EXPECT_FLOAT_EQ(camera.aspect, 0.6f);
    EXPECT_EQ(camera.roll, 0.0f);
}

TEST_F(CameraTest, EyeAndLookAtStandOnWholeUnitsMovedByHalfAPicturePixel)
{
    struct Case {
        int32_t pictureWidth, pictureHeight;
        Vec3 position, target;
        Vec3 eye, lookAt;
    };
    const Case cases[] = {
        // One design unit per pixel: half a unit right and down.
        {800, 480, {0, 0, -400}, {0, 0, 0}, {0.5f, -0.5f, -400}, {0.5f, -0.5f, 0}},
        // Two pixels per design unit: half a pixel is a quarter unit.
        {1600, 960, {0, 0, -400}, {0, 0, 0}, {0.25f, -0.25f, -400}, {0.25f, -0.25f, 0}},
        // Fractions are dropped toward zero on both sides of it; z is kept.
        {800, 480, {10.7f, -3.2f, -400.5f}, {-7.9f, 2.99f, 12.25f}, {10.5f, -3.5f, -400.5f}, {-6.5f, 1.5f, 12.25f}},
    };
    for (const Case& c : cases) {
        usePicture(c.pictureWidth, c.pictureHeight);
        Camera camera;
        camera.position = c.position;
        camera.target = c.target;
        camera.tick(1.0, 0.02);
        expectVec3Near(camera.eye, c.eye, kCameraTolerance);
        expectVec3Near(camera.lookAt, c.lookAt, kCameraTolerance);
    }
}

TEST_F(CameraTest, ConstructionComputesTheEyeAtOnce)
{
    usePicture(1600, 960);
    Camera camera;
    expectVec3Near(camera.eye, {0.25f, -0.25f, -400.0f}, kCameraTolerance);
    expectVec3Near(camera.lookAt, {0.25f, -0.25f, 0.0f}, kCameraTolerance);
}

TEST_F(CameraTest, TickDoesNotTickChildren)
{
    Camera camera;
    auto* child = new Camera;
    camera.addChild(child);
    child->position.x = 20.0f;
    camera.tick(0.0, 0.0);
    EXPECT_EQ(child->eye.x, 0.5f) << "the child still has the eye it was built with";
}

TEST_F(CameraTest, DefaultViewShowsTheDesignScreenOnThePicture)
{
    // Without the half-pixel alignment the design screen covers the picture
    // exactly: its centre on the centre, its corners on the corners.
    graphics->texelAlignment = Vec3{0.0f, 0.0f, 0.0f};
    Camera camera;
    camera.apply();
    struct Case {
        Vec3 world;
        PicturePoint expected;
    };
    const Case cases[] = {
        {{0, 0, 0}, {400, 240}},
        {{-400, 240, 0}, {0, 0}},
        {{400, 240, 0}, {800, 0}},
        {{-400, -240, 0}, {0, 480}},
        {{400, -240, 0}, {800, 480}},
        {{100, 50, 0}, {500, 190}},
        // Twice as deep, half as far from the centre.
        {{400, 240, 400}, {600, 120}},
    };
    for (const Case& c : cases) {
        const PicturePoint p = onPicture(c.world);
        EXPECT_NEAR(p.x, c.expected.x, 1e-3f) << c.world.x << "," << c.world.y << "," << c.world.z;
        EXPECT_NEAR(p.y, c.expected.y, 1e-3f) << c.world.x << "," << c.world.y << "," << c.world.z;
    }
}

// A box that crosses an edge of the view moves in just far enough; one wider
// or taller than the view keeps its left or its top edge, where its text
// begins; a panned camera moves its view and what fits in it.
TEST_F(CameraTest, ShiftIntoViewMovesABoxJustInside)
{
    struct Case {
        const char* name;
        float panX;
        RectF box;
        Vec3 expected;
    };
    const Case cases[] = {
        {"inside", 0, {-100, -50, 100, 50}, {0, 0, 0}},
        {"past the right edge", 0, {300, 0, 500, 40}, {-100, 0, 0}},
        {"past the left edge", 0, {-450, 0, -350, 40}, {50, 0, 0}},
        {"past the bottom edge", 0, {0, -260, 100, -200}, {0, 20, 0}},
        {"past the top edge", 0, {0, 200, 100, 300}, {0, -60, 0}},
        {"past the bottom right corner", 0, {350, -250, 650, -150}, {-250, 10, 0}},
        {"wider than the view", 0, {-500, 0, 500, 40}, {100, 0, 0}},
        {"taller than the view", 0, {0, -300, 50, 300}, {0, -60, 0}},
        {"past the right edge of a panned view", 100, {450, 0, 550, 10}, {-50, 0, 0}},
        {"inside a panned view only", 100, {420, 0, 480, 10}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        Camera camera;
        camera.position.x += c.panX;
        camera.target.x += c.panX;
        SCOPED_TRACE(c.name);
        // The view's height comes from its aspect, to a float's rounding.
        expectVec3Near(camera.shiftIntoView(c.box), c.expected, 1e-3f);
    }
}

TEST_F(CameraTest, AlignmentPutsDesignPointsOnPixelEdges)
{
    // Pixel centres lie at whole pixel coordinates, so a sprite texel centred
    // half a unit off a whole design point lands on a pixel centre.
    Camera camera;
    camera.apply();
    const PicturePoint centre = onPicture({0, 0, 0});
    EXPECT_NEAR(centre.x, 399.5f, 1e-3f);
    EXPECT_NEAR(centre.y, 239.5f, 1e-3f);
    const PicturePoint topLeft = onPicture({-400, 240, 0});
    EXPECT_NEAR(topLeft.x, -0.5f, 1e-3f);
    EXPECT_NEAR(topLeft.y, -0.5f, 1e-3f);
}

TEST_F(CameraTest, ProjectionDepthRunsFromNearToFarPlane)
{
    Camera camera;
    camera.apply();
    const Vec3 atNear = device.lastProjection.transformCoord({0, 0, Camera::kNearPlane});
    const Vec3 atFar = device.lastProjection.transformCoord({0, 0, Camera::kFarPlane});
    EXPECT_NEAR(atNear.z, 0.0f, 1e-6f);
    EXPECT_NEAR(atFar.z, 1.0f, 1e-6f);
}

TEST_F(CameraTest, MovedAndRolledViews)
{
    graphics->texelAlignment = Vec3{0.0f, 0.0f, 0.0f};
    struct Case {
        const char* name;
        Vec3 position, target;
        float roll;
        Vec3 world;
        PicturePoint expected;
    };
    const Case cases[] = {
        {"panned", {100, -40, -400}, {100, -40, 0}, 0.0f, {100, -40, 0}, {400, 240}},
        {"zoomed in", {0, 0, -200}, {0, 0, 0}, 0.0f, {200, 0, 0}, {800, 240}},
        // Up is world +x: points right of the centre show above it.
        {"quarter roll", {0, 0, -400}, {0, 0, 0}, 1.5707964f, {100, 0, 0}, {400, 140}},
    };
    for (const Case& c : cases) {
        Camera camera;
        camera.position = c.position;
        camera.target = c.target;
        camera.roll = c.roll;
        camera.tick(0.0, 0.0);
        camera.apply();
        const PicturePoint p = onPicture(c.world);
        EXPECT_NEAR(p.x, c.expected.x, 1e-3f) << c.name;
        EXPECT_NEAR(p.y, c.expected.y, 1e-3f) << c.name;
    }
}

TEST_F(CameraTest, RenderingAppliesAndBecomesTheViewingCamera)
{
    {
        Camera camera;
        device.calls.clear();
        camera.render();
        EXPECT_EQ(device.calls, std::vector<std::string>{"setTransforms"});
        EXPECT_EQ(DeviceTransforms::viewingCamera(), &camera);
    }
    EXPECT_EQ(DeviceTransforms::viewingCamera(), nullptr) << "a destroyed camera is forgotten";
}

TEST(EaseVectorTest, SharesOfTheWayByType)
{
    const Vec3 from{0.0f, 10.0f, 0.0f};
    const Vec3 to{4.0f, 2.0f, -8.0f};
    // f at t = 0.25 for each type.
    const float shares[] = {0.25f,   0.25f, 0.0625f, 0.4375f, 0.3826834f,
                            0.0761205f, 0.1464466f, 0.7071068f, 0.5f, 0.75f};
    for (int type = 0; type < 10; ++type) {
        Vec3 result;
        easeVector(result, from, to, 0.25f, type);
        const float f = shares[type];
        expectVec3Near(result, {4.0f * f, 10.0f - 8.0f * f, -8.0f * f}, kCameraTolerance);
    }
}

TEST(EaseVectorTest, ClampsTAndReturnsForOutAndBackTypes)
{
    const Vec3 from{1.0f, 2.0f, 3.0f};
    const Vec3 to{-5.0f, 7.0f, 11.0f};
    for (int type = 0; type < 10; ++type) {
        Vec3 result;
        expectVec3Near(easeVector(result, from, to, -1.0f, type), from, kCameraTolerance);
        const bool outAndBack = type >= 7;
        expectVec3Near(easeVector(result, from, to, 2.0f, type), outAndBack ? from : to, 1e-5f);
    }
    Vec3 result;
    expectVec3Near(easeVector(result, from, to, 0.5f, 8), to, kCameraTolerance);
    expectVec3Near(easeVector(result, from, to, 0.5f, 9), to, kCameraTolerance);
}

TEST(EaseVectorTest, UnknownTypeLeavesTheResult)
{
    Vec3 result{9.0f, 9.0f, 9.0f};
    easeVector(result, {}, {1.0f, 1.0f, 1.0f}, 0.5f, 10);
    expectVec3Near(result, {9.0f, 9.0f, 9.0f}, 0.0f);
}

TEST(CalcBezierPointTest, EndsMidpointAndAHandComputedPoint)
{
    const Vec3 start{0.0f, 0.0f, 0.0f};
    const Vec3 end{3.0f, 3.0f, 0.0f};
    const Vec3 startTangent{3.0f, 0.0f, 0.0f};
    const Vec3 endTangent{0.0f, 3.0f, 0.0f};
    Vec3 result;
    expectVec3Near(calcBezierPoint(result, start, startTangent, end, endTangent, 0.0f), start, 0.0f);
    expectVec3Near(calcBezierPoint(result, start, startTangent, end, endTangent, 1.0f), end, 0.0f);
    expectVec3Near(calcBezierPoint(result, start, startTangent, end, endTangent, -3.0f), start, 0.0f);
    // Controls (0,0), (3,0), (3,0), (3,3): 1/8, 3/8, 3/8, 1/8 of them.
    expectVec3Near(calcBezierPoint(result, start, startTangent, end, endTangent, 0.5f), {2.625f, 0.375f, 0.0f}, kCameraTolerance);
    expectVec3Near(calcBezierPoint(result, start, {}, end, {}, 0.5f), {1.5f, 1.5f, 0.0f}, kCameraTolerance);
}
