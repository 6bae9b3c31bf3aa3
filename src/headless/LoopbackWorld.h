#pragma once
// A whole networked world in one process: a server role and client roles over
// the emulated loopback, all on a clock stepped 100 times a second, with the
// world root, the input of each player injected, and compare(), which tells
// whether every machine holds the same world: the same objects under the
// same UIDs, classes and parents, the same UID counter and network
// generator, the same discrete state and positions within the 16-bit wire
// precision. What the world is made of (the controller, the ship's
// equipment, the presentation, the pause menu) is whatever the caller has
// installed before open(); the roles are the classes makeServer and
// makeClient make.

#include "headless/LoopbackLine.h"

#include "core/KivCore.h"
#include "net/Client.h"
#include "net/Server.h"
#include "world/ControlSource.h"
#include "world/MyRootObject.h"
#include "world/WorldController.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class PlayerInfo;
class PlayerObject;

// Controls injected per client, found by the client's host UID when read
// (a client learns its UID only when it connects).
class InjectedControls : public ControlSource {
public:
    PlayerControls read(uint32_t hostUID, int32_t localPlayer) override;
    std::vector<NetRole*> clients;
    std::vector<PlayerControls> byClient;
};

// Whether two numbers are one value as it reaches a client: two 16-bit floats
// of one value differ by at most a part in 1024 of it.
bool nearOnWire(float a, float b);

class LoopbackWorld {
public:
    static constexpr double kFrame = 0.01;

    // Takes over the engine's core and the players' controls; the roles
    // start in open().
    explicit LoopbackWorld(int clients, int32_t gameType = NetRole::GAME_LOCAL, LineConditions line = {});
    virtual ~LoopbackWorld();

    // Makes the server and the clients and starts them; the server's root
    // makes its controller with the installed maker.
    void open();
    // Ends every role (before what they use is taken out).
    void close();

    // A client that joins the running game.
    Client& addClient();
    // One frame of 10 ms: the server, then every client. With tickSeconds,
    // the processor time of each role's tick, the server's first.
    void frame(std::vector<double>* tickSeconds = nullptr);
    void frames(int count);
    // Frames until done() holds or the seconds pass; whether it held.
    bool runUntil(const std::function<bool()>& done, double seconds);
    // Every client connected and holding a player and ship of its own.
    bool allJoined();
    // Runs until every machine agrees (or the seconds pass); the comparer's
    // report, empty when all machines are identical.
    std::string settle(double seconds = 30.0);
    // The comparer's report on the world as it stands; empty when equal.
    std::string compare();
    // The same report on one role against another that should hold the
    // same world (a client against the server, a playback against the
    // client it recorded); each line begins with who.
    std::string compareRoles(NetRole& reference, NetRole& other, const std::string& who);

    // A fresh client of game type 4 that plays back the recorded game in
    // the file, then frames in which only it runs (the game stands still)
    // until it has played the whole recording or the seconds pass; whether
    // it played to the end.
    bool playBack(const std::u16string& fileName, double seconds = 60.0);

    MyRootObject* root(NetRole& role) const;
    MyRootObject* serverRoot() const { return root(*server); }
    // The controller of the role's world, whichever maker made it.
    WorldController* worldController(NetRole& role) const;
    // The player of client i, on the given role (the server by default).
    PlayerInfo* player(int client, NetRole* on = nullptr);
    PlayerObject* ship(int client, NetRole* on = nullptr);
    PlayerControls& controls(int client);
    uint32_t hostOf(int client) const { return clients[size_t(client)]->hostUID; }
    // Runs code as the server role, as a tick of it would.
    void asServer(const std::function<void()>& code) { asRole(*server, code); }
    void asRole(NetRole& role, const std::function<void()>& code);
    // The server destroys every enemy in play: each touchable owner of a
    // circle in its controller's target list. How many it destroyed.
    int32_t killReleasedEnemies();
    // Every role: the server first, then the clients.
    std::vector<NetRole*> roles();

    LoopbackHost host;
    KivCore core;
    KivCore* previousCore;
    InjectedControls injected;
    // The program's controls, put back as the world ends.
    ControlSource* previousControls = nullptr;
    // Further checks of one object on the server against its client copy,
    // for the classes of the layers above the world: a report, or empty.
    std::vector<std::function<std::string(KivBase* onServer, KivBase* onClient)>> comparers;
    // Objects whose places the comparer leaves out, where the caller knows
    // the copies may stand apart by design (each machine stopped its world
    // at a moment of its own); a comparer above may check another place.
    std::function<bool(KivBase* onServer)> placeLeftOut;
    // Draws of the global generator made before each client's tick: looks may
    // draw as they please, a rule that draws would split the world.
    int extraClientDraws = 0;
    LineConditions line;
    int32_t gameType;
    int initialClients;
    std::unique_ptr<Server> server;
    std::vector<std::unique_ptr<Client>> clients;
    // The client that playBack made.
    std::unique_ptr<Client> playback;

protected:
    // The roles, as a test's world or the game's own makes them.
    virtual std::unique_ptr<Server> makeServer(int32_t type, int32_t maxClients);
    virtual std::unique_ptr<Client> makeClient(int32_t type, std::u16string name);

private:
    // The clock and the engine's frame step on by one frame.
    void stepClock();
};
