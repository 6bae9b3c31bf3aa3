/*
 * Checks, wave by wave, that each client builds the same objects as the server. beforeFrame notes
 * the server's UID counter, so afterFrame knows which UIDs the frame registered. When the server's
 * controller enters STATE_NEXT_WAVE, afterFrame images that UID range and queues it for every
 * client that already has a game controller. Each client's queue is then checked oldest first, and
 * each settled wave is printed and counted. finish fails whatever is left, so beforeFrame must
 * precede each frame and afterFrame follow it.
 */
#include "WaveCensus.h"

#include "BossFights.h"

#include "core/Utf8.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyGroup.h"
#include "flow/ContextStarfield.h"
#include "flow/GameController.h"
#include "headless/LoopbackWorld.h"
#include "world/GameObject.h"
#include "world/PlayerObject.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <typeinfo>

namespace {

GameController* controllerOf(LoopbackWorld& world, NetRole& role)
{
    return dynamic_cast<GameController*>(world.worldController(role));
}

bool isInside(const KivBase* object, const KivBase* ancestor)
{
    // The walk starts at the object itself, so an object counts as inside itself; a null ancestor
    // gives false.
    for (const BasicLink* link = object; link && ancestor; link = link->pParent)
        if (link == ancestor)
            return true;
    return false;
}

// Whether the controller has just entered the state that builds a wave.
bool entersWaveBuild(const GameController* controller, int32_t previousState)
{
    // Comparing with the previous state images a build once, even if the controller stays in the
    // build state for several frames.
    return controller && controller->state == GameController::STATE_NEXT_WAVE &&
           previousState != GameController::STATE_NEXT_WAVE;
}

}  // namespace

void WaveCensus::beforeFrame(LoopbackWorld& world)
{
    serverUIDBeforeFrame = world.server->nextObjectUID;
}

void WaveCensus::afterFrame(LoopbackWorld& world)
{
    GameController* server = controllerOf(world, *world.server);
    // Grows the list when a player joins; queues already held are kept.
    pending.resize(world.clients.size());
    if (entersWaveBuild(server, serverPreviousState)) {
        const int32_t lastUID = world.server->nextObjectUID;
        Pending wave;
        // The range holds exactly this frame's registrations: a counter of 100 before and 130
        // after images UIDs 100 to 129.
        wave.server = imageOf(*world.server, *server, serverUIDBeforeFrame, lastUID);
        wave.leafEnemies = leafEnemies(*world.server, *server, serverUIDBeforeFrame, lastUID);
        wave.firstUID = serverUIDBeforeFrame;
        for (size_t i = 0; i < world.clients.size(); ++i) {
            Client& client = *world.clients[i];
            // Such a client gets no pending wave for this build.
            if (client.bAwaitingInitialState || !controllerOf(world, client))
                continue;
            wave.client = i;
            pending[i].push_back(wave);
        }
    }
    // With no server controller this is -1, so the next build state a controller shows counts as
    // entered.
    serverPreviousState = server ? server->state : -1;

    for (size_t i = 0; i < world.clients.size(); ++i) {
        GameController* client = controllerOf(world, *world.clients[i]);
        std::deque<Pending>& waves = pending[i];
        // Several waves may settle in one frame, which lets a lagging client catch up; the loop
        // stops at the first undecided wave. A wave decided with a non-empty report settles as
        // differing.
        while (client && !waves.empty() && checkClient(world, *client, waves.front())) {
            settle(waves.front(), waves.front().report.empty());
            waves.pop_front();
        }
    }
}

void WaveCensus::finish()
{
    for (std::deque<Pending>& waves : pending) {
        for (const Pending& wave : waves)
            settle(wave, false);
        waves.clear();
    }
}

bool WaveCensus::checkClient(LoopbackWorld& world, GameController& client, Pending& wave)
{
    const bool bBuilding = client.state == GameController::STATE_NEXT_WAVE && client.wave == wave.server.wave;
    // Outside its build for this wave number, the client has decided the wave once it has built
    // and left, or has reached a later wave; until then it keeps waiting.
    if (!bBuilding)
        return wave.bClientSeenBuilding || client.wave > wave.server.wave;
    // The wave line is printed once, on the first client's first frame of this build.
    if (!wave.bClientSeenBuilding && wave.client == 0)
        printWaveLine(client, wave);
    wave.bClientSeenBuilding = true;
    NetRole& role = *world.clients[wave.client];
    // The server's range end is used, so both images list the same UIDs in the same order.
    const Image copy = imageOf(role, client, wave.firstUID, wave.server.nextUID);
    // Recomputed each frame, the report holds only the latest frame's differences, which is what a
    // failed wave prints.
    wave.report = differences(wave.server, copy) + laterSpawnsDiffer(world, role, wave.server.nextUID, copy.nextUID);
    return wave.report.empty();
}

WaveCensus::Image WaveCensus::imageOf(NetRole& role, GameController& controller, int32_t first, int32_t last)
{
    Image image;
    image.wave = controller.wave;
    image.what = controller.waveGeneratorName;
    image.nextUID = role.nextObjectUID;
    image.random = role.random;
    for (int32_t uid = first; uid < last; ++uid) {
        KivBase* object = role.findObject(uint32_t(uid));
        Entry entry = entryOf(uid, object);
        // A UID with no object is never a shot.
        entry.bShot = object && isShot(controller, object);
        // Only what the build made moves alike from the build on: loot and
        // shots the server sent in the same frame have moved on a client by
        // as many frames as their message came before the build's.
        entry.bPlaced = entry.bPlaced && isInside(object, controller.pWaveLayer);
        image.objects.push_back(entry);
    }
    return image;
}

bool WaveCensus::isShot(WorldController& controller, const KivBase* object)
{
    const BasicLink* parent = object->pParent;
    return parent && (parent == controller.layer(WorldController::LAYER_PLAYER_SHOT) ||
                      parent == controller.layer(WorldController::LAYER_ENEMY_SHOT));
}

WaveCensus::Entry WaveCensus::entryOf(int32_t uid, KivBase* object)
{
    // typeName keeps its default "(none)", which entryDifferences uses to spot a missing copy.
    if (!object)
        return {uid, u"(none)", 0};
    const auto* parent = static_cast<KivBase*>(object->pParent);
    Entry entry{uid, object->getRuntimeClass()->name, parent ? parent->objectUID : 0, object->state};
    entry.typeName = typeid(*object).name();
    // Strips leading digits, such as a length prefix in the type's name: "5Enemy" becomes "Enemy".
    entry.typeName.erase(0, entry.typeName.find_first_not_of("0123456789"));
    // A ship is left out of the places: each machine smooths another
    // player's ship toward the latest place it heard of, and flies its own
    // on its own input ahead of the server.
    auto* placed = dynamic_cast<GameObject*>(object);
    if (placed && !dynamic_cast<PlayerObject*>(object)) {
        entry.bPlaced = true;
        entry.x = placed->position.x;
        entry.y = placed->position.y;
        entry.heading = placed->heading;
    }
    return entry;
}

std::string WaveCensus::entryDifferences(const Entry& original, const Entry& copy)
{
    const std::string where = " UID " + std::to_string(original.uid) + " (" + original.typeName + ")";
    // A server shot missing on the client is no difference.
    if (original.bShot && copy.typeName == "(none)")
        return "";
    // Only the first mismatch of an object is reported: class or parent, then state, then place.
    if (original.className != copy.className || original.parentUID != copy.parentUID)
        return " UID " + std::to_string(original.uid) + " is a " + original.typeName + " under " +
               std::to_string(original.parentUID) + " on the server, a " + copy.typeName + " under " +
               std::to_string(copy.parentUID) + " on the client;";
    if (original.state != copy.state)
        return where + " is in state " + std::to_string(original.state) + " on the server, " +
               std::to_string(copy.state) + " on the client;";
    // Places are compared only when both sides are placed, and only beyond what nearOnWire
    // accepts.
    if (original.bPlaced && copy.bPlaced &&
        (!nearOnWire(original.x, copy.x) || !nearOnWire(original.y, copy.y) ||
         !nearOnWire(original.heading, copy.heading))) {
        char text[160];
        std::snprintf(text, sizeof text, " at (%g, %g) heading %g on the server, (%g, %g) heading %g on the client;",
                      double(original.x), double(original.y), double(original.heading), double(copy.x),
                      double(copy.y), double(copy.heading));
        return where + text;
    }
    return "";
}

std::string WaveCensus::differences(const Image& server, const Image& client)
{
    std::string report;
    if (server.what != client.what)
        report += " built by " + server.what + " on the server, by " + client.what + " on the client;";
    // A client that took in the server's next frames in the same frame as
    // the build holds their spawns too: its counter may only be ahead.
    if (client.nextUID < server.nextUID)
        report += " next UID " + std::to_string(server.nextUID) + " on the server, " +
                  std::to_string(client.nextUID) + " on the client;";
    if (!(server.random == client.random))
        report += " the network random state differs;";
    // Both lists come from the same UID range, so they pair index by index.
    for (size_t i = 0; i < server.objects.size() && i < client.objects.size(); ++i)
        report += entryDifferences(server.objects[i], client.objects[i]);
    return report;
}

std::string WaveCensus::laterSpawnsDiffer(LoopbackWorld& world, NetRole& client, int32_t serverNextUID,
                                          int32_t clientNextUID)
{
    // Checked against the server's current counter, which may have moved past the build since the
    // image was taken.
    if (clientNextUID > world.server->nextObjectUID)
        return " the client registered UIDs the server has not handed out;";
    std::string report;
    // UIDs past the build's range and up to the client's counter; an object missing on either side
    // is skipped.
    for (int32_t uid = serverNextUID; uid < clientNextUID; ++uid) {
        KivBase* original = world.server->findObject(uint32_t(uid));
        KivBase* copy = client.findObject(uint32_t(uid));
        if (original && copy && original->getRuntimeClass() != copy->getRuntimeClass())
            report += " UID " + std::to_string(uid) + " after the build is another class on the client;";
    }
    return report;
}

int32_t WaveCensus::leafEnemies(NetRole& server, const GameController& controller, int32_t first, int32_t last)
{
    if (BossFights::onBossWave(controller))
        return 0;
    int32_t count = 0;
    for (int32_t uid = first; uid < last; ++uid) {
        KivBase* object = server.findObject(uint32_t(uid));
        // The bool adds 0 or 1, so enemy groups themselves are not counted.
        count += dynamic_cast<Enemy*>(object) != nullptr && dynamic_cast<EnemyGroup*>(object) == nullptr;
    }
    return count;
}

void WaveCensus::printWaveLine(const GameController& client, const Pending& wave) const
{
    // Without a starfield the stars' speed prints as 0.
    const float stars = client.pStarfield ? client.pStarfield->velocity.target.y : 0.0f;
    const char* what = client.waveGeneratorName[0] ? client.waveGeneratorName : "nothing";
    std::fprintf(lines, "wave %d: planet %d, wave %d of the planet, %s, %d enemies, music %d, stars %g\n",
                 client.wave, client.planet, client.waveInPlanet, what, wave.leafEnemies, client.music, double(stars));
}

void WaveCensus::settle(const Pending& wave, bool alike)
{
    // The first player's client is "the client"; a further one is named.
    const std::string who = wave.client == 0 ? "the client" : "client " + std::to_string(wave.client + 1);
    if (alike) {
        wavesAlike++;
        std::fprintf(lines, "wave %d built alike on the server and %s\n", wave.server.wave, who.c_str());
    } else {
        wavesDiffering++;
        std::fprintf(lines, "wave %d DIFFERS between the server and %s:%s\n", wave.server.wave, who.c_str(),
                     wave.report.c_str());
    }
}
