// The final boss's shell and its ray guns: the shell sinks to the top edge,
// the guns slide, charge, fire and rest in their bands, the shell cracks four
// times (birds, gifts and atoms, no points) and dies the fifth time (atoms,
// coins, points, the plim boss); every machine agrees, also a client that
// joins late and one that draws from the global generator.
#include "enemies/PlimSurfaceBoss.h"

#include "EnemyWorld.h"

#include "app/Loader.h"
#include "app/LoaderTables.h"
#include "core/ChildIterator.h"
#include "core/DataFolder.h"
#include "core/FileManager.h"
#include "core/GlobalRandom.h"
#include "core/Packet.h"
#include "media/Skin.h"
#include "media/Texture.h"
#include "enemies/EnemyGroup.h"
#include "enemies/PlimBoss.h"
#include "enemies/PlimRaygun.h"
#include "enemies/PlimSurfaceBossSetStageCall.h"
#include "support/Angles.h"
#include "support/ChildrenOfClass.h"
#include "weapons/CollectibleAtom.h"
#include "weapons/CollectibleCoin.h"
#include "weapons/CollectibleGift.h"
#include "weapons/BulletLightning.h"
#include "weapons/BulletPlasma.h"
#include "weapons/TaperBeamPlim.h"
#include "world/AttachNode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The stage of every shell and the state of every gun, alike on every machine.
std::string compareStages(KivBase* onServer, KivBase* onClient)
{
    char text[96];
    if (auto* shell = dynamic_cast<PlimSurfaceBoss*>(onServer)) {
        const int32_t other = static_cast<PlimSurfaceBoss*>(onClient)->stage;
        if (shell->stage == other)
            return "";
        std::snprintf(text, sizeof text, "shell %d: stage %d against %d", shell->objectUID, shell->stage, other);
        return text;
    }
    if (auto* gun = dynamic_cast<PlimRaygun*>(onServer)) {
        const int32_t other = static_cast<PlimRaygun*>(onClient)->state;
        // A gun's timed change reaches the client a little later.
        if (gun->state == other || gun->stateLeft > 0.0)
            return "";
        std::snprintf(text, sizeof text, "gun %d: state %d against %d", gun->objectUID, gun->state, other);
        return text;
    }
    return "";
}

class PlimSurfaceBossTest : public testing::Test {
protected:
    // globalState: where the process-wide generator stands as the game
    // starts (1 in a fresh program).
    explicit PlimSurfaceBossTest(int clients = 1, int32_t extraDraws = 0, LineConditions line = {},
                                 uint32_t globalState = 1)
        : game(clients, line)
    {
        randomSeed = globalState;
        game.world.comparers.push_back(compareStages);
        game.world.extraClientDraws = extraDraws;
        game.play(-350.0f);
        // The beams and the pick-ups pass through the ship: the points are
        // the shell's alone.
        game.world.asServer([&] { game.world.ship(0)->firstCircle()->rpcSetEnabled(false); });
        for (NetRole* role : game.world.roles())
            game.world.controller(*role)->terminatorMaker = makeTerminators;
    }

    // The game flow's flock, with enemies that stay where they are put in
    // place of its chasing birds (whose server-made curves are not this
    // test's business): a group built on every machine and filled with count
    // members, registered in the same order everywhere.
    static KivBase* makeTerminators(int32_t count, int32_t n)
    {
        NetRole& role = *NetRole::current();
        auto* group = new EnemyGroup;
        role.registerObject(group);
        group->construct();
        group->attachNode()->setPlacement({-300.0f + 100.0f * float(n), 100.0f, 0.0f}, 0.0f, 0.0f);
        group->rpcNetPostReplicate();
        group->rpcNetOnInitialState();
        for (int32_t i = 0; i < count; ++i) {
            auto* member = new TestEnemy;
            role.registerObject(member);
            TestEnemyConstructCall call;
            call.target = member;
            call.x = 20.0f * float(i);
            call.hitPoints = 100;
            call.radius = 16.0f;
            call.callRemote();
            member->rpcNetPostReplicate();
            member->rpcNetOnInitialState();
            group->rpcAddMember(member);
        }
        return group;
    }

    PlimSurfaceBoss* launchShell()
    {
        PlimSurfaceBoss* shell = game.spawn<PlimSurfaceBoss>([](PlimSurfaceBoss& made) { made.construct(); });
        EXPECT_TRUE(game.everywhere(shell->objectUID));
        return shell;
    }

    static std::vector<PlimRaygun*> guns(KivBase* shell) { return childrenOfClass<PlimRaygun>(shell); }

    template <class T>
    int countIn(NetRole& role, WorldController::Layer layer)
    {
        return countOfClass<T>(game.layerOf(role, layer));
    }

    // Takes the shell's hit points down to zero with one hit (one crack,
    // however large the hit).
    void crack(PlimSurfaceBoss* shell)
    {
        game.hit(shell, 1000000);
        game.world.frames(5);
    }

    EnemyWorld game;
};

// The ray guns ride the same shell.
class PlimRaygunTest : public PlimSurfaceBossTest {};

class PlimSurfaceBossDisturbedTest : public PlimSurfaceBossTest {
protected:
    PlimSurfaceBossDisturbedTest() : PlimSurfaceBossTest(1, 3) {}
};

// Cone beams from below the shell once it has sunk to the top edge, its guns
// taken away (they would stop the beams); the line is the fixture's.
class PlimSurfaceBossBeamTest : public PlimSurfaceBossTest {
protected:
    explicit PlimSurfaceBossBeamTest(LineConditions line = {}) : PlimSurfaceBossTest(1, 0, line) {}

    // A lightning and a plasma beam at each place, three strikes each: every
    // strike takes the beam's damage from the shell, on every machine.
    void strikeFromBelow()
    {
        PlimSurfaceBoss* shell = launchShell();
        game.world.frames(int(11.0 / LockstepWorld::kFrame));
        const HitCircle* disc = shell->firstCircle();
        ASSERT_NE(disc, nullptr);
        ASSERT_NEAR(disc->centre.y - disc->radius, 240.0f, 0.5f) << "sunk to the top edge";
        game.world.asServer([&] {
            for (PlimRaygun* gun : guns(shell))
                gun->destroy();
        });
        // Straight below the disc's centre, and beside it, where the line to
        // the centre meets the disc beyond the top edge (about 36 above it
        // from x -380, 6 from x 150).
        struct Place {
            const char* name;
            float x;
        };
        const Place places[] = {{"below the centre", 0.0f}, {"far left", -380.0f}, {"right", 150.0f}};
        for (const Place& place : places) {
            SCOPED_TRACE(place.name);
            const std::vector<FlareShot*> beams = {aimUp<BulletLightning>(place.x), aimUp<BulletPlasma>(place.x)};
            for (FlareShot* beam : beams) {
                const int32_t before = shell->hitPoints;
                for (int i = 0; i < 3; ++i) {
                    game.world.asServer([&] { beam->fire(); });
                    game.world.frames(5);
                }
                EXPECT_EQ(shell->hitPoints, before - 3 * beam->damage);
                EXPECT_EQ(beam->goalCircle(), disc);
            }
        }
        EXPECT_LT(shell->hitPoints, 80000);
        EXPECT_EQ(game.world.settle(60.0), "");
        for (NetRole* role : game.world.roles()) {
            auto* copy = game.on<PlimSurfaceBoss>(*role, shell->objectUID);
            ASSERT_NE(copy, nullptr);
            EXPECT_EQ(copy->hitPoints, shell->hitPoints);
        }
    }

    // A beam without a ship at (x, -200), aiming straight up in a narrow cone.
    template <class Beam>
    FlareShot* aimUp(float x)
    {
        return game.fire<Beam>([&](Beam& beam) {
            beam.launch(nullptr, x, -200.0f, kPi / 2.0f, 0.1f, beam.damage, 1.0f);
            beam.setFiring(true);
        });
    }
};

class PlimSurfaceBossLossyBeamTest : public PlimSurfaceBossBeamTest {
protected:
    PlimSurfaceBossLossyBeamTest() : PlimSurfaceBossBeamTest(kLossyLine) {}
};

// The shell on the sprite the build packs, registered under the loader's
// name with the loader's anchors: its disc and its guns are placed through
// the sprite's transform, so where they stand hangs on the real frame.
class PackedShellWorld : public ShotWorld {
public:
    explicit PackedShellWorld(LineConditions line) : ShotWorld(1, line)
    {
        files.bUseWad = true;
        files.useWad(getProgramFolder() + u"QZ7.dat");
        auto* texture = new Texture(0, u"gfx/plimSurface.tga");
        sheet.holder.addChild(texture);
        sheet.resources.addResource(texture, u"plimSurface");
        sheet.resources.addResource(texture->skins.at(0), u"plimSurface:0");
        for (const LoaderTexture& entry : LoaderTables::kTextures)
            if (std::u16string_view(entry.name) == u"plimSurface")
                Loader::anchorFrames(texture, entry);
        addEnemySprites(sheet);
    }

    FileManager files;
};

}  // namespace

// On the packed sprite, once the shell has sunk to the top edge (y = 240):
// its disc of radius 750 stands on the shell's position, so the ships' shots
// reach it as they leave the screen, and each gun stands on the rim, 150
// above the shell at x = +-500 and 110 lower in the middle of the screen,
// with its circle 48 below it; on every machine, also over a bad line. The
// guns are held at places of the test's choosing, each band narrowed to one
// point on the server before the guns first move; the heights of those
// places are worked out by hand.
TEST(PlimSurfaceBossOnItsSpriteTest, ItsDiscAndGunsHangWithinTheShipsReach)
{
    struct RimPlace {
        float x;
        float y;  // 240 + 150 - 110 cos(x / 1000 of a half turn)
    };
    const RimPlace places[4] = {
        {-500.0f, 390.0f},    // a quarter turn: cos 0
        {-250.0f, 312.218f},  // an eighth: 390 - 110 * 0.70711 = 390 - 77.782
        {0.0f, 280.0f},       // the middle: 390 - 110
        {250.0f, 312.218f},
    };
    for (const LineConditions& line : {LineConditions{}, kLossyLine}) {
        SCOPED_TRACE(line.loss > 0.0 ? "over a bad line" : "over a clean line");
        PackedShellWorld game(line);
        PlimSurfaceBoss* shell = game.fire<PlimSurfaceBoss>([](PlimSurfaceBoss& made) { made.construct(); },
                                                            WorldController::LAYER_ENEMY);
        game.world.frame();
        ASSERT_NE(shell->pSkin, nullptr);
        const float spriteHeight = shell->pSkin->height;
        EXPECT_NEAR(shell->position.y, 240.0f + 1.5f * spriteHeight, 5.0f) << "one and a half heights above the edge";
        const std::vector<PlimRaygun*> serverGuns = childrenOfClass<PlimRaygun>(shell);
        ASSERT_EQ(serverGuns.size(), 4u);
        game.world.asServer([&] {
            for (size_t i = 0; i < 4; ++i)
                serverGuns[i]->minX = serverGuns[i]->maxX = places[i].x;
        });
        const auto everyGun = [&](const std::function<bool(const PlimRaygun&, const RimPlace&)>& holds) {
            for (NetRole* role : game.world.roles())
                for (size_t i = 0; i < 4; ++i) {
                    const auto* gun = game.on<PlimRaygun>(*role, serverGuns[i]->objectUID);
                    if (!gun || !holds(*gun, places[i]))
                        return false;
                }
            return true;
        };
        ASSERT_TRUE(game.world.runUntil([&] {
            return everyGun([](const PlimRaygun& gun, const RimPlace& place) {
                return gun.minX == place.x && gun.maxX == place.x;
            });
        }, 5.0)) << "every machine has the narrowed bands before the guns first move";
        // Sunk after 10 s; each gun has slid to its place after its first wait.
        game.world.frames(int(12.0 / LockstepWorld::kFrame));
        ASSERT_TRUE(game.world.runUntil([&] {
            return everyGun([](const PlimRaygun& gun, const RimPlace& place) {
                return std::fabs(gun.position.x - place.x) < 0.01f;
            });
        }, 10.0)) << "every gun at its place";
        for (NetRole* role : game.world.roles()) {
            auto* copy = game.on<PlimSurfaceBoss>(*role, shell->objectUID);
            ASSERT_NE(copy, nullptr);
            EXPECT_NEAR(copy->position.x, 0.0f, 0.01f);
            EXPECT_NEAR(copy->position.y, 240.0f, 0.5f) << "sunk to the top edge";
            const HitCircle* disc = copy->firstCircle();
            ASSERT_NE(disc, nullptr);
            EXPECT_NEAR(disc->centre.x, 0.0f, 0.5f);
            EXPECT_NEAR(disc->centre.y - disc->radius, 240.0f, 0.5f) << "the disc's lowest point at the top edge";
            for (size_t i = 0; i < 4; ++i) {
                const auto* gun = game.on<PlimRaygun>(*role, serverGuns[i]->objectUID);
                ASSERT_NE(gun, nullptr);
                EXPECT_NEAR(gun->position.y, places[i].y, 0.05f) << "the gun at x " << places[i].x;
                const HitCircle* circle = gun->firstCircle();
                ASSERT_NE(circle, nullptr);
                // A client's gun turns by an angle that crossed the line in 16 bits.
                EXPECT_NEAR(circle->centre.x, places[i].x, 0.1f);
                EXPECT_NEAR(circle->centre.y, places[i].y - 48.0f, 0.05f) << "the circle of the gun at x " << places[i].x;
            }
        }
    }
}

// The shell starts one and a half of its heights above the top edge and
// sinks to it in 10 s; it has 80000 hit points in stage 0 and its four guns
// ride the rim in their bands, 150 above its lowest point and 110 lower in
// the middle than at x = +-500.
TEST_F(PlimSurfaceBossTest, SinksToTheTopEdgeWithFourGunsInTheirBands)
{
    PlimSurfaceBoss* shell = nullptr;
    game.world.asServer([&] {
        shell = new PlimSurfaceBoss;
        game.world.server->registerObject(shell);
        shell->construct();
        shell->rpcNetPostReplicate();
        shell->rpcNetOnInitialState();
        game.world.controller(*game.world.server)->layer(WorldController::LAYER_ENEMY)->rpcAddChild(shell);
    });
    EXPECT_EQ(shell->stage, 0);
    EXPECT_EQ(shell->hitPoints, 80000);
    EXPECT_EQ(shell->calcPoints(), 1000000);
    EXPECT_FALSE(shell->bEndWhenEmpty);
    ASSERT_NE(shell->firstCircle(), nullptr);
    EXPECT_EQ(shell->firstCircle()->radius, 750.0f);
    const StandInController& controller = *game.world.controller(*game.world.server);
    EXPECT_EQ(controller.statistics.enemiesSpawned, 5) << "the shell and its four guns";
    EXPECT_EQ(controller.statistics.hitPointsSpawned, 80000);
    EXPECT_EQ(controller.statistics.enemiesKilled, 0);
    EXPECT_TRUE(controller.terminatorGroups.empty()) << "stage 0 releases nothing";
    game.world.frame();
    EXPECT_NEAR(shell->position.y, 240.0f + 1.5f * 96.0f, 1.0f) << "the test sprite is 96 high";
    const std::vector<PlimRaygun*> found = guns(shell);
    ASSERT_EQ(found.size(), 4u);
    const float bands[4][2] = {{-360.0f, -200.0f}, {-180.0f, -20.0f}, {20.0f, 180.0f}, {180.0f, 360.0f}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(found[i]->minX, bands[i][0], 0.1f) << i;
        EXPECT_NEAR(found[i]->maxX, bands[i][1], 0.1f) << i;
        EXPECT_EQ(found[i]->hitPoints, 0);
        EXPECT_NEAR(found[i]->rotation.z, 4.712389f, 1e-5f) << "pointing down";
    }
    game.world.frames(500);
    EXPECT_NEAR(shell->rotation.z, 0.0f, 1e-6f) << "the shell sinks upright";
    game.world.frames(500);
    EXPECT_NEAR(shell->rotation.z, 0.0f, 1e-6f);
    EXPECT_NEAR(shell->position.y, 240.0f, 0.5f);
    EXPECT_NEAR(shell->position.x, 0.0f, 0.01f);
    for (size_t i = 0; i < 4; ++i) {
        const float x = found[i]->position.x;
        EXPECT_GE(x, bands[i][0] - 0.01f) << i;
        EXPECT_LE(x, bands[i][1] + 0.01f) << i;
        EXPECT_NEAR(found[i]->position.y, 240.0f + 150.0f - 110.0f * std::cos(x * 3.1415927f / 1000.0f), 0.05f) << i;
    }
    EXPECT_EQ(game.world.settle(), "");
}

// Each gun waits 7 to 8 s, slides at 300 px/s, charges for a second with
// its sound, fires one plim beam from 120 below itself, rests 1.5 s and
// slides again; shots at a gun do it no harm.
TEST_F(PlimRaygunTest, SlidesChargesFiresAndRests)
{
    PlimSurfaceBoss* shell = launchShell();
    PlimRaygun* gun = guns(shell)[1];
    std::vector<std::pair<int32_t, double>> changes;
    int32_t last = gun->state;
    double now = 0.0;
    std::set<int32_t> beamUids;
    for (int frame = 0; frame < 1600; ++frame) {
        game.world.frame();
        now += LockstepWorld::kFrame;
        if (gun->state != last) {
            last = gun->state;
            changes.emplace_back(last, now);
        }
        for (ChildIterator walk(game.world.controller(*game.world.server)->layer(WorldController::LAYER_ENEMY_SHOT));
             !walk.done(); walk.next())
            if (auto* beam = dynamic_cast<TaperBeamPlim*>(static_cast<KivBase*>(walk.current())))
                if (beam->emitter.pTarget == gun && beamUids.insert(beam->objectUID).second) {
                    EXPECT_EQ(last, PlimRaygun::STATE_REST) << "fired as the charge ends";
                    EXPECT_NEAR(beam->position.x, gun->position.x, 0.5f);
                    EXPECT_NEAR(beam->position.y, gun->position.y - 120.0f, 0.5f);
                    EXPECT_NEAR(beam->heading, 4.712389f, 1e-5f);
                }
    }
    // The first move 7 to 8 s after the shell was made.
    ASSERT_GE(changes.size(), 6u);
    EXPECT_EQ(changes[0].first, PlimRaygun::STATE_MOVE);
    EXPECT_GE(changes[0].second, 6.9);
    EXPECT_LE(changes[0].second, 8.1);
    for (size_t i = 1; i < changes.size(); ++i) {
        const int32_t from = changes[i - 1].first, to = changes[i].first;
        const double gap = changes[i].second - changes[i - 1].second;
        switch (from) {
        case PlimRaygun::STATE_MOVE:
            EXPECT_EQ(to, PlimRaygun::STATE_CHARGE);
            EXPECT_LE(gap, 160.0 / 300.0 + 0.05) << "a slide within the band";
            break;
        case PlimRaygun::STATE_CHARGE:
            EXPECT_EQ(to, PlimRaygun::STATE_REST) << "the fire state passes at once";
            EXPECT_NEAR(gap, 1.0, 0.02);
            break;
        case PlimRaygun::STATE_REST:
            EXPECT_EQ(to, PlimRaygun::STATE_MOVE);
            EXPECT_NEAR(gap, 1.5, 0.02);
            break;
        default:
            ADD_FAILURE() << "state " << from;
        }
    }
    int fired = 0;
    for (const auto& change : changes)
        fired += change.first == PlimRaygun::STATE_REST;
    EXPECT_GE(fired, 2);
    EXPECT_EQ(int(beamUids.size()), fired) << "one beam a cycle";
    EXPECT_GE(game.sounds(u"plimBeamCharge"), 4 * fired - 4) << "every gun charges with a sound";
    game.hit(gun, 100000);
    EXPECT_EQ(gun->hitPoints, 0);
    EXPECT_NE(game.world.server->findObject(uint32_t(gun->objectUID)), nullptr) << "a gun cannot be shot down";
    EXPECT_EQ(game.world.settle(), "");
    NetRole& client = *game.world.clients[0];
    EXPECT_EQ(countIn<TaperBeamPlim>(client, WorldController::LAYER_ENEMY_SHOT),
              countIn<TaperBeamPlim>(*game.world.server, WorldController::LAYER_ENEMY_SHOT));
}

// Four cracks: each refills 80000 hit points and releases 2n chasing birds,
// two gifts and two atoms just above the top edge, with the half-speed shell
// crack; they give no points. The fifth zero kills: four atoms, thirty
// coins, a million points and the plim boss; the guns go with the shell.
TEST_F(PlimSurfaceBossTest, CracksFourTimesAndDiesIntoThePlimBoss)
{
    PlimSurfaceBoss* shell = launchShell();
    game.world.frames(300);
    const int32_t scoreBefore = game.world.player(0)->score;
    const int32_t livesBefore = game.world.player(0)->lives;
    const int32_t killedAtStart = game.world.controller(*game.world.server)->statistics.enemiesKilled;
    for (int32_t n = 1; n <= 4; ++n) {
        crack(shell);
        EXPECT_EQ(shell->stage, n);
        EXPECT_EQ(shell->hitPoints, 80000);
        EXPECT_EQ(game.world.settle(), "") << "crack " << n;
        for (NetRole* role : game.world.roles()) {
            const auto& made = game.world.controller(*role)->terminatorGroups;
            ASSERT_EQ(made.size(), size_t(n));
            EXPECT_EQ(made.back(), std::make_pair(2 * n, n));
        }
        EXPECT_EQ(game.sounds(u"eggShellCrack"), n);
        EXPECT_EQ(game.world.player(0)->score, scoreBefore) << "a crack gives no points";
        EXPECT_EQ(game.world.controller(*game.world.server)->statistics.enemiesKilled, killedAtStart);
    }
    NetRole& client = *game.world.clients[0];
    const int giftsBefore = countIn<CollectibleGift>(client, WorldController::LAYER_PICKUP);
    EXPECT_GT(giftsBefore, 0);
    EXPECT_LE(giftsBefore, 8) << "two gifts a crack, some may be gone";
    const int32_t killedBefore = game.world.controller(*game.world.server)->statistics.enemiesKilled;
    const int32_t uid = shell->objectUID;
    std::vector<int32_t> gunUids;
    for (PlimRaygun* gun : guns(shell))
        gunUids.push_back(gun->objectUID);
    const int plimBefore = countIn<PlimBoss>(client, WorldController::LAYER_ENEMY);
    const int atomsBefore = countIn<CollectibleAtom>(*game.world.server, WorldController::LAYER_PICKUP);
    crack(shell);
    EXPECT_EQ(countIn<CollectibleAtom>(*game.world.server, WorldController::LAYER_PICKUP) - atomsBefore, 4);
    EXPECT_EQ(countIn<CollectibleCoin>(*game.world.server, WorldController::LAYER_PICKUP), 30);
    EXPECT_EQ(game.world.settle(), "");
    EXPECT_TRUE(game.goneEverywhere(uid));
    for (int32_t gunUid : gunUids)
        EXPECT_TRUE(game.goneEverywhere(gunUid)) << "the guns go with the shell";
    EXPECT_EQ(plimBefore, 0);
    for (NetRole* role : game.world.roles())
        EXPECT_EQ(countIn<PlimBoss>(*role, WorldController::LAYER_ENEMY), 1);
    const int32_t extraLives = game.world.player(0)->lives - livesBefore;
    EXPECT_EQ(game.world.player(0)->score - scoreBefore - 50000 * extraLives, 1000000);
    EXPECT_EQ(game.world.controller(*game.world.server)->statistics.enemiesKilled - killedBefore, 1);
    EXPECT_EQ(game.sounds(u"explosionBoss"), 1);
    EXPECT_EQ(game.world.controller(client)->shakes, 1);
    EXPECT_EQ(game.world.controller(*game.world.server)->statistics.hitPointsSpawned, 400000 + 2000 + 200000)
        << "five times 80000, the flocks' 20 members of 100, the plim boss";
}

// Two hits 0.3 s apart crack audibly once; the hit that empties a stage
// makes no crack sound.
TEST_F(PlimSurfaceBossTest, TwoHitsCloseTogetherCrackOnce)
{
    PlimSurfaceBoss* shell = launchShell();
    game.world.frames(100);
    auto cracks = [&] {
        int count = 0;
        for (const char16_t* name : {u"plimCrack1", u"plimCrack2", u"plimCrack3", u"plimCrack4"})
            count += game.sounds(name);
        return count;
    };
    game.hit(shell, 1000);
    game.world.frames(30);
    game.hit(shell, 1000);
    game.world.frames(30);
    EXPECT_EQ(cracks(), 1);
    game.world.frames(30);
    game.hit(shell, shell->hitPoints);
    game.world.frames(30);
    EXPECT_EQ(cracks(), 1) << "the emptying hit";
    EXPECT_EQ(shell->stage, 1);
    EXPECT_EQ(game.world.settle(), "");
}

// The lightning and the plasma beams hurt the final boss's shell from
// anywhere below it, as the ships' bullets do: its disc only touches the top
// edge of the screen.
TEST_F(PlimSurfaceBossBeamTest, BeamsFromBelowStrikeTheShellThatTouchesTheTopEdge)
{
    strikeFromBelow();
}

TEST_F(PlimSurfaceBossLossyBeamTest, BeamsFromBelowStrikeTheShellOverABadLine)
{
    strikeFromBelow();
}

// A stage from the wire outside 0 to 4 is refused.
TEST_F(PlimSurfaceBossTest, StagesFromTheWireStayInRange)
{
    PlimSurfaceBoss shell;
    PlimSurfaceBossSetStageCall call;
    call.target = &shell;
    for (int32_t stage : {-1, 0, 4, 5, 1000}) {
        call.stage = stage;
        EXPECT_EQ(call.acceptsReceived(*game.world.server), stage >= 0 && stage <= 4) << stage;
    }
    for (int32_t stage : {-3, 0, 4, 5}) {
        Packet packet;
        game.world.asServer([&] {
            PlimSurfaceBoss writer;
            writer.stage = stage;
            writer.netReplicate(packet);
        });
        packet.rewindToRead();
        PlimSurfaceBoss reader;
        reader.netReplicate(packet);
        EXPECT_EQ(packet.hasError(), stage < 0 || stage > 4) << stage;
    }
}

// A gun state from the wire outside the gun's machine is refused.
TEST_F(PlimRaygunTest, StatesFromTheWireStayInRange)
{
    for (int32_t state : {-1, 0, 4, 5, 77}) {
        Packet packet;
        game.world.asServer([&] {
            PlimRaygun writer;
            writer.state = state;
            writer.netReplicate(packet);
        });
        packet.rewindToRead();
        PlimRaygun reader;
        reader.netReplicate(packet);
        EXPECT_EQ(packet.hasError(), state < 0 || state > 4) << state;
        EXPECT_EQ(reader.state, packet.hasError() ? 0 : state);
    }
}

// A client that joins in the middle of the fight agrees with the server
// through the guns' cycles, the cracks with their flocks, and the death.
TEST_F(PlimSurfaceBossTest, ALateClientAgrees)
{
    PlimSurfaceBoss* shell = launchShell();
    const int32_t uid = shell->objectUID;
    game.world.frames(900);
    crack(shell);
    EXPECT_EQ(game.world.settle(), "");
    game.world.addClient();
    ASSERT_TRUE(game.world.runUntil([&] { return game.world.allJoined(); }, 60.0));
    game.world.asServer([&] { game.world.ship(1)->firstCircle()->rpcSetEnabled(false); });
    EXPECT_EQ(game.world.settle(), "");
    for (NetRole* role : game.world.roles())
        game.world.controller(*role)->terminatorMaker = makeTerminators;
    game.world.frames(300);
    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(game.world.server->findObject(uint32_t(uid)), nullptr);
        crack(shell);
        game.world.frames(150);
        // The last crack lets out the plim boss, which dashes without rest
        // with the clients a few frames behind on the line: the machines are
        // compared once it is shot down.
        if (i < 3) {
            EXPECT_EQ(game.world.settle(), "") << "crack " << i;
        }
    }
    EXPECT_TRUE(game.goneEverywhere(uid));
    for (NetRole* role : game.world.roles())
        EXPECT_EQ(countIn<PlimBoss>(*role, WorldController::LAYER_ENEMY), 1);
    std::vector<PlimBoss*> plims;
    KivBase* enemies = game.world.controller(*game.world.server)->layer(WorldController::LAYER_ENEMY);
    for (ChildIterator walk(enemies); !walk.done(); walk.next())
        if (auto* plim = dynamic_cast<PlimBoss*>(static_cast<KivBase*>(walk.current())))
            plims.push_back(plim);
    for (PlimBoss* plim : plims)
        game.hit(plim, 1000000);
    game.world.frames(150);
    EXPECT_EQ(game.world.settle(), "") << "after the plim boss";
    for (NetRole* role : game.world.roles())
        EXPECT_EQ(countIn<PlimBoss>(*role, WorldController::LAYER_ENEMY), 0);
}

// A client that draws from the global generator before every frame agrees
// with the server through the guns' cycles, every crack and the death.
TEST_F(PlimSurfaceBossDisturbedTest, ADisturbedClientAgrees)
{
    PlimSurfaceBoss* shell = launchShell();
    const int32_t uid = shell->objectUID;
    game.world.frames(900);
    for (int i = 0; i < 5; ++i) {
        ASSERT_NE(game.world.server->findObject(uint32_t(uid)), nullptr);
        crack(shell);
        game.world.frames(150);
        EXPECT_EQ(game.world.settle(), "") << "crack " << i;
    }
    EXPECT_TRUE(game.goneEverywhere(uid));
    for (NetRole* role : game.world.roles())
        EXPECT_EQ(countIn<PlimBoss>(*role, WorldController::LAYER_ENEMY), 1);
}

// A client that joins late and draws from the global generator before every
// frame agrees through the guns' cycles, the cracks and the plim boss's death.
TEST_F(PlimSurfaceBossDisturbedTest, ALateDisturbedClientAgrees)
{
    // Pick-ups that fall out of the screen go, as in the game: without a
    // screen the cracks' gifts would fall for ever, and their updates would
    // crowd the late client's line until its deletes came half a minute late.
    game.cullAgainstTheScreen();
    PlimSurfaceBoss* shell = launchShell();
    const int32_t uid = shell->objectUID;
    game.world.frames(900);
    crack(shell);
    EXPECT_EQ(game.world.settle(), "");
    game.world.addClient();
    ASSERT_TRUE(game.world.runUntil([&] { return game.world.allJoined(); }, 60.0));
    game.world.asServer([&] { game.world.ship(1)->firstCircle()->rpcSetEnabled(false); });
    EXPECT_EQ(game.world.settle(), "");
    for (NetRole* role : game.world.roles())
        game.world.controller(*role)->terminatorMaker = makeTerminators;
    game.world.frames(300);
    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(game.world.server->findObject(uint32_t(uid)), nullptr);
        crack(shell);
        game.world.frames(150);
        if (i < 3) {
            EXPECT_EQ(game.world.settle(), "") << "crack " << i;
        }
    }
    EXPECT_TRUE(game.goneEverywhere(uid));
    std::vector<PlimBoss*> plims;
    KivBase* enemies = game.world.controller(*game.world.server)->layer(WorldController::LAYER_ENEMY);
    for (ChildIterator walk(enemies); !walk.done(); walk.next())
        if (auto* plim = dynamic_cast<PlimBoss*>(static_cast<KivBase*>(walk.current())))
            plims.push_back(plim);
    for (PlimBoss* plim : plims)
        game.hit(plim, 1000000);
    game.world.frames(150);
    EXPECT_EQ(game.world.settle(), "") << "after the plim boss";
}

namespace {

// Where the process-wide generator stands as the game starts, how many
// looks-only draws the clients make before each frame, and the line.
struct GeneratorCase {
    const char* name;
    uint32_t globalState;
    int32_t extraDraws;
    LineConditions line;
};

std::ostream& operator<<(std::ostream& out, const GeneratorCase& which)
{
    return out << which.name;
}

class PlimSurfaceBossGeneratorTest : public PlimSurfaceBossTest, public testing::WithParamInterface<GeneratorCase> {
protected:
    PlimSurfaceBossGeneratorTest()
        : PlimSurfaceBossTest(1, GetParam().extraDraws, GetParam().line, GetParam().globalState)
    {
    }

    // Every place each gift and atom has had on the server, frame by frame.
    using Paths = std::map<int32_t, std::vector<float>>;

    static bool isFallingPickup(KivBase* object)
    {
        return dynamic_cast<CollectibleGift*>(object) || dynamic_cast<CollectibleAtom*>(object);
    }

    static const Vec3& velocityOf(KivBase* pickup)
    {
        if (auto* gift = dynamic_cast<CollectibleGift*>(pickup))
            return gift->velocity;
        return static_cast<CollectibleAtom*>(pickup)->velocity;
    }

    // One frame, then: each client's falling pick-up stands where the
    // server's stood a moment ago (the client hears of it later), straight
    // above at the same x, falling at the same speed. The first difference.
    std::string frameAlongTheServersPaths(Paths& paths)
    {
        game.world.frame();
        for (const auto& [uid, object] : game.world.server->objectMap)
            if (isFallingPickup(object))
                paths[int32_t(uid)].push_back(static_cast<GameObject*>(object)->position.y);
        for (const auto& client : game.world.clients)
            for (const auto& [uid, object] : client->objectMap) {
                KivBase* onServer = game.world.server->findObject(uid);
                if (!isFallingPickup(object) || !onServer)
                    continue;
                const auto* mine = static_cast<GameObject*>(onServer);
                const auto* theirs = static_cast<GameObject*>(object);
                // A copy that came with the state of a world joined late
                // stands on the wire's rounding of the server's place: within
                // a frame's fall of one of the server's places.
                const std::vector<float>& path = paths[int32_t(uid)];
                const float frameFall = std::fabs(velocityOf(onServer).y) * float(LockstepWorld::kFrame);
                const bool bPassed = std::any_of(path.begin(), path.end(), [&](float y) {
                    return std::fabs(y - theirs->position.y) <= frameFall + std::fabs(y) / 512.0f + 0.01f;
                });
                if (!nearOnWire(mine->position.x, theirs->position.x) || !bPassed ||
                    !nearOnWire(velocityOf(onServer).y, velocityOf(object).y))
                    return "UID " + std::to_string(uid) + " at (" + std::to_string(theirs->position.x) + ", " +
                           std::to_string(theirs->position.y) + ") falling " +
                           std::to_string(velocityOf(object).y) + ", on the server at (" +
                           std::to_string(mine->position.x) + ", " + std::to_string(mine->position.y) +
                           ") falling " + std::to_string(velocityOf(onServer).y);
            }
        return "";
    }

    std::string framesAlongTheServersPaths(Paths& paths, int count)
    {
        for (int i = 0; i < count; ++i)
            if (std::string difference = frameAlongTheServersPaths(paths); !difference.empty())
                return difference;
        return "";
    }
};

}  // namespace

// Whatever the process-wide generator's state, and however much the clients
// draw from it, the gifts and atoms of every crack fall the same way on
// every machine, also on a client that joins between the cracks and over a
// bad line; the machines agree once the fallen pick-ups have gone.
TEST_P(PlimSurfaceBossGeneratorTest, TheCracksPickUpsFallAlikeEverywhere)
{
    game.cullAgainstTheScreen();
    Paths paths;
    PlimSurfaceBoss* shell = launchShell();
    game.world.frames(600);
    game.hit(shell, 1000000);
    EXPECT_EQ(framesAlongTheServersPaths(paths, 400), "");
    game.world.addClient();
    std::string difference;
    game.world.runUntil([&] {
        difference += frameAlongTheServersPaths(paths);
        return game.world.allJoined() || !difference.empty();
    }, 60.0);
    ASSERT_EQ(difference, "") << "while the client joins";
    ASSERT_TRUE(game.world.allJoined());
    game.world.asServer([&] { game.world.ship(1)->firstCircle()->rpcSetEnabled(false); });
    for (NetRole* role : game.world.roles())
        game.world.controller(*role)->terminatorMaker = makeTerminators;
    // Over a bad line the guns' cycles leave no moment at which a client a
    // few hundred milliseconds behind matches the server in everything: there
    // the stages are compared once they have arrived.
    const bool bCleanLine = GetParam().line.loss == 0.0;
    for (int32_t n = 2; n <= 3; ++n) {
        game.hit(shell, 1000000);
        EXPECT_EQ(framesAlongTheServersPaths(paths, 400), "") << "crack " << n;
        if (bCleanLine) {
            EXPECT_EQ(game.world.settle(), "") << "crack " << n;
        }
        EXPECT_TRUE(game.world.runUntil([&] {
            return std::all_of(game.world.clients.begin(), game.world.clients.end(), [&](const auto& client) {
                auto* copy = dynamic_cast<PlimSurfaceBoss*>(client->findObject(uint32_t(shell->objectUID)));
                return copy && copy->stage == n;
            });
        }, 10.0)) << "crack " << n;
    }
    EXPECT_FALSE(paths.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Sweep, PlimSurfaceBossGeneratorTest,
    testing::Values(GeneratorCase{"fresh", 1, 0, {}}, GeneratorCase{"advanced", 5, 0, {}},
                    GeneratorCase{"other", 0x9E3779B9u, 0, {}}, GeneratorCase{"drawing", 77, 3, {}},
                    GeneratorCase{"drawingMore", 0x2545F491u, 7, {}},
                    GeneratorCase{"badLine", 5, 0, kLossyLine}, GeneratorCase{"badLineDrawing", 0x9E3779B9u, 3, kLossyLine}),
    [](const testing::TestParamInfo<GeneratorCase>& info) { return std::string(info.param.name); });
