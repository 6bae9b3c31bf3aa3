#include "world/AttachNode.h"

#include "ReplicationWorld.h"
#include "media/Renderable.h"
#include "net/SpawnableClasses.h"
#include "support/Angles.h"
#include "support/HostWorld.h"
#include "support/LockstepWorld.h"
#include "support/RoleScope.h"
#include "world/ArcMotion.h"
#include "world/AttachNodeOwner.h"
#include "world/BezierMotion.h"
#include "world/LinearMotion.h"
#include "world/SpinMotion.h"
#include "world/ValueTween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <vector>

namespace {

constexpr double kStep = 1.0 / 64;

// What enemies are to their nodes: something drawn, with a node of its own.
class NodeParent : public Renderable, public AttachNodeOwner {
public:
    KIV_DECLARE_CLASS()
    AttachNode* getAttachNode() override { return ownNode; }
    AttachNode* ownNode = nullptr;
};

}  // namespace

KIV_REGISTER_GAME_CLASS(NodeParent, Renderable, 0x7e57a0de)
KIV_SPAWNABLE(NodeParent)

namespace {

// A server role alone: the server's decisions and calls run here.
class AttachNodeTest : public testing::Test {
protected:
    AttachNodeTest() : running(server)
    {
        server.registerObject(new ReplicaRoot, 1);
    }

    AttachNode* makeNode()
    {
        auto* node = new AttachNode;
        server.registerObject(node);
        node->construct();
        server.root->rpcAddChild(node);
        return node;
    }

    template <class Motion>
    Motion* queue(AttachNode* node, Motion* motion)
    {
        server.registerObject(motion);
        node->rpcAddChild(motion);
        return motion;
    }

    void run(AttachNode* node, double seconds)
    {
        for (double t = 0.0; t < seconds - 1e-9; t += kStep) {
            now += kStep;
            node->tick(now, kStep);
        }
    }

    HostWorld world;
    ReplicaServer server;
    RoleScope running;
    double now = 0.0;
};

}  // namespace

TEST_F(AttachNodeTest, QueuedMotionsRunInOrderAndReachTheirTargetsOnTime)
{
    AttachNode* node = makeNode();
    node->setPlacement({0, 0, 0}, 0.0f, 0.0f);
    auto* line = queue(node, new LinearMotion);
    line->moveTo(100.0f, false, {100, 0, 0});  // 100 px at 100 px/s: one second
    auto* arc = queue(node, new ArcMotion);
    arc->arcAround(2.0f, true, {0, 0, 0}, kPi / 2, false);  // half a second

    run(node, 0.5);
    EXPECT_NEAR(node->position.x, 50.0f, 1e-3f);
    run(node, 0.5);
    EXPECT_NEAR(node->position.x, 100.0f, 1e-3f);
    EXPECT_EQ(line->progress, 1.0f);
    EXPECT_EQ(node->runningMotion(), line) << "finished on the next tick";
    run(node, kStep);
    EXPECT_EQ(node->runningMotion(), arc);
    EXPECT_EQ(line->getParent(), node->finishedList());
    run(node, 0.5 - kStep);
    EXPECT_EQ(arc->progress, 1.0f);
    EXPECT_NEAR(node->position.x, 0.0f, 1e-3f);
    EXPECT_NEAR(node->position.y, 100.0f, 1e-3f);
    EXPECT_NEAR(node->angle, kPi, 1e-4f) << "counter-clockwise: facing a + pi/2";
    run(node, kStep);
    EXPECT_EQ(node->runningMotion(), nullptr);
    EXPECT_EQ(node->finishedList()->countChildren(), 0) << "without the loop finished commands go";
    EXPECT_NEAR(node->localPosition.y, 100.0f, 0.1f) << "the last placement stays";
}

TEST_F(AttachNodeTest, ALoopRequeuesEveryCommandInOrder)
{
    AttachNode* node = makeNode();
    node->setLoop(true);
    std::vector<ValueTween*> tweens;
    for (int i = 0; i < 3; ++i) {
        tweens.push_back(queue(node, new ValueTween));
        // The plain tween runs at its rate as it is: a tenth of a second each.
        tweens.back()->rate = 10.0f;
    }
    std::vector<ValueTween*> seen;
    for (int tick = 0; tick < 80; ++tick) {
        run(node, kStep);
        auto* running = static_cast<ValueTween*>(node->runningMotion());
        if (seen.empty() || seen.back() != running)
            seen.push_back(running);
    }
    ASSERT_GE(seen.size(), 6u);
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(seen[i], tweens[i % 3]) << i;
}

TEST_F(AttachNodeTest, SpeedOverNoDistanceFinishesAtOnceAndNegativeTurnsTakeTheirSize)
{
    AttachNode* node = makeNode();
    node->setPlacement({30, 40, 0}, 0.0f, 0.0f);
    auto* still = queue(node, new LinearMotion);
    still->moveTo(100.0f, false, {30, 40, 0});
    node->tick(now, 0.0);  // a tick of no length
    EXPECT_EQ(still->progress, 1.0f);
    EXPECT_FALSE(std::isnan(node->position.x));
    EXPECT_FLOAT_EQ(node->position.x, 30.0f);

    auto* arc = queue(node, new ArcMotion);
    arc->arcAround(50.0f, false, {0, 0, 0}, -kPi, true);  // radius 50, half a turn backwards
    node->tick(now, 0.0);  // moves the finished line away
    node->tick(now, 0.01);
    EXPECT_NEAR(arc->rate, 50.0f / (50.0f * kPi), 1e-5f);
    EXPECT_GT(arc->progress, 0.0f);
}

TEST_F(AttachNodeTest, AngleModesTurnTheNodeByItsHeading)
{
    struct Case {
        int32_t mode;
        float heading;
        float localAngle;
    };
    for (const Case& c : {Case{1, 0.0f, -0.5f}, Case{1, kPi, 0.5f}, Case{1, kPi / 2, 0.0f}, Case{2, 0.0f, -0.25f},
                          Case{3, 1.25f, 1.25f}, Case{0, 1.25f, 0.0f}}) {
        AttachNode* node = makeNode();
        node->setPlacement({0, 0, 0}, 0.7f, 0.0f);
        node->setAngleMode(c.mode);
        auto* spin = queue(node, new SpinMotion);
        spin->setSpin(c.heading, 0.0f);
        node->tick(now, kStep);
        EXPECT_NEAR(node->localAngle, c.localAngle, 1e-5f) << c.mode << " " << c.heading;
    }
}

TEST_F(AttachNodeTest, FactorsPlaceByTheParentBlendTheAngleAndFallBackWhenItGoes)
{
    auto* parent = new NodeParent;
    server.registerObject(parent);
    server.root->rpcAddChild(parent);
    AttachNode parentNode;
    parentNode.angle = 1.0f;
    parent->ownNode = &parentNode;
    parent->setPosition({50, 20, 0});

    AttachNode* node = makeNode();
    node->setParent(parent);
    node->setPlacement({10, 0, 0}, 0.5f, 1.0f);
    EXPECT_FLOAT_EQ(node->position.x, 60.0f);
    EXPECT_FLOAT_EQ(node->position.y, 20.0f);
    EXPECT_FLOAT_EQ(node->angle, 1.5f) << "the parent node's angle is added";

    node->setPlacement({10, 0, 0}, 0.5f, 0.5f);
    EXPECT_FLOAT_EQ(node->position.x, 35.0f);
    EXPECT_FLOAT_EQ(node->position.y, 10.0f);
    EXPECT_NEAR(node->angle, 1.0f, 1e-5f);

    // A command with a negative end factor keeps the node's factor throughout.
    auto* tween = queue(node, new ValueTween);
    tween->rate = 4.0f;
    run(node, 0.125);
    EXPECT_FLOAT_EQ(tween->progress, 0.5f);
    EXPECT_FLOAT_EQ(node->attachFactor, 0.5f);

    node->clearMotions();
    node->setPlacement({10, 0, 0}, 0.5f, 1.0f);
    EXPECT_FLOAT_EQ(node->position.x, 60.0f);
    parent->destroy();
    node->tick(now, kStep);
    EXPECT_EQ(node->parent.pTarget, nullptr);
    EXPECT_FLOAT_EQ(node->position.x, 10.0f) << "absolute once the parent is gone";
}

TEST_F(AttachNodeTest, ANodeHandedToAnotherParentFollowsTheNewOne)
{
    auto* first = new NodeParent;
    server.registerObject(first);
    server.root->rpcAddChild(first);
    AttachNode firstNode;
    firstNode.angle = 1.0f;
    first->ownNode = &firstNode;
    first->setPosition({50, 20, 0});
    auto* second = new NodeParent;
    server.registerObject(second);
    server.root->rpcAddChild(second);
    AttachNode secondNode;
    secondNode.angle = -0.25f;
    second->ownNode = &secondNode;
    second->setPosition({-30, 5, 0});
    auto* plain = new KivBase;
    server.registerObject(plain);
    server.root->rpcAddChild(plain);

    AttachNode* node = makeNode();
    node->setPlacement({10, 0, 0}, 0.5f, 1.0f);
    struct Case {
        const char* parent;
        KivBase* object;
        float x, y, angle;
    };
    const Case cases[] = {
        {"first", first, 60.0f, 20.0f, 1.5f},
        {"second", second, -20.0f, 5.0f, 0.25f},
        {"a parent that draws nothing", plain, 10.0f, 0.0f, 0.5f},
        {"first again", first, 60.0f, 20.0f, 1.5f},
    };
    for (const Case& c : cases) {
        node->setParent(c.object);
        node->tick(now, kStep);
        EXPECT_FLOAT_EQ(node->position.x, c.x) << c.parent;
        EXPECT_FLOAT_EQ(node->position.y, c.y) << c.parent;
        EXPECT_FLOAT_EQ(node->angle, c.angle) << c.parent;
    }
}

namespace {

// The server's nodes and motions on every machine, over a line that loses
// 30 % of its datagrams and delivers the rest 200 +- 100 ms late. The nodes
// live in the enemies' layer, whose tick ticks them on every machine, as
// enemies tick theirs.
class AttachNodeLockstepTest : public testing::Test {
protected:
    explicit AttachNodeLockstepTest(LineConditions line = kLossyLine) : world(2, NetRole::GAME_LOCAL, line) {}

    void SetUp() override { ASSERT_TRUE(world.runUntil([&] { return world.allJoined(); }, 60.0)); }

    KivBase* enemies() { return world.controller(*world.server)->layer(WorldController::LAYER_ENEMY); }

    AttachNode* makeNode(Vec3 at)
    {
        auto* node = new AttachNode;
        world.server->registerObject(node);
        node->construct();
        enemies()->rpcAddChild(node);
        node->setPlacement(at, 0.0f, 0.0f);
        return node;
    }

    template <class Motion>
    Motion* queue(AttachNode* node)
    {
        auto* motion = new Motion;
        world.server->registerObject(motion);
        node->rpcAddChild(motion);
        return motion;
    }

    // The machine's copy of the server's object.
    template <class T>
    T* on(NetRole& role, T* serverObject)
    {
        return dynamic_cast<T*>(role.findObject(uint32_t(serverObject->objectUID)));
    }

    bool queuesEmpty(AttachNode* node)
    {
        for (NetRole* role : world.roles()) {
            AttachNode* copy = on(*role, node);
            if (!copy || copy->runningMotion())
                return false;
        }
        return true;
    }

    void runQueuedMotions(double clientCut);

    LockstepWorld world;
};

bool near(Vec3 at, float x, float y)
{
    return std::fabs(at.x - x) < 0.5f && std::fabs(at.y - y) < 0.5f;
}

}  // namespace

// Runs a line, an arc and a path on one node and watches every machine.
void AttachNodeLockstepTest::runQueuedMotions(double clientCut)
{
    AttachNode* node = nullptr;
    // The server drops finished commands: their UIDs are kept.
    std::vector<uint32_t> commands;
    // Commands long against the line's delays, so that each reaches every
    // machine before the server has finished it.
    world.asServer([&] {
        node = makeNode({0, 0, 0});
        auto* line = queue<LinearMotion>(node);
        line->moveTo(25.0f, false, {100, 0, 0});  // 100 units at 25 a second: 4 s
        auto* arc = queue<ArcMotion>(node);
        arc->arcAround(0.5f, true, {0, 0, 0}, kPi / 2, false);  // a quarter turn to (0, 100) in 2 s
        auto* path = queue<BezierMotion>(node);
        path->addPoint({0, 100, 0}, {0, 40, 0});
        path->addPoint({100, 100, 0}, {0, -40, 0});
        path->setSpeed(0.5f, true);  // the whole path in 2 s
        commands = {uint32_t(line->objectUID), uint32_t(arc->objectUID), uint32_t(path->objectUID)};
    });
    const float targets[3][2] = {{100, 0}, {0, 100}, {100, 100}};
    const double durations[3] = {4.0, 2.0, 2.0};

    // For each machine: the commands in the order they ran, when each
    // started there and when it ended: at its target, or cut by the server's
    // finish arriving a little before the machine's own.
    struct Seen {
        std::vector<uint32_t> order;
        std::map<uint32_t, double> started;
        std::map<uint32_t, double> ended;
    };
    std::map<NetRole*, Seen> seen;
    double now = 0.0;
    auto watch = [&] {
        for (NetRole* role : world.roles()) {
            AttachNode* copy = on(*role, node);
            if (!copy)
                continue;
            Seen& mine = seen[role];
            MotionController* running = copy->runningMotion();
            const uint32_t uid = running ? uint32_t(running->objectUID) : 0u;
            if (!mine.order.empty() && mine.order.back() != uid && !mine.ended.count(mine.order.back()))
                mine.ended[mine.order.back()] = now;
            if (!running)
                continue;
            if (mine.order.empty() || mine.order.back() != uid) {
                mine.order.push_back(uid);
                mine.started[uid] = now;
            }
            for (size_t i = 0; i < 3; ++i)
                if (uid == commands[i] && !mine.ended.count(uid) && near(copy->position, targets[i][0], targets[i][1]))
                    mine.ended[uid] = now;
        }
        return queuesEmpty(node) && seen[world.clients[1].get()].order.size() == 3;
    };
    for (; !watch() && now < 60.0; now += LockstepWorld::kFrame)
        world.frame();
    ASSERT_TRUE(queuesEmpty(node));

    for (NetRole* role : world.roles()) {
        const Seen& mine = seen[role];
        EXPECT_EQ(mine.order, commands) << "in the order queued, on " << role->hostUID;
        // A machine never runs a command longer than its time; the server's
        // finish may cut a client's short by as much as the line's delays vary.
        const double cut = role == world.server.get() ? 0.0 : clientCut;
        for (size_t i = 0; i < 3 && mine.order == commands; ++i) {
            const double ran = mine.ended.at(commands[i]) - mine.started.at(commands[i]);
            EXPECT_LE(ran, durations[i] + 0.035) << i << " on " << role->hostUID;
            EXPECT_GE(ran, durations[i] - 0.035 - cut) << i << " on " << role->hostUID;
        }
        AttachNode* copy = on(*role, node);
        EXPECT_NEAR(copy->position.x, 100.0f, 0.1f);
        EXPECT_NEAR(copy->position.y, 100.0f, 0.1f);
        EXPECT_EQ(copy->finishedList()->getFirstChild(), nullptr) << "without the loop finished commands go";
    }
    EXPECT_EQ(world.settle(60.0), "");
}

TEST_F(AttachNodeLockstepTest, QueuedMotionsRunInOrderAndReachTheirTargetsOnTimeOnEveryMachine)
{
    // A resent datagram arrives up to a second after its neighbours.
    runQueuedMotions(1.0);
}

// On a line that only delays, every machine keeps the times.
class AttachNodeSteadyLineTest : public AttachNodeLockstepTest {
protected:
    AttachNodeSteadyLineTest() : AttachNodeLockstepTest({0.0, 0.2, 0.0}) {}
};

TEST_F(AttachNodeSteadyLineTest, QueuedMotionsTakeTheirTimesOnEveryMachine)
{
    runQueuedMotions(0.0);
}

TEST_F(AttachNodeLockstepTest, ANodeWhoseParentGoesStaysWhereItWasPlacedOnEveryMachine)
{
    StandInTarget* parent = world.addTarget(50.0f, 20.0f, 10.0f);
    AttachNode* node = nullptr;
    world.asServer([&] { node = makeNode({0, 0, 0}); });
    ASSERT_TRUE(world.runUntil([&] {
        for (NetRole* role : world.roles())
            if (!on(*role, node) || !on(*role, parent))
                return false;
        return true;
    }, 60.0));
    // The node's group links it to its parent on every machine, in step.
    for (NetRole* role : world.roles())
        on(*role, node)->setParent(on(*role, parent));
    world.asServer([&] { node->setPlacement({10, 0, 0}, 0.0f, 1.0f); });
    ASSERT_TRUE(world.runUntil([&] {
        for (NetRole* role : world.roles())
            if (AttachNode* copy = on(*role, node); !copy || !near(copy->position, 60.0f, 20.0f))
                return false;
        return true;
    }, 60.0)) << "placed by the parent everywhere";
    EXPECT_EQ(world.settle(60.0), "");

    const auto parentUID = uint32_t(parent->objectUID);
    world.asServer([&] { parent->destroy(); });
    ASSERT_TRUE(world.runUntil([&] {
        for (NetRole* role : world.roles())
            if (role->findObject(parentUID))
                return false;
        return true;
    }, 60.0));
    world.frames(2);
    for (NetRole* role : world.roles()) {
        AttachNode* copy = on(*role, node);
        EXPECT_EQ(copy->parent.pTarget, nullptr) << role->hostUID;
        EXPECT_FLOAT_EQ(copy->position.x, 10.0f) << "absolute once the parent is gone, on " << role->hostUID;
        EXPECT_FLOAT_EQ(copy->position.y, 0.0f);
    }
    EXPECT_EQ(world.settle(60.0), "");
}

TEST_F(AttachNodeLockstepTest, AMachineThatJoinsDuringALoopRunsTheSameCommands)
{
    AttachNode* node = nullptr;
    world.asServer([&] {
        node = makeNode({0, 0, 0});
        node->setLoop(true);
        queue<LinearMotion>(node)->moveTo(200.0f, false, {100, 0, 0});
        queue<LinearMotion>(node)->moveTo(200.0f, false, {0, 0, 0});
    });
    world.frames(150);
    LockstepClient& late = world.addClient();
    ASSERT_TRUE(world.runUntil([&] { return world.allJoined() && on(late, node); }, 60.0));
    EXPECT_EQ(world.settle(60.0), "");

    // The newcomer's node shuttles with the others'. (A server's finish may
    // cut a late machine's command a frame short: the next one starts at once
    // from the server's end point.)
    float least = 1e9f, most = -1e9f;
    for (int i = 0; i < 200; ++i) {
        world.frame();
        least = std::min(least, on(late, node)->position.x);
        most = std::max(most, on(late, node)->position.x);
    }
    EXPECT_LT(least, 5.0f);
    EXPECT_GT(most, 95.0f);

    world.asServer([&] { node->setLoop(false); });
    ASSERT_TRUE(world.runUntil([&] { return queuesEmpty(node); }, 60.0));
    EXPECT_EQ(world.settle(60.0), "");
    for (NetRole* role : world.roles())
        EXPECT_NEAR(on(*role, node)->position.x, 0.0f, 0.1f) << "every machine ends back at the start";
}

// The comparer sees a node that differs once its commands are over, and lets
// a running command move each machine's node on that machine's own clock.
TEST_F(AttachNodeLockstepTest, TheComparerSeesASplitNode)
{
    AttachNode* node = nullptr;
    world.asServer([&] { node = makeNode({30, 40, 0}); });
    ASSERT_EQ(world.settle(60.0), "");
    AttachNode* copy = on(*world.clients[0], node);
    struct Case {
        const char* name;
        std::function<void()> split;
        std::function<void()> mend;
        const char* expected;
    };
    const Case cases[] = {
        {"loop", [&] { copy->bLoop = true; }, [&] { copy->bLoop = false; }, "another node set-up"},
        {"angle mode", [&] { copy->angleMode = 1; }, [&] { copy->angleMode = AttachNode::ANGLE_HEADING; },
         "another node set-up"},
        {"place", [&] { copy->position.x += 3.0f; }, [&] { copy->position.x -= 3.0f; }, "node at"},
    };
    for (const Case& c : cases) {
        c.split();
        EXPECT_NE(world.compare().find(c.expected), std::string::npos) << c.name;
        c.mend();
        EXPECT_EQ(world.compare(), "") << c.name;
    }
    world.asServer([&] { queue<LinearMotion>(node)->moveTo(10.0f, false, {130, 40, 0}); });
    ASSERT_TRUE(world.runUntil([&] { return copy->runningMotion() != nullptr; }, 60.0));
    copy->position.x += 3.0f;
    EXPECT_EQ(world.compare().find("node at"), std::string::npos) << "a running command's place is not compared";
}
