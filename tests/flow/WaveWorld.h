#pragma once
// Waves on the lockstep harness with the game's own controller: a wave is
// built by a call that every machine runs, as the controller's wave state
// does, into a releaser in the wave layer; then the world plays. Helpers
// count what a wave registered, find the server's objects on the clients,
// and hand a held group's members over at once.

#include "GameFlowWorld.h"

#include "support/EnemySprites.h"

#include "enemies/Enemy.h"
#include "enemies/EnemyGroup.h"
#include "enemies/GroupReleaser.h"
#include "flow/WaveBuilder.h"
#include "net/RPC.h"

#include <functional>
#include <vector>

// What the next wave call builds into the wave's releaser, on every
// machine; when empty, the controller's own choice for the wave number.
using WaveContent = std::function<Enemy*(WaveBuilder& builder)>;
extern WaveContent nextWaveContent;

// Sets the controller to the wave and builds it, on every machine.
class WaveTestBuildCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    WaveTestBuildCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    int32_t wave = 0;
};

class WaveWorld : public GameFlowWorld {
protected:
    WaveWorld()
    {
        ResourceManager& resources = *engine.engine->pResourceManager;
        addEnemySprites(resources, spriteHolder);
        // The loot birds drop when shot or rammed.
        addTestSprite(resources, spriteHolder, u"coin", 8, 16, 16);
        addTestSprite(resources, spriteHolder, u"food", 9, 24, 24);
        addTestSprite(resources, spriteHolder, u"redherring", 1, 24, 24);
        bAutokill = false;
    }
    ~WaveWorld() override { nextWaveContent = nullptr; }

    // A world whose flow waits in the running prologue wave (its stand-in
    // targets stay), so that the waves the tests build are left alone.
    LockstepWorld& startWaiting(int clients = 1, LineConditions line = {})
    {
        start(clients, NetRole::GAME_LOCAL, line);
        EXPECT_TRUE(playToState(GameController::STATE_WAVE_RUNNING, 120.0));
        return *world;
    }

    // The wave built on every machine, by content or by the controller's
    // choice for the wave number; the server's releaser. The UIDs the build
    // registered on the server are [firstUID, lastUID).
    GroupReleaser* build(int32_t wave, WaveContent content = nullptr)
    {
        nextWaveContent = std::move(content);
        world->asServer([&] {
            firstUID = world->server->nextObjectUID;
            WaveTestBuildCall call;
            call.target = server();
            call.wave = wave;
            call.callRemote();
            lastUID = world->server->nextObjectUID;
        });
        return dynamic_cast<GroupReleaser*>(server()->pWaveLayer->getFirstChild());
    }

    // The objects of class T the last build registered on the server, in
    // UID order.
    template <class T>
    std::vector<T*> built()
    {
        std::vector<T*> found;
        for (int32_t uid = firstUID; uid < lastUID; ++uid)
            if (auto* object = dynamic_cast<T*>(world->server->findObject(uint32_t(uid))))
                found.push_back(object);
        return found;
    }
    // The enemies the last build registered that are not groups.
    int32_t leafEnemies()
    {
        int32_t count = 0;
        for (Enemy* enemy : built<Enemy>())
            count += dynamic_cast<EnemyGroup*>(enemy) == nullptr;
        return count;
    }

    // The role's copy of a server object.
    template <class T>
    T* on(NetRole& role, const KivBase* onServer)
    {
        return dynamic_cast<T*>(role.findObject(uint32_t(onServer->objectUID)));
    }

    // Frames until the object is gone on every machine (or the seconds pass).
    bool goneEverywhere(int32_t uid, double seconds)
    {
        return world->runUntil([&] {
            for (NetRole* role : world->roles())
                if (role->findObject(uint32_t(uid)))
                    return false;
            return true;
        }, seconds);
    }

    int32_t firstUID = 0;
    int32_t lastUID = 0;
};
