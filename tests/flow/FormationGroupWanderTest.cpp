// The wandering group: on the server, one Bezier curve at a time to a point
// drawn inside its box with the global generator (y first, then x), leaving
// along the group's heading and arriving along the way from start to target;
// clients get the curves as calls. Its construct call's bytes, and a peer's
// second construct refused.

#include "WaveWorld.h"

#include "support/PacketBytes.h"

#include "core/GlobalRandom.h"
#include "enemies/Zorbel.h"
#include "flow/FormationGroupWander.h"
#include "flow/FormationGroupWanderConstructCall.h"
#include "world/AttachNode.h"
#include "world/BezierMotion.h"
#include "world/BezierSegment.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct WanderBox {
    float minX, maxX, minY, maxY;
};

class FormationGroupWanderTest : public WaveWorld {
protected:
    // A wandering group at the given speed in pixels a second, handle 200,
    // starting at (0, 150) high above the ships with one bird sitting at its
    // centre, built on every machine as a
    // wave's content; the server's group.
    FormationGroupWander* wander(WanderBox box, float speed = 100.0f)
    {
        build(1, [=](WaveBuilder& builder) -> Enemy* {
            auto* group = builder.build<FormationGroupWander>([&](FormationGroupWander& made) {
                made.construct(speed, false, 200.0f, box.minX, box.maxX, box.minY, box.maxY);
            });
            group->attachNode()->setPlacement({0.0f, 150.0f, 0.0f}, 0.0f, 1.0f);
            Zorbel* bird = builder.build<Zorbel>();
            bird->attachNode()->setPlacement({0.0f, 0.0f, 0.0f}, 0.0f, 1.0f);
            group->rpcAddMember(bird);
            return group;
        });
        return built<FormationGroupWander>().at(0);
    }

    // The curve running on the group's node, and its one segment.
    static BezierMotion* curve(FormationGroupWander* group)
    {
        return dynamic_cast<BezierMotion*>(group->attachNode()->getFirstChild());
    }
    static BezierSegment* segment(BezierMotion* motion)
    {
        return static_cast<BezierSegment*>(motion->path.segments.getFirstChild());
    }
};

void expectNearPoint(const Vec3& got, float x, float y, float tolerance, const char* what)
{
    EXPECT_NEAR(got.x, x, tolerance) << what;
    EXPECT_NEAR(got.y, y, tolerance) << what;
    EXPECT_EQ(got.z, 0.0f) << what;
}

}  // namespace

// A box of one point: the first curve leaves the start along the group's
// heading (0: to the right) and arrives along the way from the centre; the
// next starts there along the heading it arrived with and, already at the
// target, arrives with the zero handle. One curve at a time, at the set speed.
TEST_F(FormationGroupWanderTest, CurvesLeaveAlongTheHeadingAndArriveTowardsTheTarget)
{
    startWaiting();
    FormationGroupWander* group = wander({60.0f, 60.0f, 230.0f, 230.0f});
    ASSERT_TRUE(world->runUntil([&] { return curve(group) != nullptr; }, 1.0));
    BezierMotion* first = curve(group);
    ASSERT_EQ(first->path.segmentCount(), 1);
    EXPECT_EQ(group->attachNode()->countChildren(), 1);
    BezierSegment* leg = segment(first);
    expectNearPoint(leg->startPoint, 0.0f, 150.0f, 1e-4f, "from the start");
    expectNearPoint(leg->startHandle, 200.0f, 0.0f, 1e-3f, "along heading 0");
    expectNearPoint(leg->endPoint, 60.0f, 230.0f, 1e-4f, "the box's one point");
    // (60, 80) away, 100 pixels: the unit vector (0.6, 0.8) times 200.
    expectNearPoint(leg->endHandle, 120.0f, 160.0f, 1e-3f, "towards the target");
    EXPECT_FALSE(first->bSpeedIsRate);
    EXPECT_EQ(first->speed, 100.0f);
    const int32_t firstUID = first->objectUID;
    ASSERT_TRUE(world->runUntil([&] { return curve(group) && curve(group)->objectUID != firstUID; }, 10.0));
    BezierSegment* again = segment(curve(group));
    const float heading = group->attachNode()->angle;
    expectNearPoint(again->startPoint, 60.0f, 230.0f, 0.5f, "from where the first ended");
    expectNearPoint(again->startHandle, 200.0f * std::cos(heading), 200.0f * std::sin(heading), 1e-3f,
               "along the heading it arrived with");
    EXPECT_NEAR(heading, std::atan2(0.8f, 0.6f), 0.05f);
    expectNearPoint(again->endHandle, 0.0f, 0.0f, 0.0f, "the zero handle: already at the target");
    world->frames(300);
    EXPECT_EQ(world->settle(), "");
    for (NetRole* role : world->roles()) {
        auto* copy = on<FormationGroupWander>(*role, group);
        ASSERT_NE(curve(copy), nullptr);
        EXPECT_EQ(curve(copy)->objectUID, curve(group)->objectUID);
        expectNearPoint(segment(curve(copy))->endPoint, 60.0f, 230.0f, 0.1f, "every machine flies the same curve");
    }
}

// The target: y drawn first, then x, each the generator's draw over 65536
// across the box. From seed 4242 the draws are 13891 and 54939.
TEST_F(FormationGroupWanderTest, TheTargetDrawsYThenXFromTheGlobalGenerator)
{
    startWaiting();
    const WanderBox box{-320.0f, 320.0f, -24.0f, 180.0f};
    FormationGroupWander* group = wander(box);
    ASSERT_TRUE(world->runUntil([&] { return curve(group) != nullptr; }, 1.0));
    world->asServer([&] {
        group->attachNode()->clearMotions();
        ASSERT_EQ(group->attachNode()->getFirstChild(), nullptr);
        randomSeed = 4242;
        group->tick(0.0, 0.0);
    });
    ASSERT_NE(curve(group), nullptr);
    const float y = -24.0f + float(13891) / 65536.0f * 204.0f;
    const float x = -320.0f + float(54939) / 65536.0f * 640.0f;
    EXPECT_NEAR(x, 216.5f, 0.1f);
    EXPECT_NEAR(y, 19.24f, 0.01f);
    expectNearPoint(segment(curve(group))->endPoint, x, y, 1e-4f, "y first, then x");
    EXPECT_EQ(world->settle(), "");
}

// Over a bad line, with a machine that joins while the group wanders: each
// curve reaches every machine, and the world is the same everywhere once
// the bird is shot.
TEST_F(FormationGroupWanderTest, ALossyLineAndALateJoinerFlyTheSameCurves)
{
    startWaiting(1, kLossyLine);
    world->extraClientDraws = 3;
    FormationGroupWander* group = wander({-300.0f, 300.0f, 150.0f, 220.0f}, 300.0f);
    world->frames(300);
    world->addClient();
    ASSERT_TRUE(world->runUntil([&] { return world->allJoined(); }, 60.0));
    NetRole& late = *world->clients.back();
    EXPECT_TRUE(world->runUntil([&] {
        auto* copy = on<FormationGroupWander>(late, group);
        BezierMotion* running = curve(group);
        return copy && running && curve(copy) && curve(copy)->objectUID == running->objectUID;
    }, 30.0));
    const int32_t uid = group->objectUID;
    EXPECT_TRUE(world->runUntil([&] {
        world->killReleasedEnemies();
        return world->server->findObject(uint32_t(uid)) == nullptr;
    }, 10.0));
    EXPECT_EQ(world->settle(60.0), "");
    EXPECT_TRUE(goneEverywhere(uid, 10.0));
}

// The construct call: the target's UID, the speed as a 16-bit float, the
// rate flag as a packed bit, then the handle length and the box's left,
// right, bottom and top as 16-bit floats. A second construct is refused.
TEST_F(FormationGroupWanderTest, TheConstructCallTravelsAsTheseBytes)
{
    FormationGroupWander group;
    group.objectUID = 300;
    FormationGroupWanderConstructCall call;
    call.target = &group;
    call.speed = 100.0f;
    call.bSpeedIsRate = true;
    call.handleLength = 200.0f;
    call.minX = -320.0f;
    call.maxX = 320.0f;
    call.minY = -24.0f;
    call.maxY = 180.0f;
    Packet sent;
    call.serializeArgs(sent);
    const Bytes golden{0xAC, 0x02, 0x40, 0x56, 0x01, 0x40, 0x5A, 0x00, 0xDD, 0x00, 0x5D, 0x00, 0xCE, 0xA0, 0x59};
    EXPECT_EQ(usedBytes(sent), golden);

    MapResolver resolver;
    resolver.objects = {{300, &group}};
    std::unique_ptr<Packet> reading = packetOf(golden);
    reading->setObjectResolver(&resolver);
    FormationGroupWanderConstructCall received;
    received.serializeArgs(*reading);
    ASSERT_FALSE(reading->hasError());
    EXPECT_EQ(received.target, &group);
    EXPECT_EQ(received.speed, 100.0f);
    EXPECT_TRUE(received.bSpeedIsRate);
    EXPECT_EQ(received.handleLength, 200.0f);
    EXPECT_EQ(received.minX, -320.0f);
    EXPECT_EQ(received.maxX, 320.0f);
    EXPECT_EQ(received.minY, -24.0f);
    EXPECT_EQ(received.maxY, 180.0f);
    // Cut short: refused as it is read.
    std::unique_ptr<Packet> shortened = packetOf(Bytes(golden.begin(), golden.end() - 1));
    shortened->setObjectResolver(&resolver);
    FormationGroupWanderConstructCall cut;
    cut.serializeArgs(*shortened);
    EXPECT_TRUE(shortened->hasError());
}

TEST_F(FormationGroupWanderTest, APeerCannotBuildAGroupTwice)
{
    startWaiting();
    FormationGroupWander* group = wander({0.0f, 10.0f, 0.0f, 10.0f});
    world->asServer([&] {
        FormationGroupWanderConstructCall again;
        again.target = group;
        EXPECT_FALSE(again.acceptsReceived(*world->server));
        FormationGroupWander unbuilt;
        again.target = &unbuilt;
        EXPECT_TRUE(again.acceptsReceived(*world->server));
        again.target = nullptr;
        EXPECT_FALSE(again.acceptsReceived(*world->server));
    });
}
