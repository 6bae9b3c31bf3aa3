// The rocks, saucers, presents, rockets and scooters drawn with the sprites
// the build packs, on the OpenGL device under a real window, as a client's
// world shows them: left in the build folder as "enemies-rocks.png",
// "enemies-craft.png" and "enemies-deaths.png".

#include "enemies/Asteroid.h"
#include "enemies/Comet.h"
#include "enemies/FlyingSaucer.h"
#include "enemies/Present.h"
#include "enemies/Rocket.h"
#include "enemies/Scooter.h"
#include "support/Angles.h"
#include "support/LockstepWorld.h"
#include "support/SpritePictureWindow.h"
#include "world/AttachNode.h"
#include "world/GameObject.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The impact of a shot: the enemy takes a deadly hit on every machine.
class CraftWindowHitCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    CraftWindowHitCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override
    {
        serializeTargetAs<GameObject>(packet);
    }
    void execute() override
    {
        auto* enemy = static_cast<GameObject*>(target);
        enemy->hit(nullptr, 100000, 0, enemy->position.x, enemy->position.y, 0.0f, nullptr);
    }
};

class CraftWindowTest : public SpritePictureWindowTest {
protected:
    void SetUp() override
    {
        SpritePictureWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        loadGameSprites(2028);
        world = std::make_unique<LockstepWorld>(1);
        ASSERT_TRUE(world->runUntil([&] { return world->allJoined(); }, 30.0));
        // The ship waits in the corner, out of the way.
        world->controls(0).pointerX = -380.0f;
        world->controls(0).pointerY = -230.0f;
        world->frames(100);
    }
    void TearDown() override
    {
        world.reset();
        SpritePictureWindowTest::TearDown();
    }

    // The server makes an enemy as a wave does and places it.
    template <class T>
    T* spawn(const std::function<void(T&)>& construct)
    {
        T* made = new T;
        world->asServer([&] {
            world->server->registerObject(made);
            construct(*made);
            made->rpcNetPostReplicate();
            made->rpcNetOnInitialState();
            world->controller(*world->server)->layer(WorldController::LAYER_ENEMY)->rpcAddChild(made);
        });
        return made;
    }
    template <class T>
    T* spawnAt(float x, float y, float angle, const std::function<void(T&)>& construct)
    {
        return spawn<T>([&](T& made) {
            construct(made);
            made.attachNode()->setPlacement({x, y, 0.0f}, angle, 0.0f);
        });
    }
    void kill(GameObject* enemy)
    {
        world->asServer([&] {
            CraftWindowHitCall call;
            call.target = enemy;
            call.callRemote();
        });
    }

    // The client's world as its player sees it.
    std::vector<uint32_t> drawClient(const std::string& name)
    {
        NetRole& client = *world->clients[0];
        return drawPicture(name, [&] { world->asRole(client, [&] { world->controller(client)->render(); }); });
    }

    // Lit pixels in a box about (x, y), its edges in design units.
    static int litAbout(const std::vector<uint32_t>& pixels, float x, float y, float half)
    {
        return litIn(pixels, x - half, y - half, x + half, y + half);
    }

    std::unique_ptr<LockstepWorld> world;
};

}  // namespace

KIV_REGISTER_GAME_CLASS(CraftWindowHitCall, RPC, RuntimeClass::nameToClassID(u"CraftWindowHitCall"))

// Two comets with their tails, grey and lava rocks of the three sizes, and
// two presents, all at rest.
TEST_F(CraftWindowTest, RocksAndPresents)
{
    const struct {
        float x, y, angle, size;
    } comets[] = {{-250.0f, 150.0f, -0.4f, 0.5f}, {250.0f, 140.0f, kPi + 0.3f, 0.35f}};
    for (const auto& c : comets)
        spawn<Comet>([&](Comet& comet) { comet.construct(c.x, c.y, 0.0f, c.angle, c.size); });
    for (int32_t size = 0; size < 3; ++size) {
        spawn<Asteroid>([&](Asteroid& rock) { rock.construct(0, -250.0f + 90.0f * float(size), 0.0f, 0.0f, 0.0f, size); });
        spawn<Asteroid>([&](Asteroid& rock) { rock.construct(1, 50.0f + 90.0f * float(size), 0.0f, 0.0f, 0.0f, size); });
    }
    spawn<Present>([](Present& box) { box.construct(-120.0f, -140.0f, 0.0f, 0.0f, 0.5f); });
    spawn<Present>([](Present& box) { box.construct(120.0f, -140.0f, 0.0f, 0.0f, 1.0f); });
    world->frames(30);
    std::vector<uint32_t> pixels = drawClient("enemies-rocks.png");
    for (const auto& c : comets)
        EXPECT_GT(litAbout(pixels, c.x, c.y, 20.0f), 200) << c.x;
    for (int32_t size = 0; size < 3; ++size) {
        EXPECT_GT(litAbout(pixels, -250.0f + 90.0f * float(size), 0.0f, 8.0f), 100) << size;
        EXPECT_GT(litAbout(pixels, 50.0f + 90.0f * float(size), 0.0f, 8.0f), 100) << size;
    }
    EXPECT_GT(litAbout(pixels, -120.0f, -140.0f, 15.0f), 300);
    EXPECT_GT(litAbout(pixels, 120.0f, -140.0f, 15.0f), 300);
    EXPECT_EQ(world->settle(), "");
}

// The four saucers dropping their bolts, two rockets with their fire and
// three scooters, each facing its own way.
TEST_F(CraftWindowTest, CraftAndTheirFire)
{
    for (int32_t type = 0; type < FlyingSaucer::kTypes; ++type)
        spawnAt<FlyingSaucer>(-300.0f + 170.0f * float(type), 170.0f, 0.0f,
                              [&](FlyingSaucer& saucer) { saucer.construct(type); });
    spawnAt<Rocket>(-200.0f, -40.0f, 0.3f, [](Rocket& rocket) { rocket.construct(); });
    spawnAt<Rocket>(200.0f, -40.0f, kPi + 0.5f, [](Rocket& rocket) { rocket.construct(); });
    const float headings[] = {0.0f, kPi / 2.0f, 3.0f * kPi / 4.0f};
    for (int i = 0; i < 3; ++i)
        spawnAt<Scooter>(-100.0f + 100.0f * float(i), -160.0f, headings[i], [](Scooter& scooter) { scooter.construct(); });
    world->frames(140);
    std::vector<uint32_t> pixels = drawClient("enemies-craft.png");
    for (int32_t type = 0; type < FlyingSaucer::kTypes; ++type)
        EXPECT_GT(litAbout(pixels, -300.0f + 170.0f * float(type), 170.0f, 8.0f), 100) << type;
    EXPECT_GT(litAbout(pixels, -200.0f, -40.0f, 10.0f), 100);
    EXPECT_GT(litAbout(pixels, 200.0f, -40.0f, 10.0f), 100);
    for (int i = 0; i < 3; ++i)
        EXPECT_GT(litAbout(pixels, -100.0f + 100.0f * float(i), -160.0f, 8.0f), 100) << i;
    // Below each saucer, a bolt on its way down.
    for (int32_t type = 0; type < FlyingSaucer::kTypes; ++type)
        EXPECT_GT(litAbout(pixels, -300.0f + 170.0f * float(type), 60.0f, 110.0f) -
                      litAbout(pixels, -300.0f + 170.0f * float(type), 170.0f, 20.0f),
                  0)
            << type;
}

// A comet, a lava rock, a saucer, a present and a rocket shot down a moment
// ago: sparks, fire and smoke where they were.
TEST_F(CraftWindowTest, TheirEnds)
{
    std::vector<GameObject*> doomed;
    doomed.push_back(spawn<Comet>([](Comet& comet) { comet.construct(-250.0f, 120.0f, 0.0f, 0.3f, 0.5f); }));
    doomed.push_back(spawn<Asteroid>([](Asteroid& rock) { rock.construct(1, 0.0f, 120.0f, 0.0f, 0.0f, 2); }));
    doomed.push_back(spawnAt<FlyingSaucer>(250.0f, 120.0f, 0.0f, [](FlyingSaucer& saucer) { saucer.construct(3); }));
    doomed.push_back(spawn<Present>([](Present& box) { box.construct(-150.0f, -80.0f, 0.0f, 0.0f, 1.0f); }));
    doomed.push_back(spawnAt<Rocket>(150.0f, -80.0f, 0.0f, [](Rocket& rocket) { rocket.construct(); }));
    world->frames(20);
    for (GameObject* enemy : doomed)
        kill(enemy);
    world->frames(8);
    std::vector<uint32_t> pixels = drawClient("enemies-deaths.png");
    EXPECT_GT(litAbout(pixels, -250.0f, 120.0f, 40.0f), 200);
    EXPECT_GT(litAbout(pixels, 0.0f, 120.0f, 30.0f), 200);
    EXPECT_GT(litAbout(pixels, 250.0f, 120.0f, 30.0f), 200);
    EXPECT_GT(litAbout(pixels, -150.0f, -80.0f, 30.0f), 200);
    EXPECT_GT(litAbout(pixels, 150.0f, -80.0f, 30.0f), 200);
    EXPECT_EQ(world->settle(), "");
}
