#pragma once
// Waves on the lockstep harness with the game's own controller: a wave is
// built by a call that every machine runs, as the controller's wave state
// does, into a releaser in the wave layer; then the world plays. Helpers
// count what a wave registered, find the server's objects on the clients,
// and hand a held group's members over at once.

#include "GameFlowWorld.h"

#include "support/EnemySprites.h"
#include "support/WaveBuildCall.h"

#include "enemies/Enemy.h"
#include "enemies/EnemyGroup.h"
#include "enemies/GroupReleaser.h"
#include "flow/FormationGroup.h"
#include "flow/WaveBuilder.h"
#include "core/Utf8.h"
#include "net/RPC.h"
#include "text/Language.h"
#include "world/AttachNode.h"
#include "world/BezierMotion.h"
#include "world/BezierSegment.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

// The motions queued on an enemy's node, running one first.
inline std::vector<MotionController*> motionsOf(const Enemy& enemy)
{
    std::vector<MotionController*> found;
    for (ChildIterator walk(enemy.attachNode()); !walk.done(); walk.next())
        found.push_back(static_cast<MotionController*>(walk.current()));
    return found;
}

// The children of a parent as objects of class T (null where one is not).
template <class T>
std::vector<T*> childrenOf(KivBase* parent)
{
    std::vector<T*> found;
    for (ChildIterator walk(parent); !walk.done(); walk.next())
        found.push_back(dynamic_cast<T*>(walk.current()));
    return found;
}

// The points of a Bezier motion, each with its handle, as they were added.
inline std::vector<WaveBuilder::PathPoint> pathPoints(const BezierMotion& motion)
{
    std::vector<WaveBuilder::PathPoint> points;
    for (ChildIterator walk(const_cast<BezierPath::SegmentList*>(&motion.path.segments)); !walk.done(); walk.next()) {
        auto* segment = static_cast<BezierSegment*>(walk.current());
        if (points.empty())
            points.push_back({segment->startPoint, segment->startHandle});
        points.push_back({segment->endPoint, segment->endHandle});
    }
    return points;
}

// The line that names a wave in English, "Wave 12".
inline std::u16string waveLine(int32_t wave)
{
    return u"Wave " + utf8ToWide(std::to_string(wave));
}

// The enemy's way in: the first motion on its node, when it is a curve.
inline BezierMotion* entryOf(const Enemy& enemy)
{
    std::vector<MotionController*> motions = motionsOf(enemy);
    return motions.empty() ? nullptr : dynamic_cast<BezierMotion*>(motions.front());
}

// A point of a path with its handle, as a test expects it.
struct PathExpectation {
    float x, y, hx, hy;
};

// The path's points and handles, within a hundredth of a pixel.
inline void expectPath(const BezierMotion& path, std::initializer_list<PathExpectation> expected, const std::string& what)
{
    std::vector<WaveBuilder::PathPoint> points = pathPoints(path);
    ASSERT_EQ(points.size(), expected.size()) << what;
    size_t i = 0;
    for (const PathExpectation& want : expected) {
        EXPECT_NEAR(points[i].position.x, want.x, 0.01f) << what << " point " << i;
        EXPECT_NEAR(points[i].position.y, want.y, 0.01f) << what << " point " << i;
        EXPECT_NEAR(points[i].handle.x, want.hx, 0.01f) << what << " handle " << i;
        EXPECT_NEAR(points[i].handle.y, want.hy, 0.01f) << what << " handle " << i;
        ++i;
    }
}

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
        // The drones' warning flash, zap and sparks, the saucers' bolts, and
        // the sparks of a comet or a rock shot down.
        addTestSprite(resources, spriteHolder, u"flareBig", 1, 64, 64);
        addTestSprite(resources, spriteHolder, u"spark", 2, 8, 8);
        addTestSprite(resources, spriteHolder, u"flareSmall", 4, 16, 16);
        addTestSprite(resources, spriteHolder, u"laserGreen", 1, 64, 8);
        addTestSprite(resources, spriteHolder, u"bulletZigZag", 1, 16, 32);
        bAutokill = false;
    }
    ~WaveWorld() override { nextWaveContent = nullptr; }

    // A world whose flow waits in the running prologue wave (its stand-in
    // targets stay), so that the waves the tests build are left alone.
    LockstepWorld& startWaiting(int clients = 1, LineConditions line = {})
    {
        world.reset();
        start(clients, NetRole::GAME_LOCAL, line);
        // The ships wait in the bottom left corner, out of the birds' way.
        for (int i = 0; i < clients; ++i) {
            world->controls(i).pointerX = -370.0f;
            world->controls(i).pointerY = -165.0f;
        }
        EXPECT_TRUE(playToState(GameController::STATE_WAVE_RUNNING, 120.0));
        return *world;
    }

    // The wave built on every machine, by content or by the controller's
    // choice for the wave number; the server's releaser. The UIDs the build
    // registered on the server are [firstUID, lastUID); generatorBefore is
    // the server's network generator as the build found it.
    GroupReleaser* build(int32_t wave, WaveContent content = nullptr)
    {
        nextWaveContent = std::move(content);
        world->asServer([&] {
            firstUID = world->server->nextObjectUID;
            generatorBefore = world->server->random;
            WaveTestBuildCall call;
            call.target = server();
            call.wave = wave;
            call.callRemote();
            lastUID = world->server->nextObjectUID;
        });
        return dynamic_cast<GroupReleaser*>(server()->pWaveLayer->getFirstChild());
    }

    // What the generator returned, held by the wave's releaser.
    template <class T>
    static T* rootOf(GroupReleaser& releaser)
    {
        return dynamic_cast<T*>(releaser.heldMembers()->getFirstChild());
    }

    // Runs draws on the server as a build does, with both execution flags
    // set: a test replays a build's draws from a copy of the server's
    // generator taken before it.
    void inServerLockstep(const std::function<void()>& draws)
    {
        world->asServer([&] {
            NetRole& role = *world->server;
            const bool bWasServer = role.bExecutesOnServer;
            const bool bWasClient = role.bExecutesOnClient;
            role.bExecutesOnServer = role.bExecutesOnClient = true;
            draws();
            role.bExecutesOnServer = bWasServer;
            role.bExecutesOnClient = bWasClient;
        });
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

    // Where every client's copy of the last build differs from the server:
    // an object missing or of another class, another parent, touchability
    // or hit points. Empty when they agree.
    std::string membershipReport()
    {
        std::string report;
        for (int32_t uid = firstUID; uid < lastUID; ++uid) {
            KivBase* original = world->server->findObject(uint32_t(uid));
            for (auto& client : world->clients) {
                KivBase* copy = client->findObject(uint32_t(uid));
                const std::string at = "UID " + std::to_string(uid) + ": ";
                if (!original || !copy) {
                    if (original != nullptr || copy != nullptr)
                        report += at + (copy ? "only on the client\n" : "only on the server\n");
                    continue;
                }
                if (original->getRuntimeClass() != copy->getRuntimeClass())
                    report += at + "another class\n";
                const auto* parent = static_cast<KivBase*>(original->pParent);
                const auto* copyParent = static_cast<KivBase*>(copy->pParent);
                if ((parent ? parent->objectUID : 0) != (copyParent ? copyParent->objectUID : 0))
                    report += at + "another parent\n";
                auto* enemy = dynamic_cast<Enemy*>(original);
                auto* enemyCopy = dynamic_cast<Enemy*>(copy);
                if (enemy && enemyCopy &&
                    (enemy->bUntouchable != enemyCopy->bUntouchable || enemy->hitPoints != enemyCopy->hitPoints))
                    report += at + "another touchability or hit points\n";
            }
        }
        return report;
    }

    // The same once the clients have caught up (or five seconds passed).
    std::string membershipReportSettled(double seconds = 5.0)
    {
        std::string report;
        world->runUntil([&] { return (report = membershipReport()).empty(); }, seconds);
        return report;
    }

    // The server shoots every enemy in play, frame after frame, until the
    // wave is over; then every machine must hold the same world (ids,
    // classes, generator, positions): the comparer's report.
    std::string shootDownAndCompare(int32_t releaserUID)
    {
        if (!world->runUntil([&] {
                world->killReleasedEnemies();
                return world->server->findObject(uint32_t(releaserUID)) == nullptr;
            }, 120.0))
            return "the wave did not end";
        return world->settle(60.0);
    }

    // The wave built on every machine and played for the seconds: the
    // clients agree on who is in play and held (the formations move on
    // the clients a network tick behind, so positions are compared once
    // the wave is shot down); then the whole world. Reports, empty when
    // all agree.
    std::string playInLockstep(int32_t wave, double seconds, WaveContent content = nullptr)
    {
        startWaiting();
        world->extraClientDraws = 3;
        const int32_t uid = build(wave, std::move(content))->objectUID;
        world->frames(int(seconds / LockstepWorld::kFrame));
        return membershipReportSettled() + shootDownAndCompare(uid);
    }

    // The same over a bad line (30 % loss, 200 +- 100 ms), a second client
    // joining after the seconds. While rows still enter and leave, a client
    // a few resends behind may never hold the server's membership of the
    // moment; the wave ends by itself or stands still well within two
    // minutes, and then they must agree.
    std::string playOverABadLineWithALateJoiner(int32_t wave, double seconds, WaveContent content = nullptr)
    {
        startWaiting(1, kLossyLine);
        world->extraClientDraws = 3;
        const int32_t uid = build(wave, std::move(content))->objectUID;
        world->frames(int(seconds / LockstepWorld::kFrame));
        world->addClient();
        if (!world->runUntil([&] { return world->allJoined(); }, 60.0))
            return "the late client did not join";
        return membershipReportSettled(120.0) + shootDownAndCompare(uid);
    }

    // Nobody shoots a wave whose generator returned a group that keeps one
    // releaser of birds in play: the first bird leaves at the end of its
    // path (within pathSeconds), each releaser enters only once every bird
    // of the one before is gone, and the wave ends by itself; then every
    // machine holds the same world. A report, empty when all holds.
    std::string playUnshotInTurn(GroupReleaser& wave, double pathSeconds)
    {
        auto* inTurn = dynamic_cast<FormationGroup*>(wave.heldMembers()->getFirstChild());
        if (!inTurn)
            return "no group keeping one releaser in play";
        std::vector<GroupReleaser*> releasers = childrenOf<GroupReleaser>(inTurn->heldMembers());
        if (releasers.empty() || !releasers[0] || !releasers[0]->heldMembers()->getFirstChild())
            return "no bird in the first releaser";
        auto* firstBird = static_cast<Enemy*>(releasers[0]->heldMembers()->getFirstChild());
        const int32_t firstBirdUID = firstBird->objectUID;
        if (!world->runUntil([&] { return !firstBird->bUntouchable; }, 0.5))
            return "the first bird did not enter";
        if (!goneEverywhere(firstBirdUID, pathSeconds))
            return "the first bird stayed after its path";
        for (size_t i = 1; i < releasers.size(); ++i) {
            const int32_t before = releasers[i - 1]->objectUID;
            if (!world->runUntil([&] { return releasers[i]->getParent() == inTurn; }, 2.0 * pathSeconds))
                return "releaser " + std::to_string(i) + " did not follow";
            if (world->server->findObject(uint32_t(before)))
                return "releaser " + std::to_string(i) + " entered before the one before it was gone";
        }
        if (!goneEverywhere(wave.objectUID, 2.0 * pathSeconds))
            return "the wave did not end";
        return world->settle();
    }

    int32_t firstUID = 0;
    int32_t lastUID = 0;
    NetRandom generatorBefore;
};
