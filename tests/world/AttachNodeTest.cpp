#include "world/AttachNode.h"

#include "ReplicationWorld.h"
#include "media/Renderable.h"
#include "net/SpawnableClasses.h"
#include "support/HostWorld.h"
#include "support/RoleScope.h"
#include "world/ArcMotion.h"
#include "world/AttachNodeOwner.h"
#include "world/BezierMotion.h"
#include "world/LinearMotion.h"
#include "world/SpinMotion.h"
#include "world/ValueTween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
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

int childCount(const KivBase* list)
{
    int count = 0;
    for (const KivBase* c = list->getFirstChild(); c; c = static_cast<const KivBase*>(c->pNext))
        ++count;
    return count;
}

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
    EXPECT_EQ(childCount(node->finishedList()), 0) << "without the loop finished commands go";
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

// The server and a client over the emulated loopback: the client runs the
// motions the server queued and ends each with the server's placement.
TEST(AttachNodeReplicationTest, ClientFollowsTheServersMotionsAndLosesTheParentWithIt)
{
    HostWorld world;
    ReplicaScript idle;
    ReplicationSession session(1, idle);
    ReplicaServer& server = *session.server;
    ReplicaClient& client = *session.clients[0];
    double time = world.network.getTime();
    auto frame = [&](double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += kStep) {
            world.clock.advance(kStep);
            time += kStep;
            session.frame(time);
        }
    };
    for (int i = 0; i < 100 && !client.root; ++i)
        frame(kStep);
    ASSERT_NE(client.root, nullptr);

    NodeParent* parent = nullptr;
    AttachNode* node = nullptr;
    {
        RoleScope running(server);
        parent = new NodeParent;
        server.registerObject(parent);
        server.root->rpcAddChild(parent);
        node = new AttachNode;
        server.registerObject(node);
        node->construct();
        server.root->rpcAddChild(node);
        node->setPlacement({0, 0, 0}, 0.0f, 0.0f);
        auto* line = new LinearMotion;
        server.registerObject(line);
        line->moveTo(100.0f, false, {100, 0, 0});
        node->rpcAddChild(line);
    }
    frame(0.2);
    auto* clientNode = dynamic_cast<AttachNode*>(client.findObject(uint32_t(node->objectUID)));
    auto* clientParent = dynamic_cast<NodeParent*>(client.findObject(uint32_t(parent->objectUID)));
    ASSERT_NE(clientNode, nullptr);
    ASSERT_NE(clientParent, nullptr);
    ASSERT_NE(clientNode->finishedList(), nullptr);
    EXPECT_EQ(clientNode->finishedList()->objectUID, node->finishedList()->objectUID);
    ASSERT_NE(clientNode->runningMotion(), nullptr);

    // Both machines tick their node each frame, as their owners would.
    auto tickBoth = [&](double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += kStep) {
            {
                RoleScope running(server);
                node->tick(time, kStep);
            }
            {
                RoleScope running(client);
                clientNode->tick(time, kStep);
            }
            frame(kStep);
        }
    };
    tickBoth(1.5);
    EXPECT_EQ(clientNode->runningMotion(), nullptr) << "the server's finish reached the client";
    EXPECT_NEAR(clientNode->position.x, 100.0f, 0.1f);
    EXPECT_NEAR(node->position.x, 100.0f, 1e-3f);

    // Relative to the parent, then the parent goes on every machine.
    {
        RoleScope running(server);
        node->setParent(parent);
        parent->setPosition({50, 0, 0});
        node->setPlacement({10, 0, 0}, 0.0f, 1.0f);
    }
    clientNode->setParent(clientParent);
    clientParent->setPosition({50, 0, 0});
    tickBoth(0.2);
    EXPECT_FLOAT_EQ(clientNode->position.x, 60.0f);
    const auto parentUid = uint32_t(parent->objectUID);
    {
        RoleScope running(server);
        parent->destroy();
    }
    tickBoth(0.2);
    EXPECT_EQ(client.findObject(parentUid), nullptr);
    EXPECT_EQ(clientNode->parent.pTarget, nullptr);
    EXPECT_FLOAT_EQ(clientNode->position.x, 10.0f);
    EXPECT_FLOAT_EQ(node->position.x, 10.0f);
}
