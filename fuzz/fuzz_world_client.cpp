// Payload bytes into a game's world: the first byte picks the side. Bit 0
// set, a client that holds a running game (a player, a ship, the controller)
// takes them as the server's; clear, the server takes them as a client's (its
// input, chat and overlay requests). With bit 1 set the bytes are not the
// payload itself but a script of remote calls: each call a byte choosing a
// class among the registered calls, a byte choosing the target among the
// UIDs in use, and four bytes of arguments, so that the calls reach the
// world's bodies instead of stopping at the first field. Either side then
// plays on for a while.
// The game is the one a player runs: started headless to its main menu
// with its own assembly and archives, and the game world one server and one
// client of its own over the emulated loopback. Besides what the game's
// controller makes, the world holds one shot and pick-up of each kind, and
// enemies of each kind (a bird in a releaser, one held, one of each of the
// rocks, saucers, presents, rockets and scooters, the plim shell with its
// guns, the plim boss), for the calls to reach.
// Whatever arrives, no machine may crash, and every registered object stays
// reachable under its own UID.
#include "GameAtMainMenu.h"

#include "core/RuntimeClassManager.h"
#include "enemies/Asteroid.h"
#include "enemies/Comet.h"
#include "enemies/Egg.h"
#include "enemies/EggShip.h"
#include "enemies/FlyingSaucer.h"
#include "enemies/GroupReleaser.h"
#include "enemies/HomingRocket.h"
#include "enemies/Present.h"
#include "enemies/Scooter.h"
#include "enemies/PlimBoss.h"
#include "enemies/PlimSurfaceBoss.h"
#include "enemies/Zorbel.h"
#include "enemies/ZorbelBalloon.h"
#include "enemies/ZorbelRoamer.h"
#include "net/RPC.h"
#include "weapons/BulletFork.h"
#include "weapons/BulletGatling.h"
#include "weapons/BulletLightning.h"
#include "weapons/BulletZigZag.h"
#include "weapons/CollectibleAtom.h"
#include "weapons/CollectibleCoin.h"
#include "weapons/CollectibleFood.h"
#include "weapons/CollectibleGift.h"
#include "weapons/LaserRay.h"
#include "weapons/TaperBeamRed.h"
#include "world/PlayerInfo.h"
#include "world/PlayerObject.h"

#include <functional>
#include <vector>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void checkWorld(NetRole& role)
{
    for (const auto& [uid, object] : role.objectMap) {
        if (object->objectUID != int32_t(uid))
            std::abort();
        int depth = 0;
        for (BasicLink* up = object->pParent; up; up = up->pParent)
            if (++depth > int(role.objectMap.size()) + 1)
                std::abort();
    }
}

std::vector<const RuntimeClass*> callClasses()
{
    RuntimeClassManager& registry = RuntimeClassManager::getInstance();
    registry.buildClassArray();
    std::vector<const RuntimeClass*> calls;
    for (const RuntimeClass* record : registry.classArray)
        if (record != &RPC::classRecord && record->isDerivedFrom(&RPC::classRecord))
            calls.push_back(record);
    return calls;
}

std::unique_ptr<Packet> scriptedCalls(const uint8_t* data, size_t size, uint32_t nextUID)
{
    static const std::vector<const RuntimeClass*> calls = callClasses();
    Packet written;
    for (size_t at = 0; at + 6 <= size; at += 6) {
        uint8_t code = 3;
        written.doBits(code, 2);
        const RuntimeClass* record = calls[data[at] % calls.size()];
        written.doClassID(record);
        uint32_t target = data[at + 1] % (nextUID + 1);
        written.doUInt(target);
        uint32_t arguments = uint32_t(data[at + 2]) | uint32_t(data[at + 3]) << 8 | uint32_t(data[at + 4]) << 16 |
                             uint32_t(data[at + 5]) << 24;
        written.doRaw(arguments);
    }
    return Packet::fromBytes(written.data(), written.usedLength());
}

// One of each kind of shot and pick-up, launched by the server, so that
// scripted calls find them as targets.
void addShotsAndPickups(LoopbackWorld& world)
{
    world.asServer([&] {
        PlayerInfo* player = world.player(0);
        KivBase* shots = world.worldController(*world.server)->layer(WorldController::LAYER_PLAYER_SHOT);
        KivBase* pickups = world.worldController(*world.server)->layer(WorldController::LAYER_PICKUP);
        auto add = [&](GameObject* made, KivBase* layer, const std::function<void()>& launch) {
            world.server->registerObject(made);
            launch();
            made->rpcNetPostReplicate();
            made->rpcNetOnInitialState();
            layer->rpcAddChild(made);
        };
        auto* coin = new CollectibleCoin;
        add(coin, pickups, [&] { coin->launch(1, 0.0f, 0.0f); });
        auto* food = new CollectibleFood;
        add(food, pickups, [&] { food->launch(8, 10.0f, 0.0f); });
        auto* gift = new CollectibleGift;
        add(gift, pickups, [&] { gift->launch(3, 20.0f, 0.0f); });
        auto* atom = new CollectibleAtom;
        add(atom, pickups, [&] { atom->launch(30.0f, 0.0f); });
        auto* fork = new BulletFork;
        add(fork, shots, [&] { fork->launch(player, 0.0f, -100.0f, 1.5f); });
        auto* streak = new BulletGatling;
        add(streak, shots, [&] { streak->launch(player, 0.0f, -100.0f, 1.5f, 1000.0f); });
        auto* ray = new LaserRay;
        add(ray, shots, [&] { ray->launch(player, 0.0f, 20.0f, 1.5f); });
        auto* beam = new BulletLightning;
        add(beam, shots, [&] { beam->launch(player, 0.0f, 20.0f, 1.5f, 0.8f, 10, 1.0f); });
        auto* taper = new TaperBeamRed;
        add(taper, shots, [&] { taper->launch(player->getShip(), 0.0f, 100.0f, -1.5f, 0.2f, 0.5f); });
        auto* bolt = new BulletZigZag;
        add(bolt, shots, [&] { bolt->launch(0.0f, 200.0f, -1.5f, 100.0f); });
        KivBase* enemyShots = world.worldController(*world.server)->layer(WorldController::LAYER_ENEMY_SHOT);
        auto* egg = new Egg;
        add(egg, enemyShots, [&] { egg->launch(50.0f, 100.0f, -1.5f, 50.0f, true, false); });
        KivBase* enemies = world.worldController(*world.server)->layer(WorldController::LAYER_ENEMY);
        auto* releaser = new GroupReleaser;
        add(releaser, enemies, [&] { releaser->construct(0.0, 5.0, 5.0); });
        auto* bird = new Zorbel;
        world.server->registerObject(bird);
        bird->construct();
        bird->rpcNetPostReplicate();
        bird->rpcNetOnInitialState();
        releaser->holdMember(bird);
        auto* held = new ZorbelRoamer;
        world.server->registerObject(held);
        held->construct();
        held->rpcNetPostReplicate();
        held->rpcNetOnInitialState();
        releaser->holdMember(held);
        auto* balloon = new ZorbelBalloon;
        add(balloon, enemies, [&] { balloon->construct(3); });
        auto* ship = new EggShip;
        add(ship, enemies, [&] { ship->construct(); });
        auto* shell = new PlimSurfaceBoss;
        add(shell, enemies, [&] { shell->construct(); });
        auto* plim = new PlimBoss;
        add(plim, enemies, [&] { plim->construct(); });
    });
    world.frames(10);
}

// One rock, saucer, present, rocket and scooter of each kind in the enemy
// layer, made by the server as the waves make them.
void addCraft(LoopbackWorld& world)
{
    world.asServer([&] {
        KivBase* enemies = world.worldController(*world.server)->layer(WorldController::LAYER_ENEMY);
        auto add = [&](Enemy* made, const std::function<void()>& construct) {
            world.server->registerObject(made);
            construct();
            made->rpcNetPostReplicate();
            made->rpcNetOnInitialState();
            enemies->rpcAddChild(made);
        };
        auto* comet = new Comet;
        add(comet, [&] { comet->construct(-100.0f, 100.0f, 20.0f, 0.5f, 0.5f); });
        auto* rock = new Asteroid;
        add(rock, [&] { rock->construct(1, 100.0f, 100.0f, 20.0f, 2.5f, 2); });
        auto* saucer = new FlyingSaucer;
        add(saucer, [&] { saucer->construct(3); });
        auto* box = new Present;
        add(box, [&] { box->construct(0.0f, 150.0f, 10.0f, 3.0f, 0.7f); });
        auto* rocket = new HomingRocket;
        add(rocket, [&] { rocket->construct(50.0f); });
        auto* scooter = new Scooter;
        add(scooter, [&] { scooter->construct(); });
    });
    world.frames(10);
}

// The frames the world plays on, each finished as the program finishes a
// frame it did not step itself.
void playOn(HeadlessProgram& program, LoopbackWorld& world, int frames)
{
    for (int i = 0; i < frames; ++i) {
        world.frame();
        program.finishSteppedFrame();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    HeadlessProgram& program = gameAtMainMenu();
    HeadlessGameWorld world(1, NetRole::GAME_LOCAL, LineConditions{});
    if (!world.runUntil([&] { return world.allJoined(); }, 10.0))
        std::abort();
    addShotsAndPickups(world);
    addCraft(world);
    bool bToClient = data[0] & 1;
    NetRole& receiver = bToClient ? static_cast<NetRole&>(*world.clients[0]) : *world.server;
    std::unique_ptr<Packet> payload = data[0] & 2 ? scriptedCalls(data + 1, size - 1, uint32_t(receiver.nextObjectUID))
                                                  : Packet::fromBytes(data + 1, int32_t(size - 1));
    payload->senderHostUID = bToClient ? world.server->hostUID : world.hostOf(0);
    world.asRole(receiver, [&] { receiver.processPayload(*payload); });
    playOn(program, world, 100);
    for (NetRole* role : world.roles())
        checkWorld(*role);
    return 0;
}
