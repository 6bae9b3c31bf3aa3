// A faulty or hostile server that sends an enemy's construct call a second
// time cannot give the client's copy a second set of parts or a second hit
// circle: the client refuses the call and drops the server that sent it.
#include "CraftWorld.h"

#include "enemies/AsteroidConstructCall.h"
#include "enemies/CometConstructCall.h"
#include "enemies/FlyingSaucerConstructCall.h"
#include "enemies/HomingRocketConstructCall.h"
#include "enemies/PresentConstructCall.h"
#include "enemies/Rocket.h"
#include "enemies/RocketConstructCall.h"
#include "enemies/Scooter.h"
#include "enemies/ScooterConstructCall.h"
#include "support/ChildrenOfClass.h"
#include "world/AttachNode.h"
#include "world/HitCircle.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

struct ConstructCase {
    const char* name;
    // The server makes the enemy as a wave does.
    std::function<Enemy*(CraftWorld&)> launch;
    // The same construct call with arguments that would pass on their own.
    std::function<std::unique_ptr<RPC>()> again;
};

template <class Call>
std::unique_ptr<RPC> callWith(const std::function<void(Call&)>& fill)
{
    auto call = std::make_unique<Call>();
    fill(*call);
    return call;
}

template <class T>
std::function<Enemy*(CraftWorld&)> placed(const std::function<void(T&)>& construct)
{
    return [construct](CraftWorld& craft) -> Enemy* {
        return craft.spawn<T>([&](T& made) {
            construct(made);
            made.attachNode()->setPlacement({100.0f, 100.0f, 0.0f}, 0.0f, 0.0f);
        });
    };
}

const ConstructCase kCases[] = {
    {"asteroid", placed<Asteroid>([](Asteroid& rock) { rock.construct(0, 100.0f, 100.0f, 0.0f, 0.0f, 1); }),
     [] {
         return callWith<AsteroidConstructCall>([](AsteroidConstructCall& call) {
             call.x = 50.0f;
             call.size = 2;
         });
     }},
    {"comet", placed<Comet>([](Comet& comet) { comet.construct(100.0f, 100.0f, 0.0f, 0.0f, 1.0f); }),
     [] { return callWith<CometConstructCall>([](CometConstructCall& call) { call.size = 2.0f; }); }},
    {"flying saucer", placed<FlyingSaucer>([](FlyingSaucer& saucer) { saucer.construct(0); }),
     [] { return callWith<FlyingSaucerConstructCall>([](FlyingSaucerConstructCall& call) { call.type = 1; }); }},
    {"homing rocket", placed<HomingRocket>([](HomingRocket& rocket) { rocket.construct(0.0f); }),
     [] { return callWith<HomingRocketConstructCall>([](HomingRocketConstructCall& call) { call.speed = 10.0; }); }},
    {"present", placed<Present>([](Present& box) { box.construct(100.0f, 100.0f, 0.0f, 0.0f, 1.0f); }),
     [] { return callWith<PresentConstructCall>([](PresentConstructCall& call) { call.size = 0.5f; }); }},
    {"rocket", placed<Rocket>([](Rocket& rocket) { rocket.construct(); }),
     [] { return callWith<RocketConstructCall>([](RocketConstructCall&) {}); }},
    {"scooter", placed<Scooter>([](Scooter& scooter) { scooter.construct(); }),
     [] { return callWith<ScooterConstructCall>([](ScooterConstructCall&) {}); }},
};

// Sends the enemy's construct call again from the server, the way a faulty
// or hostile server would (without running it there), and checks that the
// client's copy keeps the parts and circle it has.
void expectSecondConstructRefused(CraftWorld& craft, const ConstructCase& test)
{
    craft.play(-300.0f);
    Enemy* made = test.launch(craft);
    ASSERT_TRUE(craft.everywhere(made->objectUID));
    NetRole& client = *craft.world.clients[0];
    auto* copy = craft.on<Enemy>(client, made->objectUID);
    ASSERT_NE(copy, nullptr);
    const AttachNode* partsBefore = copy->attachNode();
    const KivBase* lootBefore = copy->lootHolder();
    const int32_t circlesBefore = countOfClass<HitCircle>(&copy->components);
    ASSERT_NE(partsBefore, nullptr);
    ASSERT_EQ(circlesBefore, 1);

    std::unique_ptr<RPC> again = test.again();
    again->target = made;
    craft.world.asServer([&] { craft.world.server->sendRPC(*again); });
    // Until the client has read it: it drops the server that sent it, or
    // (when it took the call) the copy gains a circle.
    craft.world.runUntil([&] {
        return client.getNumNodes() == 0 || countOfClass<HitCircle>(&copy->components) != circlesBefore;
    }, 10.0);
    EXPECT_EQ(client.getNumNodes(), 0) << "the client drops the server that sent it";

    EXPECT_EQ(copy->attachNode(), partsBefore);
    EXPECT_EQ(copy->lootHolder(), lootBefore);
    EXPECT_EQ(countOfClass<HitCircle>(&copy->components), circlesBefore);
    EXPECT_EQ(countOfClass<HitCircle>(&made->components), 1) << "the server never ran it";
}

}  // namespace

TEST(ConstructOnceTest, ASecondConstructCallFromTheServerIsRefusedByEveryEnemy)
{
    const struct {
        const char* name;
        LineConditions line;
    } lines[] = {{"clean line", {}}, {"lossy line", kLossyLine}};
    for (const auto& line : lines)
        for (const ConstructCase& test : kCases) {
            SCOPED_TRACE(testing::Message() << test.name << " over a " << line.name);
            CraftWorld craft(1, line.line);
            expectSecondConstructRefused(craft, test);
        }
}
