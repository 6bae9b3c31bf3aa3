// The rocks, saucers, presents, rockets and scooters drawn with the sprites
// the build packs, on the OpenGL device under a real window, as a client's
// world shows them: left in the build folder as "enemies-rocks.png",
// "enemies-craft.png" and "enemies-deaths.png".

#include "app/LoaderTables.h"
#include "core/DataFolder.h"
#include "core/FileManager.h"
#include "core/GlobalRandom.h"
#include "core/ResourceManager.h"
#include "core/Utf8.h"
#include "enemies/Asteroid.h"
#include "enemies/Comet.h"
#include "enemies/FlyingSaucer.h"
#include "enemies/Present.h"
#include "enemies/Rocket.h"
#include "enemies/Scooter.h"
#include "media/Camera.h"
#include "media/Skin.h"
#include "media/Sound.h"
#include "media/Texture.h"
#include "support/DesignScreenWindow.h"
#include "support/LockstepWorld.h"
#include "support/PngFile.h"
#include "world/AttachNode.h"
#include "world/GameObject.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 480;
constexpr float kPi = std::numbers::pi_v<float>;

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

class CraftWindowTest : public DesignScreenWindowTest {
protected:
    void SetUp() override
    {
        DesignScreenWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        randomSeed = 2028;
        engine.bDeferredLoading = false;  // the images load now, from the main archive
        files.useWad(getProgramFolder() + u"QZ7.dat");
        // The ship's own pictures stay out: the sheets show the enemies.
        for (const LoaderTexture& sprite : LoaderTables::kTextures)
            if (std::u16string_view(sprite.name) != u"spaceship")
                addSprite(sprite);
        for (const LoaderTexture& sprite : LoaderTables::kExtraTextures)
            addSprite(sprite);
        // With no audio running nothing plays.
        for (const LoaderSound& sound : LoaderTables::kSounds) {
            auto* made = new Sound(0, sound.maxPlaybacks, sound.path);
            textures.addChild(made);
            resources.addResource(made, sound.name);
        }
        world = std::make_unique<LockstepWorld>(1);
        ASSERT_TRUE(world->runUntil([&] { return world->allJoined(); }, 30.0));
        // The ship waits in the corner, out of the way.
        world->controls(0).pointerX = -380.0f;
        world->controls(0).pointerY = -230.0f;
        world->frames(100);
    }
    void addSprite(const LoaderTexture& sprite)
    {
        auto* texture = new Texture(Texture::HALVE_TO_FIT, sprite.path);
        textures.addChild(texture);
        resources.addResource(texture, sprite.name);
        for (size_t i = 0; i < texture->skins.size(); ++i)
            resources.addResource(texture->skins[i], std::u16string(sprite.name) + u":" + utf8ToWide(std::to_string(i)));
    }
    void TearDown() override
    {
        world.reset();
        textures.destroyChildren();
        DesignScreenWindowTest::TearDown();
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
        graphics->clear();
        device->clear(0xFF000000);
        Camera camera;
        camera.render();
        NetRole& client = *world->clients[0];
        world->asRole(client, [&] { world->controller(client)->render(); });
        std::vector<uint32_t> pixels;
        int width = 0, height = 0;
        EXPECT_TRUE(device->readBackBuffer(pixels, width, height));
        EXPECT_EQ(width, kWidth);
        EXPECT_EQ(height, kHeight);
        EXPECT_TRUE(writePng(wideToUtf8(getProgramFolder()) + "../" + name, pixels, width, height));
        return pixels;
    }

    // Lit pixels (any channel above 40) in a box about (x, y).
    static int litAround(const std::vector<uint32_t>& pixels, float x, float y, float half)
    {
        int lit = 0;
        for (int py = std::max(0, kHeight / 2 - int(y + half)); py < std::min(kHeight, kHeight / 2 - int(y - half));
             ++py)
            for (int px = std::max(0, int(x - half) + kWidth / 2); px < std::min(kWidth, int(x + half) + kWidth / 2);
                 ++px) {
                const uint32_t p = pixels[size_t(py) * kWidth + size_t(px)];
                lit += ((p >> 16) & 0xFF) > 40 || ((p >> 8) & 0xFF) > 40 || (p & 0xFF) > 40;
            }
        return lit;
    }

    FileManager files;
    ResourceManager resources;
    KivBase textures;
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
        EXPECT_GT(litAround(pixels, c.x, c.y, 20.0f), 200) << c.x;
    for (int32_t size = 0; size < 3; ++size) {
        EXPECT_GT(litAround(pixels, -250.0f + 90.0f * float(size), 0.0f, 8.0f), 100) << size;
        EXPECT_GT(litAround(pixels, 50.0f + 90.0f * float(size), 0.0f, 8.0f), 100) << size;
    }
    EXPECT_GT(litAround(pixels, -120.0f, -140.0f, 15.0f), 300);
    EXPECT_GT(litAround(pixels, 120.0f, -140.0f, 15.0f), 300);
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
        EXPECT_GT(litAround(pixels, -300.0f + 170.0f * float(type), 170.0f, 8.0f), 100) << type;
    EXPECT_GT(litAround(pixels, -200.0f, -40.0f, 10.0f), 100);
    EXPECT_GT(litAround(pixels, 200.0f, -40.0f, 10.0f), 100);
    for (int i = 0; i < 3; ++i)
        EXPECT_GT(litAround(pixels, -100.0f + 100.0f * float(i), -160.0f, 8.0f), 100) << i;
    // Below each saucer, a bolt on its way down.
    for (int32_t type = 0; type < FlyingSaucer::kTypes; ++type)
        EXPECT_GT(litAround(pixels, -300.0f + 170.0f * float(type), 60.0f, 110.0f) -
                      litAround(pixels, -300.0f + 170.0f * float(type), 170.0f, 20.0f),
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
    EXPECT_GT(litAround(pixels, -250.0f, 120.0f, 40.0f), 200);
    EXPECT_GT(litAround(pixels, 0.0f, 120.0f, 30.0f), 200);
    EXPECT_GT(litAround(pixels, 250.0f, 120.0f, 30.0f), 200);
    EXPECT_GT(litAround(pixels, -150.0f, -80.0f, 30.0f), 200);
    EXPECT_GT(litAround(pixels, 150.0f, -80.0f, 30.0f), 200);
    EXPECT_EQ(world->settle(), "");
}
