#pragma once
// The screen every game starts and ends on. It makes the network roles its
// game type needs, owns and ticks them, and arranges the game through eight
// states: registering with the master server, waiting for a match, for a
// remote client, contacting the host, creating the local client, waiting for
// it to connect, play, and stop. While a game is being arranged it shows
// status lines, a progress bar for the current wait and the buttons; while
// the game runs it draws the client's world instead; when the game ends it
// deletes the roles and hands back to the shell.
//
// Game types: 0 one computer, 1 two players at one computer (the second
// client reads the second key set and keeps silent), 2 a LAN game found by
// broadcast (nobody answering makes this computer the server), 3 an internet
// game arranged by the master server, 4 the playback of the recorded game.

#include "core/NetAddress.h"
#include "net/RefusalLimits.h"
#include "shell/ClientPresentation.h"
#include "shell/ContextMenu.h"

#include <array>
#include <functional>
#include <memory>
#include <string>

class GameClient;
class GameServer;
class MenuItemButton;
class MessageViewer;
class NetConnection;
class NetRole;
class Packet;
class ProfileData;
class ProgressBar;
class WorldMap;

class ContextNetManager : public ContextMenu {
public:
    enum NetState : int32_t {
        NETSTATE_REGISTERING = 1,
        NETSTATE_WAIT_MATCH = 2,
        NETSTATE_WAIT_REMOTE = 3,
        NETSTATE_CONTACT_HOST = 4,
        NETSTATE_CREATE_LOCAL = 5,
        NETSTATE_WAIT_LOCAL_CONNECT = 6,
        NETSTATE_PLAY = 7,
        NETSTATE_STOP = 8,
    };
    static constexpr uint16_t GAME_PORT = 23006;
    static constexpr int32_t kLanMaxPlayers = 4;
    static constexpr double kDefaultHeartbeatInterval = 600.0;
    // The waits of the states, in seconds.
    static constexpr double kRegisterWait = 3.0;
    static constexpr int32_t kRegisterAttempts = 3;
    static constexpr double kMatchWait = 10.0;
    static constexpr double kRemoteWait = 5.0;
    static constexpr double kContactHostWait = 3.0;
    static constexpr double kLocalConnectWait = 5.0;
    // A host that probes a new player postpones its next heartbeat this long.
    static constexpr double kHeartbeatAfterProbe = 5.0;

    ContextNetManager(int32_t gameType, bool bFriendsGame, bool bDoNotMatch);
    ~ContextNetManager() override;

    // The network manager of the game being played, or null.
    static ContextNetManager* current();
    // "crash.QZ7.net", in the data folder: the recorded game played back.
    static std::u16string getPlaybackFileName();
    static std::u16string getPlaybackPath();
    // What the roles hand over: a datagram from the master server's address
    // while a manager exists goes to the manager (true); any other to the
    // connection layer (false).
    static bool takeMasterServerDatagram(Packet& datagram);
    // "SERVER failure: ..." or "CLIENT failure: ..." among the status lines.
    static void reportRoleFailure(const NetRole& role, const std::u16string& reason);

    // (Re)starts the set-up for the game type: the TRYAGAIN button too.
    void start();
    void startLocalGame();
    void startTwoPlayerGame();
    void startAnyway();
    // Deletes the roles, the map marker and the socket.
    void reset();

    void tickContents(double time, double dt) override;
    void renderContents() override;
    void onActivate(bool first) override;
    void onClose(bool closed) override;
    void onStateChange() override;
    void onTimeout();

    void sendHeartbeat(bool bReplyRequested, bool bHosting);
    void sendProbe(const NetAddress& address);
    void sendUnregister();
    void onInGameMasterServerPacket(Packet& packet);

    // Engine time without the time taken out while the engine did not run.
    double runningTime() const;
    // A state change; the state that is already current changes nothing.
    void gotoState(int32_t newState);
    void addStatus(const std::u16string& line);
    // The game is under way: a client that is connected or plays back.
    bool isGameUnderWay() const;

    MessageViewer* statusViewer = nullptr;
    int32_t gameType;
    bool bFriendsGame;
    bool bDoNotMatch;
    double countdown = 0.0;
    double countdownTotal = 0.0;
    int32_t attempts = 0;
    double heartbeatInterval = kDefaultHeartbeatInterval;
    double nextHeartbeatTime = 0.0;
    std::unique_ptr<NetConnection> masterConnection;
    std::unique_ptr<GameServer> server;
    std::unique_ptr<GameClient> client;
    std::unique_ptr<GameClient> secondClient;
    NetAddress peerAddress;
    bool bHostLocally = false;
    WorldMap* locationMarker = nullptr;
    ProgressBar* progressBar = nullptr;
    MenuItemButton* cancelButton = nullptr;
    MenuItemButton* tryAgainButton = nullptr;
    MenuItemButton* startAnywayButton = nullptr;
    // What the game's client worlds show and play here, for the manager's
    // life: out again only after the roles and their worlds are gone.
    ClientPresentation presentation;
    // The profile the worlds read before this game.
    ProfileData* previousProfile = nullptr;

private:
    // Lines of datagrams from the master server's address, which anyone can
    // forge as fast as his line allows.
    enum MasterLine : int32_t { DAMAGED_REPLY, IN_GAME_DATAGRAM, MATCH_FOR_PEER, PROBE_SENT, MASTER_LINES };

    std::unique_ptr<GameServer> makeServer(int32_t maxPlayers) const;
    std::unique_ptr<GameClient> makeClient() const;
    // A role's own connection on the address; null with a status line when
    // the address cannot be opened.
    std::unique_ptr<NetConnection> openConnection(const NetAddress& address);
    void startServer(GameServer& role, NetConnection* ownConnection);
    void startClientOf(GameClient& role, std::unique_ptr<NetConnection> ownConnection, NetConnection* shared,
                       const NetAddress& target);
    void enterState();
    void checkState();
    // The client has ended (its server dropped or refused it, or the
    // player's emergency exit): the reason is shown and the game stops.
    void stopIfClientQuit();
    void readMasterServerReply();
    void onMatch(bool bHostHere, const NetAddress& peer, const float location[3]);
    void becomeLanServer();
    void createLocalClient();
    void stop();
    void showButton(MenuItemButton* button, bool bShown);
    void processButtons();
    void tickRole(NetRole* role, double time, double dt);
    void startWait(double seconds);
    std::u16string text(int32_t id) const;
    void log(const char16_t* function, const std::u16string& message) const;
    // The line makeLine makes, unless one of its kind went within the last
    // second; then it is counted instead, and makeLine does not run.
    void logLimited(MasterLine kind, const std::function<std::u16string()>& makeLine);
    // The counts of lines held back, once no line of their kind has gone
    // for a second.
    void reportHeldBackMasterLines();

    std::array<LogLineLimiter, MASTER_LINES> masterLines;
    // The probes sent: a MATCH names any address, and anyone can send one
    // in the master server's name.
    ReplyLimiter probes;
};
