#pragma once
// Enemies on the lockstep harness: the shots' world with the sprites the
// enemies show, players in play, enemies made by the server as the waves
// make them, hits that run on every machine as a shot's impact does, and a
// comparer that also checks every enemy's hit points.

#include "support/EnemySprites.h"
#include "support/ShotWorld.h"

#include "enemies/Enemy.h"
#include "net/RPC.h"
#include "world/HitCircle.h"

#include <array>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

// The impact of a shot: the enemy takes a hit on every machine; with a
// second target, that one takes the same hit next in the same body, as in a
// blast.
class EnemyTestHitCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    EnemyTestHitCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    GameObject* attacker = nullptr;
    int32_t damage = 0;
    int32_t kind = 0;
    float x = 0.0f;
    float y = 0.0f;
    HitCircle* circle = nullptr;
    GameObject* second = nullptr;
    HitCircle* secondCircle = nullptr;
};

// The tuning the next test enemy is built with, on every machine.
struct Tuning {
    double intervalMin = 0.0;
    double intervalMax = 0.0;
    double initialDelay = 0.0;
    int32_t perBurst = 1;
    double spacing = 0.0;
    int32_t points = 1000;
    std::array<float, Enemy::LOOT_KIND_COUNT> probability{};
    std::array<int32_t, Enemy::LOOT_KIND_COUNT> count{};
};
extern Tuning nextTuning;

// An enemy whose attacks each machine writes down with the time of the tick
// that made them.
class TestEnemy : public Enemy {
public:
    KIV_DECLARE_CLASS()
    TestEnemy()
    {
        actionIntervalMin = nextTuning.intervalMin;
        actionIntervalMax = nextTuning.intervalMax;
        actionInitialDelay = nextTuning.initialDelay;
        actionsPerBurst = nextTuning.perBurst;
        actionBurstSpacing = nextTuning.spacing;
        pointValue = nextTuning.points;
        lootProbability = nextTuning.probability;
        lootCount = nextTuning.count;
    }
    void tick(double time, double dt) override
    {
        lastTick = time;
        Enemy::tick(time, dt);
    }
    void attack(float, float, float, int32_t code) override
    {
        attackTimes.push_back(lastTick);
        codes.push_back(code);
    }
    double lastTick = 0.0;
    std::vector<double> attackTimes;
    std::vector<int32_t> codes;
};

// The construct call of the test enemies: parts, hit points, one circle,
// the place; every machine.
class TestEnemyConstructCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    TestEnemyConstructCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    float x = 0.0f;
    float y = 0.0f;
    int32_t hitPoints = 0;
    float radius = 0.0f;
};

// A blast: every target circle's owner that is not untouchable takes the hit
// on every machine.
class EnemyTestBlastCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    EnemyTestBlastCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    int32_t damage = 0;
};

inline std::string compareEnemies(KivBase* onServer, KivBase* onClient)
{
    auto* a = dynamic_cast<Enemy*>(onServer);
    if (!a)
        return "";
    auto* b = static_cast<Enemy*>(onClient);
    if (a->hitPoints == b->hitPoints)
        return "";
    char text[96];
    std::snprintf(text, sizeof text, "enemy %d: hit points %d against %d", a->objectUID, a->hitPoints, b->hitPoints);
    return text;
}

class EnemyWorld : public ShotWorld {
public:
    explicit EnemyWorld(int clients = 1, LineConditions line = {}) : ShotWorld(clients, line)
    {
        addEnemySprites(sheet);
        world.comparers.push_back(compareEnemies);
    }

    // The server makes an enemy as a wave does: registered, its construct
    // call (made by construct, run as the server), post-replication and
    // initial state, then into the enemy layer.
    template <class T>
    T* spawn(const std::function<void(T&)>& construct)
    {
        return fire<T>(construct, WorldController::LAYER_ENEMY);
    }

    // A test enemy at (x, y) with a circle of radius 16, made as the server
    // (the caller runs as it) and put where place says (the enemy layer by
    // default).
    template <class T = TestEnemy>
    T* makeTestEnemy(float x, float y, int32_t hitPoints, const std::function<void(T*)>& place = nullptr)
    {
        T* made = new T;
        world.server->registerObject(made);
        TestEnemyConstructCall call;
        call.target = made;
        call.x = x;
        call.y = y;
        call.hitPoints = hitPoints;
        call.radius = 16.0f;
        call.callRemote();
        made->rpcNetPostReplicate();
        made->rpcNetOnInitialState();
        if (place)
            place(made);
        else
            world.controller(*world.server)->layer(WorldController::LAYER_ENEMY)->rpcAddChild(made);
        return made;
    }

    // The same as the server, then frames until every machine has it.
    template <class T = TestEnemy>
    T* spawnTestEnemy(float x, float y, int32_t hitPoints, const std::function<void(T*)>& place = nullptr)
    {
        T* made = nullptr;
        world.asServer([&] { made = makeTestEnemy<T>(x, y, hitPoints, place); });
        EXPECT_TRUE(everywhere(made->objectUID));
        return made;
    }

    // A shot's hit on every machine, from the attacker (the ship of client
    // 0 by default, so that its player scores), through the enemy's first
    // circle.
    void hit(Enemy* enemy, int32_t damage, int32_t kind = 2, GameObject* attacker = nullptr)
    {
        world.asServer([&] {
            EnemyTestHitCall call;
            call.target = enemy;
            call.attacker = attacker ? attacker : world.ship(0);
            call.damage = damage;
            call.kind = kind;
            call.x = enemy->position.x;
            call.y = enemy->position.y;
            call.circle = enemy->firstCircle();
            call.callRemote();
        });
    }

    // A blast over every enemy on every machine, by the ship of client 0.
    void blast(int32_t damage)
    {
        world.asServer([&] {
            EnemyTestBlastCall call;
            call.target = world.ship(0);
            call.damage = damage;
            call.callRemote();
        });
    }

    // Frames until every machine has the object (true) or the time passes.
    bool everywhere(int32_t uid, double seconds = 10.0)
    {
        return world.runUntil([&] {
            for (NetRole* role : world.roles())
                if (!role->findObject(uint32_t(uid)))
                    return false;
            return true;
        }, seconds);
    }

    // The children of a layer on a role.
    int32_t countIn(NetRole& role, WorldController::Layer layer)
    {
        return world.controller(role)->layer(layer)->countChildren();
    }

    // A layer of the world on a role.
    KivBase* layerOf(NetRole& role, WorldController::Layer layer) { return world.controller(role)->layer(layer); }

    // How many times the sound of that name played on a host.
    int soundsOnHost(uint32_t host, const std::u16string& name)
    {
        int count = 0;
        for (const std::u16string& played : world.presentation.of(host, u"sound"))
            count += played == name;
        return count;
    }

    // How many times the sound of that name played on a client's machine.
    int sounds(const std::u16string& name, int client = 0) { return soundsOnHost(world.hostOf(client), name); }
};
