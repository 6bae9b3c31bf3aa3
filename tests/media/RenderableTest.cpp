/*
 * Tests Renderable: its class record and defaults, how the parts of its transform compose, and the
 * inverse transform, including the singular case. It also tests the circle and collision checks,
 * culling against the current screen's camera, rendering through a recording backend, debug
 * shapes, property description and net serialization. The fixture sets an 800 × 480 picture,
 * points kivCore at its own engine, and resets the current context, the screen and
 * DeviceTransforms on teardown. DrawKeepingBackend copies the vertices and world matrix of each
 * draw so that tests can inspect the shapes drawn.
 */
#include "media/Renderable.h"

#include "media/Context.h"
#include "media/Skin.h"

#include "core/KivCore.h"
#include "core/Logger.h"
#include "core/Packet.h"
#include "core/Property.h"
#include "core/PropertyContainer.h"
#include "media/Camera.h"
#include "media/DeviceTransforms.h"
#include "media/KivGraphics.h"
#include "platform/ManualClock.h"
#include "platform/RecordingGraphicsBackend.h"
#include "support/TestFiles.h"
#include "support/TestGraphics.h"
#include "support/Vec3Near.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// How near a computed point must come to the expected one.
constexpr float kPlacementTolerance = 1e-4f;

// A quarter turn in radians, used where a rotation should carry one axis onto another.
constexpr float kQuarterTurn = 1.5707964f;

// Keeps the world matrix of every setTransforms and the vertices of every draw.
class DrawKeepingBackend : public RecordingGraphicsBackend {
public:
    struct Draw {
        PrimitiveKind kind;
        std::vector<RenderVertex> vertices;
        Matrix world;
    };

    void setTransforms(const float world[16], const float view[16], const float projection[16]) override
    {
        RecordingGraphicsBackend::setTransforms(world, view, projection);
        // Keeps the world matrix so that the next draw records the transform it was drawn with.
        std::memcpy(lastWorld.m, world, sizeof lastWorld.m);
    }
    void draw(Handle buffer, PrimitiveKind kind, int firstVertex, int vertexCount) override
    {
        RecordingGraphicsBackend::draw(buffer, kind, firstVertex, vertexCount);
        // Copies the range firstVertex to firstVertex + vertexCount out of the vertices kept for
        // that buffer, so a recorded draw keeps its own vertices.
        const std::vector<RenderVertex>& stored = vertexBuffers[buffer];
        draws.push_back(Draw{kind,
                             std::vector<RenderVertex>(stored.begin() + firstVertex,
                                                       stored.begin() + firstVertex + vertexCount),
                             lastWorld});
    }

    Matrix lastWorld;
    std::vector<Draw> draws;
};

class RenderableTest : public testing::Test, protected TestGraphics<DrawKeepingBackend> {
protected:
    RenderableTest()
    {
        // The design screen shown one to one.
        graphics->pictureWidth = 800;
        graphics->pictureHeight = 480;
        // 0.6 is 480 / 800, the design's shape, so proportional scaling leaves y as it is.
        graphics->pictureAspect = 0.6f;
        DeviceTransforms::reset();
        kivCore = &engine;
    }
    ~RenderableTest() override
    {
        // The current context is cleared before the screen is destroyed, so the engine is not left
        // naming a freed Context.
        engine.pCurrentContext = nullptr;
        screen.reset();
        DeviceTransforms::reset();
        kivCore = nullptr;
    }

    // A screen with the default camera, current and set on the device as a
    // screen sets it before its contents.
    Camera& viewThroughDefaultCamera()
    {
        Camera& camera = enterScreen();
        // The calls made by apply are cleared so that tests see only their own.
        camera.apply();
        device.calls.clear();
        return camera;
    }

    // A screen with the default camera, current as while it is ticked: no
    // camera has set the device's view.
    Camera& enterScreen()
    {
        screen = std::make_unique<Context>();
        engine.pCurrentContext = screen.get();
        return *screen->pCamera;
    }

    KivCore engine;
    std::unique_ptr<Context> screen;
};


}  // namespace

TEST_F(RenderableTest, IsARegisteredClassWhoseFactoryMakesAnUnplacedObject)
{
    EXPECT_EQ(Renderable::classRecord.name, u"Renderable");
    EXPECT_EQ(Renderable::classRecord.pBaseClass, &KivBase::classRecord);
    std::unique_ptr<RuntimeObject> made(Renderable::classRecord.createObject());
    ASSERT_EQ(made->getRuntimeClass(), &Renderable::classRecord);
    const auto& object = static_cast<const Renderable&>(*made);
    EXPECT_EQ(object.xform, Matrix());
    EXPECT_EQ(object.boundsRadius, 0.0f);
    EXPECT_EQ(object.color, 0xFFFFFFFFu);
    EXPECT_EQ(object.collisionSensitivity, 1.0f);
    EXPECT_EQ(object.lastXformFrame, -1);
}

TEST_F(RenderableTest, TransformComposesItsPartsInOrder)
{
    struct Case {
        const char* name;
        Matrix preXform;
        Vec3 scale, rotation, postScale, position;
        Matrix postXform;
        Vec3 local, world;
    };
    const Vec3 one{1, 1, 1};
    const Vec3 none{0, 0, 0};
    // Each case maps a local point to the world point it should reach. "scale before position":
    // (1,1,0) scaled by (2,3,1) is (2,3,0), then moved by 10 in x to (12,3,0). "scale, rotation,
    // post-scale": (1,0,0) becomes (2,0,0), rolls to (0,2,0), then y × 3 gives (0,6,0). "pre
    // first, post last": (0,0,1) becomes (1,0,1), is doubled to (2,0,2), and z × 10 gives
    // (2,0,20).
    const Case cases[] = {
        {"position", {}, one, none, one, {10, 20, 30}, {}, {1, 2, 3}, {11, 22, 33}},
        {"scale before position", {}, {2, 3, 1}, none, one, {10, 0, 0}, {}, {1, 1, 0}, {12, 3, 0}},
        {"roll turns x to y", {}, one, {0, 0, kQuarterTurn}, one, {5, 0, 0}, {}, {1, 0, 0}, {5, 1, 0}},
        {"yaw turns x to -z", {}, one, {0, kQuarterTurn, 0}, one, none, {}, {1, 0, 0}, {0, 0, -1}},
        {"pitch turns y to z", {}, one, {kQuarterTurn, 0, 0}, one, none, {}, {0, 1, 0}, {0, 0, 1}},
        {"roll before pitch", {}, one, {kQuarterTurn, 0, kQuarterTurn}, one, none, {}, {1, 0, 0}, {0, 0, 1}},
        {"scale, rotation, post-scale", {}, {2, 1, 1}, {0, 0, kQuarterTurn}, {1, 3, 1}, none, {},
         {1, 0, 0}, {0, 6, 0}},
        {"pre first, post last", Matrix::translation(1, 0, 0), {2, 2, 2}, none, one, {0, 0, 0},
         Matrix::scaling(1, 1, 10), {0, 0, 1}, {2, 0, 20}},
    };
    for (const Case& c : cases) {
        Renderable object;
        object.rotation = c.rotation;
        object.postScale = c.postScale;
        object.preXform = c.preXform;
        object.postXform = c.postXform;
        object.scale = c.scale;
        // setPosition comes after every direct field write so that the transform it refreshes
        // includes them all.
        object.setPosition(c.position);
        SCOPED_TRACE(c.name);
        expectVec3Near(object.local2world(c.local), c.world, kPlacementTolerance);
    }
}

TEST_F(RenderableTest, ProportionalScaleFollowsThePictureShape)
{
    Renderable object;
    object.scaleMode = Renderable::SCALE_KEEPING_PROPORTIONS;
    object.setScale({2, 2, 1});
    // A picture of the design's shape takes the scale as it is.
    expectVec3Near(object.local2world({1, 1, 0}), {2, 2, 0}, kPlacementTolerance);

    graphics->pictureAspect = 0.75f;  // 800 x 600: y is stretched by 0.75 / 0.6
    // The transform has to be refreshed after the aspect changes. y then becomes 2 × 0.6 / 0.75 =
    // 1.6 while x stays 2.
    object.updateXform();
    expectVec3Near(object.local2world({1, 1, 0}), {2, 1.6f, 0}, kPlacementTolerance);
}

TEST_F(RenderableTest, SettersStoreAndRefresh)
{
    Renderable object;
    object.scale.z = 5;
    object.postScale.z = 7;
    engine.frameCounter = 3;
    // The XY setters keep z at 5 and 7 and stamp lastXformFrame with the engine's frame counter.
    // (1,1,0) then scales by 2 and post-scales by 3 to (6,6,0).
    object.setScaleXY(2);
    object.setPostScaleXY(3);
    expectVec3Near(object.scale, {2, 2, 5}, 0);
    expectVec3Near(object.getPostScale(), {3, 3, 7}, 0);
    EXPECT_EQ(object.lastXformFrame, 3);
    expectVec3Near(object.local2world({1, 1, 0}), {6, 6, 0}, kPlacementTolerance);

    engine.frameCounter = 4;
    object.setPostScale({1, 1, 1});
    EXPECT_EQ(object.lastXformFrame, 4);
    object.setPreXform(Matrix::translation(0, 0, 1));
    object.setPostXform(Matrix::translation(100, 0, 0));
    // (1,1,0) is moved to (1,1,1) by the pre-transform, scaled by (2,2,5) to (2,2,5), then moved
    // by 100 in x to (102,2,5).
    expectVec3Near(object.local2world({1, 1, 0}), {102, 2, 5}, kPlacementTolerance);
}

TEST_F(RenderableTest, SetSkinRefreshesOnlyForAnotherSkin)
{
    Skin first, second;
    Renderable object;
    engine.frameCounter = 7;
    object.setSkin(&first);
    EXPECT_EQ(object.lastXformFrame, 7);
    engine.frameCounter = 8;
    // Setting the same skin again leaves the stamp at 7, even though the frame counter has moved
    // on to 8.
    object.setSkin(&first);
    EXPECT_EQ(object.lastXformFrame, 7);
    object.setSkin(&second);
    EXPECT_EQ(object.lastXformFrame, 8);
    EXPECT_EQ(object.pSkin, &second);
}

TEST_F(RenderableTest, SetPlacementKeepsWhatItIsNotGiven)
{
    Skin skin;
    Renderable object;
    object.setPlacement(&skin, nullptr, nullptr, nullptr, nullptr);
    const Vec3 position{10, 0, 0};
    const Vec3 scale{2, 2, 2};
    object.setPlacement(nullptr, &position, nullptr, &scale, nullptr);
    EXPECT_EQ(object.pSkin, &skin) << "a null skin keeps the skin";
    const Vec3 rotation{0, 0, kQuarterTurn};
    const Matrix post = Matrix::translation(0, 0, 4);
    object.setPlacement(nullptr, nullptr, &rotation, nullptr, &post);
    expectVec3Near(object.position, position, 0);
    // (1,0,0) scales to (2,0,0), rolls to (0,2,0), moves to (10,2,0), then the post-transform adds
    // 4 in z.
    expectVec3Near(object.local2world({1, 0, 0}), {10, 2, 4}, kPlacementTolerance);
}

TEST_F(RenderableTest, InverseTransformMapsWorldPointsBack)
{
    Renderable object;
    // world2local needs bHasInvXform; FatalMisuse shows that the process exits without it.
    object.bHasInvXform = true;
    object.rotation = {0.3f, -0.2f, 1.1f};
    object.setScale({2, 0.5f, 3});
    object.setPosition({-40, 25, 7});
    // Each point must come back to itself, to within 1e-3, through the transform and its inverse.
    for (const Vec3& local : {Vec3{0, 0, 0}, Vec3{1, 2, 3}, Vec3{-8, 0.5f, 100}})
        expectVec3Near(object.world2local(object.local2world(local)), local, 1e-3f);
}

// A menu item scaled to nothing while it animates in must not end the game:
// it keeps the last inverse and says so once in the log.
// A menu item scaled to nothing while it animates in must not end the game:
// it keeps its last inverse, and the log says so once.
TEST_F(RenderableTest, ASingularTransformKeepsTheLastInverse)
{
    TemporaryFolder folder;
    ManualClock clock;
    // The log goes to a temporary file under a manual clock, and its lines are counted at the end.
    Logger logger{folder.wideFile("game.log"), clock};
    Renderable object;
    object.bHasInvXform = true;
    object.setScale({2, 2, 1});
    const Matrix lastInverse = object.invXform;
    EXPECT_FALSE(object.bSingularXform);
    // A y scale of 0 makes the transform singular, and the inverse keeps the value from the
    // (2,2,1) scale.
    object.setScale({1, 0, 1});
    EXPECT_TRUE(object.bSingularXform);
    EXPECT_EQ(object.invXform, lastInverse);
    object.setScale({0, 0, 1});
    EXPECT_EQ(object.invXform, lastInverse);
    object.setScale({1, 1, 1});
    EXPECT_FALSE(object.bSingularXform);
    // A regular scale refreshes the inverse again, so (5,6,0) maps back to x 5.
    EXPECT_EQ(object.world2local({5, 6, 0}).x, 5);
    // Three singular transforms over two separate spells must still leave exactly one log line.
    object.setScale({0, 1, 1});
    int lines = 0;
    for (const std::string& text : logTexts(folder.file("game.log")))
        lines += text == "Renderable::calcXform(): Renderable has a transform without an inverse; it ignores the "
                         "pointer meanwhile.";
    EXPECT_EQ(lines, 1) << "logged once, however often it happens";
}

TEST_F(RenderableTest, FatalMisuse)
{
    // Each misuse ends the process with code 255 and a message naming the failed condition.
    // collide checks the skip flag on both objects.
    EXPECT_EXIT(Renderable().world2local({}), testing::ExitedWithCode(255), "bHasInvXform");
    EXPECT_EXIT(
        {
            Renderable object;
            object.bSkipVisibility = true;
            object.isPointInsideBounds({}, 1);
        },
        testing::ExitedWithCode(255), "!bSkipVisibility");
    EXPECT_EXIT(
        {
            Renderable object;
            object.bSkipVisibility = true;
            object.isPointInsideCollisionBounds({});
        },
        testing::ExitedWithCode(255), "!bSkipVisibility");
    EXPECT_EXIT(
        {
            Renderable object;
            Renderable other;
            other.bSkipVisibility = true;
            object.collide(&other);
        },
        testing::ExitedWithCode(255), "!bSkipVisibility && !other->bSkipVisibility");
}

TEST_F(RenderableTest, WithoutSkinTheCircleFollowsTheOriginAndKeepsItsRadius)
{
    // Without a skin, boundsCenter follows the position and boundsRadius is kept. isPointInside is
    // false even at the centre.
    Renderable object;
    object.boundsRadius = 12;
    object.setPosition({30, -20, 5});
    expectVec3Near(object.boundsCenter, {30, -20, 5}, 0);
    EXPECT_EQ(object.boundsRadius, 12.0f);
    EXPECT_FALSE(object.isPointInside({30, -20, 5}));

    Renderable skipping;
    skipping.bSkipVisibility = true;
    skipping.setPosition({30, -20, 5});
    // No bounds are kept.
    expectVec3Near(skipping.boundsCenter, {0, 0, 0}, 0);
}

TEST_F(RenderableTest, CircleTestsAreStrict)
{
    Renderable object;
    object.boundsRadius = 10;
    object.collisionSensitivity = 0.5f;
    object.setPosition({100, 0, 0});
    struct Case {
        Vec3 point;
        float factor;
        bool insideBounds;
        bool insideCollision;
    };
    // The bounding radius is 10 × factor and the collision radius is 10 × 0.5 = 5. A point exactly
    // on either circle is outside it. (100,0,9.9) is within 10 but not within 5, so depth counts
    // too. A factor of 2 widens the bounds to 20.
    const Case cases[] = {
        {{100, 0, 0}, 1, true, true},
        {{110, 0, 0}, 1, false, false},  // on the bounding circle
        {{109.9f, 0, 0}, 1, true, false},
        {{105, 0, 0}, 1, true, false},    // on the collision circle
        {{104.9f, 0, 0}, 1, true, true},
        {{100, 0, 9.9f}, 1, true, false},  // depth counts too
        {{100, 19.9f, 0}, 2, true, false},
        {{100, 20, 0}, 2, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(object.isPointInsideBounds(c.point, c.factor), c.insideBounds) << c.point.x << "," << c.point.y;
        EXPECT_EQ(object.isPointInsideCollisionBounds(c.point), c.insideCollision) << c.point.x << "," << c.point.y;
    }
}

TEST_F(RenderableTest, CollisionNeedsOverlapNotTouch)
{
    struct Case {
        float distance;
        float otherSensitivity;
        bool collides;
    };
    // The radii add, each times its own sensitivity: 10 + 10 = 20 and 10 + 10 × 0.5 = 15. A
    // distance equal to the sum only touches. Checking both directions shows the result does not
    // depend on which object asks.
    const Case cases[] = {
        {20, 1, false},      // 10 + 10: touching
        {19.9f, 1, true},
        {15, 0.5f, false},   // 10 + 5
        {14.9f, 0.5f, true},
    };
    for (const Case& c : cases) {
        Renderable object, other;
        object.boundsRadius = other.boundsRadius = 10;
        other.collisionSensitivity = c.otherSensitivity;
        object.setPosition({0, 0, 0});
        other.setPosition({0, c.distance, 0});
        EXPECT_EQ(object.collide(&other), c.collides) << c.distance;
        EXPECT_EQ(other.collide(&object), c.collides) << c.distance;
    }
}

TEST_F(RenderableTest, CullsAgainstTheViewingCamera)
{
    Camera& view = viewThroughDefaultCamera();
    struct Case {
        Vec3 target;  // of the camera
        Vec3 centre;
        bool visible;
    };
    // Radius 10; the default view at depth 0 is x in [-400, 400], y in [-240, 240].
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}, true},
        {{0, 0, 0}, {410, 0, 0}, true},  // touching the edge
        {{0, 0, 0}, {411, 0, 0}, false},
        {{0, 0, 0}, {-411, 0, 0}, false},
        {{0, 0, 0}, {-410, 0, 0}, true},
        {{0, 0, 0}, {0, 250, 0}, true},
        {{0, 0, 0}, {0, 251, 0}, false},
        {{0, 0, 0}, {0, -251, 0}, false},
        {{0, 0, 0}, {811, 0, 400}, false},  // twice as deep, twice as wide
        {{0, 0, 0}, {810, 490, 400}, true},
        {{100, -50, 0}, {510, -300, 0}, true},
        {{100, -50, 0}, {511, 0, 0}, false},
    };
    // Touching counts as visible: a centre at 410 with radius 10 reaches x 400 exactly, while 411
    // is out. At depth 400 the half-width is 800, so 811 is out and (810,490) touches both edges.
    // With the target at (100,-50), the centre (510,-300) is 410 and -250 from it, which just
    // touches.
    for (const Case& c : cases) {
        view.target = c.target;
        Renderable object;
        object.boundsRadius = 10;
        object.setPosition(c.centre);
        object.updateVisibility();
        EXPECT_EQ(object.bVisible, c.visible) << c.centre.x << "," << c.centre.y << "," << c.centre.z;
    }
}

TEST_F(RenderableTest, CullsAgainstTheCurrentScreensCameraWithoutDrawing)
{
    Renderable object;
    object.boundsRadius = 10;
    object.setPosition({5000, 0, 0});
    // With no current context, nothing is culled.
    object.updateVisibility();
    EXPECT_TRUE(object.bVisible) << "outside every screen there is nothing to cull against";

    Camera& camera = enterScreen();
    // Entering a screen without applying its camera makes the far object invisible.
    object.updateVisibility();
    EXPECT_FALSE(object.bVisible) << "ticked in a screen that has drawn nothing yet";

    // Another screen's camera on the device does not decide for this one.
    Camera elsewhere;
    elsewhere.target = {5000, 0, 0};
    // Applying another camera to the device changes nothing, because only the current screen's
    // camera is used. Moving that camera's target to 4600 puts the centre 400 away, so it becomes
    // visible.
    elsewhere.apply();
    object.updateVisibility();
    EXPECT_FALSE(object.bVisible);
    camera.target = {4600, 0, 0};
    object.updateVisibility();
    EXPECT_TRUE(object.bVisible);

    object.setPosition({0, 0, 0});
    object.updateVisibility();
    EXPECT_FALSE(object.bVisible);
    // Skipping visibility makes the object visible even while it is out of view.
    object.bSkipVisibility = true;
    object.updateVisibility();
    EXPECT_TRUE(object.bVisible);
}

// A pick-up checks during its tick whether it has left the screen.
TEST_F(RenderableTest, AnObjectTickedInAScreenSeesThatScreensView)
{
    // updateVisibility runs during the tick, while play is the current context. gone, at y -260,
    // reaches only to -250, past the half-height of 240. After the tick, no context is current any
    // more.
    class SelfCulling : public Renderable {
    public:
        void tick(double, double) override { updateVisibility(); }
    };
    Context play;
    auto* gone = new SelfCulling;
    auto* shown = new SelfCulling;
    play.addChild(gone);
    play.addChild(shown);
    gone->boundsRadius = shown->boundsRadius = 10;
    gone->setPosition({0, -260, 0});
    shown->setPosition({0, -240, 0});
    play.tick(0, 0);
    EXPECT_FALSE(gone->bVisible);
    EXPECT_TRUE(shown->bVisible);
    EXPECT_EQ(engine.pCurrentContext, nullptr);
}

TEST_F(RenderableTest, RenderSetsTheWorldTransformOnlyWhenShown)
{
    viewThroughDefaultCamera();
    Renderable object;
    object.setPosition({20, 30, 0});
    // Without a skin, render only sets the world transform.
    object.render();
    EXPECT_EQ(device.calls, std::vector<std::string>{"setTransforms"});
    EXPECT_EQ(device.lastWorld, object.xform);
    EXPECT_TRUE(device.draws.empty()) << "without a skin there is nothing to draw";

    device.calls.clear();
    object.setPosition({2000, 0, 0});
    // Off screen, render makes no device calls at all.
    object.render();
    EXPECT_FALSE(object.bVisible);
    EXPECT_TRUE(device.calls.empty());

    object.setPosition({0, 0, 0});
    object.bHidden = true;
    object.render();
    EXPECT_FALSE(object.bVisible) << "a hidden object is not even tested";
    EXPECT_TRUE(device.calls.empty());
}

TEST_F(RenderableTest, RenderDoesNotDrawChildren)
{
    viewThroughDefaultCamera();
    engine.debugLevel = Renderable::kDebugShowBounds;
    Renderable parent;
    parent.bSkipVisibility = true;  // draws no debug shapes of its own
    auto* child = new Renderable;
    parent.addChild(child);
    child->boundsRadius = 5;
    child->setPosition({});
    // The child has a radius, and debug bounds are on, so any draw here would have come from the
    // child.
    parent.render();
    EXPECT_TRUE(device.draws.empty());
}

TEST_F(RenderableTest, DebugCirclesAndCross)
{
    viewThroughDefaultCamera();
    engine.debugLevel = Renderable::kDebugShowCollisionCircle | Renderable::kDebugShowBounds;
    Renderable object;
    object.color = 0x80123456;
    object.boundsRadius = 20;
    object.collisionSensitivity = 0.5f;
    object.setPosition({100, 50, 0});
    object.render();
    EXPECT_EQ(engine.debugLevel, Renderable::kDebugShowCollisionCircle | Renderable::kDebugShowBounds);
    // The collision circle comes first, then the bounds circle, then the cross, all drawn with an
    // identity world matrix at world positions.
    ASSERT_EQ(device.draws.size(), 3u);

    const DrawKeepingBackend::Draw& collision = device.draws[0];
    EXPECT_EQ(collision.kind, PrimitiveKind::Lines);
    EXPECT_EQ(collision.world, Matrix());
    ASSERT_EQ(collision.vertices.size(), 64u);
    // The collision circle has radius 20 × 0.5 = 10. It starts one step of 6.28 / 64 past angle 0
    // and ends at 6.28.
    EXPECT_EQ(collision.vertices[0].colour, 0x40FF0000u) << "red at half the object's alpha";
    const float firstAngle = 6.28f / 64.0f;
    EXPECT_NEAR(collision.vertices[0].x, 100 + 10 * std::cos(firstAngle), 1e-4f);
    EXPECT_NEAR(collision.vertices[0].y, 50 + 10 * std::sin(firstAngle), 1e-4f);
    EXPECT_NEAR(collision.vertices[63].x, 100 + 10 * std::cos(6.28f), 1e-4f);

    const DrawKeepingBackend::Draw& bounds = device.draws[1];
    ASSERT_EQ(bounds.vertices.size(), 64u);
    // The bounds circle keeps the object's colour but halves its alpha from 0x80 to 0x40. Its
    // first vertex is at angle 0, which is (120,50).
    EXPECT_EQ(bounds.vertices[0].colour, 0x40123456u);
    EXPECT_NEAR(bounds.vertices[0].x, 120, 1e-4f);
    EXPECT_NEAR(bounds.vertices[0].y, 50, 1e-4f);
    EXPECT_NEAR(bounds.vertices[16].y, 50 + 20 * std::sin(16 * firstAngle), 1e-4f);

    const DrawKeepingBackend::Draw& cross = device.draws[2];
    EXPECT_EQ(cross.kind, PrimitiveKind::Lines);
    ASSERT_EQ(cross.vertices.size(), 4u);
    // The cross is white at the object's own alpha, with arms 3 units from the centre (100,50) on
    // each side.
    EXPECT_EQ(cross.vertices[0].colour, 0x80FFFFFFu);
    const float expected[4][2] = {{97, 47}, {103, 53}, {97, 53}, {103, 47}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(cross.vertices[i].x, expected[i][0]);
        EXPECT_EQ(cross.vertices[i].y, expected[i][1]);
    }
}

TEST_F(RenderableTest, SkippingObjectsDrawNoDebugShapes)
{
    viewThroughDefaultCamera();
    engine.debugLevel = Renderable::kDebugShowCollisionCircle | Renderable::kDebugShowBounds;
    Renderable object;
    object.bSkipVisibility = true;
    object.render();
    EXPECT_TRUE(device.draws.empty());
    // An object that skips visibility still sets its transform but draws no debug shapes.
    EXPECT_EQ(device.calls, std::vector<std::string>{"setTransforms"});
}

TEST_F(RenderableTest, DescribesPlacementAndColour)
{
    Renderable object;
    std::unique_ptr<PropertyContainer> d(object.describe());
    std::vector<std::u16string> names;
    for (BasicLink* child = d->pFirstChild; child; child = child->pNext) {
        const auto* property = static_cast<const Property*>(child);
        names.push_back(property->name);
        EXPECT_EQ(property->flags, property->name == u"objectUID" ? 3 : property->name == u"pSkin" ? 0x20 : 0) << std::string(names.back().begin(), names.back().end());
        // Each member of a compound property is listed as "parent.member", except the members of
        // StateBase, which are skipped.
        for (BasicLink* member = child->pFirstChild; member && property->name != u"StateBase"; member = member->pNext)
            names.push_back(property->name + u"." + static_cast<const Property*>(member)->name);
    }
    EXPECT_EQ(names, (std::vector<std::u16string>{u"objectUID", u"StateBase", u"collisionSensitivity", u"position",
                                                  u"position.x", u"position.y", u"position.z", u"rotation",
                                                  u"rotation.x", u"rotation.y", u"rotation.z", u"scale", u"scale.x",
                                                  u"scale.y", u"scale.z", u"color", u"pSkin"}));
    object.bOwnsSkin = true;
    std::unique_ptr<PropertyContainer> owning(object.describe());
    // With bOwnsSkin set, pSkin is left out, so color is the last property.
    EXPECT_EQ(static_cast<const Property*>(owning->pLastChild)->name, u"color") << "an own skin is not described";
}

TEST_F(RenderableTest, ReadingPlacementTakesEffectAtOnce)
{
    Renderable source;
    source.color = 0x80402010;
    source.rotation = {0, 0, kQuarterTurn};
    source.setPosition({12, -7, 3});
    engine.frameCounter = 40;
    Packet packet;
    // Writing into a fresh packet leaves lastXformFrame alone. Reading after rewindToRead
    // refreshes the transform at frame 40: (1,0,0) rolls to (0,1,0), then moves to (12,-6,3).
    source.netSerialize(packet);
    EXPECT_NE(source.lastXformFrame, 40) << "writing refreshes nothing";
    ASSERT_FALSE(packet.hasError());

    packet.rewindToRead();
    Renderable copy;
    copy.netSerialize(packet);
    ASSERT_FALSE(packet.hasError());
    EXPECT_EQ(copy.lastXformFrame, 40);
    EXPECT_EQ(copy.color, 0x80402010u);
    expectVec3Near(copy.local2world({1, 0, 0}), {12, -6, 3}, kPlacementTolerance);
}

TEST_F(RenderableTest, PointerOverUsesTheScreensPointerAndTheSkin)
{
    Context screen;
    Skin skin;
    skin.width = 20;
    skin.height = 10;
    auto* object = new Renderable;
    screen.addChild(object);
    object->setSkin(&skin);
    object->setPosition({100, 50, 0});
    screen.pointerPosition = {105, 52, 0};
    // Without the inverse transform, the object never reports the pointer over it.
    EXPECT_FALSE(object->isPointerOver()) << "needs the inverse transform";
    object->bHasInvXform = true;
    object->updateXform();
    EXPECT_TRUE(object->isPointerOver());
    screen.pointerPosition = {111, 52, 0};
    // (111,52) is 11 from the centre in x, past half the skin's width of 20, so the pointer is
    // outside.
    EXPECT_FALSE(object->isPointerOver());
    screen.pointerPosition = {105, 52, 0};
    object->setScale({0, 1, 1});
    // A zero scale has no inverse, so the object ignores the pointer.
    EXPECT_FALSE(object->isPointerOver()) << "scaled to nothing: not under the pointer";
    object->bSkipVisibility = true;
    object->setScale({1, 1, 1});
    // An object that skips visibility never reports the pointer over it, even with a regular
    // scale.
    EXPECT_FALSE(object->isPointerOver());
}
