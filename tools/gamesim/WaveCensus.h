#pragma once
// What each wave of a simulated game built, machine by machine. The server
// is imaged at the end of the frame in which its controller built the wave:
// the UIDs the build registered, each object's class, parent and state, the
// place and heading of each object the build put on the play field, the UID
// counter and the network generator. The client is held against that image
// in each frame of its own wave build; the first frame in which it agrees
// passes the wave, and a client that leaves the build state without agreeing
// fails it. Each wave prints its line (what built it, its leaf enemies, the
// music and the stars' speed) and the outcome of its check.

#include "net/NetRandom.h"

#include <cstdint>
#include <cstdio>
#include <deque>
#include <string>
#include <vector>

class GameController;
class KivBase;
class LoopbackWorld;
class NetRole;
class WorldController;

class WaveCensus {
public:
    // Before each frame of the world.
    void beforeFrame(LoopbackWorld& world);
    // After each frame of the world.
    void afterFrame(LoopbackWorld& world);
    // At the end of the game: a wave the client has still not agreed on
    // fails.
    void finish();

    // Whether the object is a shot: a child of one of the controller's
    // shot layers, the players' or the enemies'.
    static bool isShot(WorldController& controller, const KivBase* object);

    // Where the lines go.
    std::FILE* lines = stdout;
    int32_t wavesAlike = 0;
    int32_t wavesDiffering = 0;

private:
    struct Entry {
        int32_t uid;
        std::u16string className;
        int32_t parentUID;
        int32_t state = 0;
        // A shot: one fired in the frame of the build may already be gone
        // when a client builds the wave, having hit or left the field.
        bool bShot = false;
        // The C++ type's name, for the reports: the registry's is not meant
        // for reading.
        std::string typeName = "(none)";
        // An object of the play field: where it is and where it heads.
        bool bPlaced = false;
        float x = 0.0f;
        float y = 0.0f;
        float heading = 0.0f;
    };
    struct Image {
        int32_t wave = -1;
        std::string what;
        int32_t nextUID = 0;
        NetRandom random;
        std::vector<Entry> objects;
    };

    // A wave the server built that a client has still to agree on.
    struct Pending {
        size_t client = 0;
        Image server;
        int32_t leafEnemies = 0;
        int32_t firstUID = 0;
        bool bClientSeenBuilding = false;
        std::string report = " the client was never seen building the wave";
    };

    static Entry entryOf(int32_t uid, KivBase* object);
    // Where one object's copy differs from the server's; empty when alike.
    static std::string entryDifferences(const Entry& original, const Entry& copy);
    static Image imageOf(NetRole& role, GameController& controller, int32_t firstUID, int32_t lastUID);
    // Where the client's image differs from the server's; empty when alike.
    static std::string differences(const Image& server, const Image& client);
    // The UIDs the client holds beyond the server's build must be the
    // server's later spawns: handed out by the server, of the same class.
    static std::string laterSpawnsDiffer(LoopbackWorld& world, NetRole& client, int32_t serverNextUID,
                                         int32_t clientNextUID);
    // The wave's leaf enemies on the server: the registered enemies that are
    // not groups; none on a boss wave, whose bosses are not counted.
    static int32_t leafEnemies(NetRole& server, const GameController& controller, int32_t firstUID, int32_t lastUID);
    // Holds the client against the oldest pending wave; whether that wave
    // is settled.
    bool checkClient(LoopbackWorld& world, GameController& client, Pending& wave);
    void printWaveLine(const GameController& client, const Pending& wave) const;
    void settle(const Pending& wave, bool alike);

    int32_t serverUIDBeforeFrame = 0;
    int32_t serverPreviousState = -1;
    // Over a bad line a client may lag a wave or more behind: the waves
    // each client has still to agree on. A player who joins later is given
    // the world and holds it against the waves built after.
    std::vector<std::deque<Pending>> pending;
};
