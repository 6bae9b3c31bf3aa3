/*
 * Runs one network game from its start until it ends, as a menu screen that shows status lines and
 * buttons and then steps aside for the game itself. The constructor installs this computer's
 * presentation and the player's world profile and calls start, which makes the server and client
 * roles the game type needs and picks the first state. gotoState runs onStateChange and enterState
 * for each new state, checkState polls every frame, and onTimeout acts when a state's countdown
 * runs out. Internet games register with a master server through heartbeats and wait for a match;
 * LAN games search by broadcast and become the server when no host answers. The static entry
 * points reach the running manager through one shared pointer.
 */
#include "shell/ContextNetManager.h"

#include "app/GameConfiguration.h"
#include "app/Global.h"
#include "app/MyGlobal.h"
#include "app/ProfileManager.h"
#include "core/DataFolder.h"
#include "core/ErrorManager.h"
#include "core/FormatString.h"
#include "core/GameIdentity.h"
#include "core/KivCore.h"
#include "core/Logger.h"
#include "core/Packet.h"
#include "core/ResourceManager.h"
#include "core/TimeKeeper.h"
#include "core/Utf8.h"
#include "core/WideString.h"
#include "engine/ContextManager.h"
#include "engine/FadingOverlay.h"
#include "engine/Kiv.h"
#include "media/KivAudio.h"
#include "media/ProgressBar.h"
#include "media/SoundStream.h"
#include "media/Texture.h"
#include "net/KivNetwork.h"
#include "net/NetConnection.h"
#include "shell/ContextHighScores.h"
#include "shell/GameClient.h"
#include "shell/GameServer.h"
#include "shell/MasterServerExchange.h"
#include "shell/MenuItemButton.h"
#include "shell/MenuPage.h"
#include "shell/MessageViewer.h"
#include "shell/ShellServices.h"
#include "shell/WorldMap.h"
#include "world/WorldProfile.h"

#include <cstdlib>
#include <cstring>
#include <optional>

namespace {

// Where each kind of line of the master server's datagrams is logged, and
// what its held-back count says.
struct MasterLineKind {
    const char16_t* function;
    const char16_t* heldBack;
};

// The row order must follow the MasterLine values, since logLimited and reportHeldBackMasterLines
// both index this table and masterLines by them.
constexpr MasterLineKind kMasterLineKinds[] = {
    {u"ContextNetManager::readMasterServerReply", u"damaged datagrams from the master server"},
    {u"ContextNetManager::onInGameMasterServerPacket", u"in-game datagrams from the master server"},
    {u"ContextNetManager::onInGameMasterServerPacket", u"in-game matches for the other host"},
    {u"ContextNetManager::sendProbe", u"probes sent"},
};

// Set by the constructor, and cleared by the destructor only while it still names that manager;
// takeMasterServerDatagram and reportRoleFailure do nothing while it is null.
ContextNetManager* currentManager = nullptr;

constexpr int32_t kCancelWidth = 160;
constexpr float kMarkerY = -140.0f;
constexpr float kMarkerScale = 0.25f;
constexpr int32_t kMarkerPinFrame = 1;
constexpr double kMusicFade = 1.0;

// The leading number of a version tag ("3.79pid" gives 3.79).
double leadingNumber(const std::string& tag)
{
    // strtod reads as much of a number as it can and returns 0 when the tag does not start with
    // one.
    return std::strtod(tag.c_str(), nullptr);
}

std::string fieldText(const char* field, size_t size)
{
    // The configuration's text fields are fixed-size char arrays. strnlen stops at the field's
    // size, so a field filled to the end without a terminator still yields at most size
    // characters.
    return std::string(field, strnlen(field, size));
}

GameConfiguration* configuration()
{
    return shellServices().pConfiguration;
}

// The replay plays the data folder's one recording. Where another game saves
// in the folder the recording is that game's: this one, which saves nothing
// there, records nothing either, and never takes the recording from it.
bool isDataFolderOfAnotherGame()
{
    const Global* global = Global::active();
    return global && global->bDataFolderOfAnotherGame;
}

bool isMasterServerKnown()
{
    // The connection test stores the address it is given; until then the
    // setting holds the "any" address with port 0.
    GameConfiguration* settings = configuration();
    // Both the port and the IP must be set; either one at 0 means there is no address.
    return settings && settings->masterServerAddress.getPort() != 0 && settings->masterServerAddress.getIP() != 0;
}

std::u16string profileName()
{
    ProfileManager* profiles = shellServices().pProfiles;
    // Without a profile manager, the roles get an empty player name.
    return profiles ? profiles->currentProfile().getName() : std::u16string();
}

// A check the state flow always satisfies.
[[noreturn]] void failedCheck(const char* statement, const char16_t* function, int line)
{
    // Never returns: ErrorManager::fail ends the run with an assertion report that names the
    // statement, function and line.
    ErrorManager::fail(ErrorManager::assertionReport(statement, function, __FILE__, line));
}

bool takeClick(MenuItemButton* button)
{
    // The click flag is cleared when read, so each click acts only once.
    if (!button->bClicked)
        return false;
    button->bClicked = false;
    return true;
}

// Runs while the roles are made, so that making a role leaves the running
// role as it was.
class KeepRunningRole {
public:
    // Captures the network's running role at construction, and the destructor puts it back,
    // whatever a role's constructor set in between. Copying is deleted so that the restore runs
    // exactly once.
    KeepRunningRole() : service(KivNetwork::active()), previous(service ? service->THEROLE : nullptr) {}
    ~KeepRunningRole()
    {
        if (service)
            service->THEROLE = previous;
    }
    KeepRunningRole(const KeepRunningRole&) = delete;
    KeepRunningRole& operator=(const KeepRunningRole&) = delete;

private:
    KivNetwork* service;
    NetRole* previous;
};

}  // namespace

ContextNetManager::ContextNetManager(int32_t gameType, bool bFriendsGame, bool bDoNotMatch)
    : gameType(gameType), bFriendsGame(bFriendsGame), bDoNotMatch(bDoNotMatch)
{
    log(u"ContextNetManager::ContextNetManager",
        formatString(u"Starting net manager for gametype %d, bFriendsGame=%d, bDoNotMatch=%d", gameType,
                     int32_t(bFriendsGame), int32_t(bDoNotMatch)));
    currentManager = this;
    // For the life of this game its worlds show and sound through this
    // computer's presentation and find the saved games of the player's
    // profile (a local game's server, started as the manager is made, reads
    // them); both put back what stood before as the game ends.
    presentation.install();
    // Kept so that the destructor can put the previous profile back.
    previousProfile = WorldProfile::current();
    if (ProfileManager* profiles = shellServices().pProfiles)
        WorldProfile::setCurrent(&profiles->currentProfile());
    bDeleteWhenClosed = true;
    bEscapable = false;

    statusViewer = new MessageViewer;
    statusViewer->position = {0.0f, float(edgeY), 0.0f};
    addChild(statusViewer);

    // x is 80 in from -edgeX, which is half of the kCancelWidth frame set next.
    cancelButton = new MenuItemButton(80.0f - float(edgeX), -float(edgeY), 0.0f, text(STR_CANCEL), u"");
    cancelButton->setFrameWidth(kCancelWidth);
    addMenuItem(cancelButton);
    // Try again and Start anyway share the bottom centre. Each state change hides both, and each
    // state then shows at most one of them.
    tryAgainButton = new MenuItemButton(0.0f, -float(edgeY), 0.0f, text(STR_TRYAGAIN), u"");
    addMenuItem(tryAgainButton);
    startAnywayButton = new MenuItemButton(0.0f, -float(edgeY), 0.0f, text(STR_STARTANYWAY), u"");
    addMenuItem(startAnywayButton);
    showButton(tryAgainButton, false);
    showButton(startAnywayButton, false);

    ResourceManager* resources = ResourceManager::active();
    // The bar's texture is null when there is no resource manager or no texture of that name.
    auto* bar = resources ? dynamic_cast<Texture*>(resources->find(false, u"percentageBar")) : nullptr;
    progressBar = new ProgressBar(bar, 0, 1);
    progressBar->setPosition({0.0f, -float(edgeY), 0.0f});
    progressBar->bHidden = true;
    addChild(progressBar);

    if (int32_t* newRow = shellServices().pNewHighScoreIndex)
        *newRow = -1;
    // start must come last: it clears the status viewer, and the state change it makes shows and
    // hides the buttons, so all of them must already exist.
    start();
}

ContextNetManager::~ContextNetManager()
{
    // reset releases the roles and, for an internet game, unregisters from the master server
    // before the previous profile is put back.
    reset();
    WorldProfile::setCurrent(previousProfile);
    if (currentManager == this)
        currentManager = nullptr;
    // MyGlobal's pointer is cleared only while it still names this manager, as with
    // currentManager.
    if (auto* global = dynamic_cast<MyGlobal*>(Global::active()); global && global->pNetManager == this)
        global->pNetManager = nullptr;
}

ContextNetManager* ContextNetManager::current()
{
    return currentManager;
}

std::u16string ContextNetManager::getPlaybackFileName()
{
    return u"crash." + std::u16string(GAME_NAME) + u".net";
}

std::u16string ContextNetManager::getPlaybackPath()
{
    return getUserDataFolder() + getPlaybackFileName();
}

bool ContextNetManager::takeMasterServerDatagram(Packet& datagram)
{
    // Only datagrams from the configured master server address are taken, and only while a manager
    // is running; returning false leaves the datagram to the caller.
    GameConfiguration* settings = configuration();
    if (!currentManager || !settings || !(datagram.address == settings->masterServerAddress))
        return false;
    currentManager->onInGameMasterServerPacket(datagram);
    return true;
}

void ContextNetManager::reportRoleFailure(const NetRole& role, const std::u16string& reason)
{
    if (currentManager)
        currentManager->addStatus(formatString(u"%s failure: %s", role.bIsServer ? u"SERVER" : u"CLIENT", reason));
}

// --- Roles -----------------------------------------------------------------------------

std::unique_ptr<GameServer> ContextNetManager::makeServer(int32_t maxPlayers) const
{
    // The guard restores the running role after the server is constructed. The version passed is
    // the number at the start of GAME_VERSION.
    KeepRunningRole keep;
    return std::make_unique<GameServer>(gameType, maxPlayers, GAME_NAME, leadingNumber(wideToUtf8(GAME_VERSION)),
                                        profileName());
}

std::unique_ptr<GameClient> ContextNetManager::makeClient() const
{
    KeepRunningRole keep;
    return std::make_unique<GameClient>(gameType, GAME_NAME, leadingNumber(wideToUtf8(GAME_VERSION)), profileName());
}

std::unique_ptr<NetConnection> ContextNetManager::openConnection(const NetAddress& address)
{
    std::u16string failure;
    // On failure, the reason tryOpen gives becomes a status line and null is returned; every
    // caller then goes to NETSTATE_STOP.
    std::unique_ptr<NetConnection> opened = NetConnection::tryOpen(address, failure);
    if (!opened)
        addStatus(failure);
    return opened;
}

void ContextNetManager::startServer(GameServer& role, NetConnection* ownConnection)
{
    // Without a connection of its own, the server keeps whatever connection was set on it before.
    if (ownConnection) {
        role.connection = ownConnection;
        role.bOwnsConnection = true;
    }
    role.start();
}

void ContextNetManager::startClientOf(GameClient& role, std::unique_ptr<NetConnection> ownConnection,
                                      NetConnection* shared, const NetAddress& target)
{
    // An owned connection is released to the role, which is marked as its owner; a shared
    // connection (the master connection) stays owned by this manager.
    if (ownConnection) {
        role.connection = ownConnection.release();
        role.bOwnsConnection = true;
    } else {
        role.connection = shared;
        role.bOwnsConnection = false;
    }
    // This computer's player's view of every game is recorded, so that the
    // replay on the network games page shows the last game played.
    if (&role == client.get() && gameType != NetRole::GAME_PLAYBACK) {
        if (isDataFolderOfAnotherGame())
            KIV_LOG(u"Not recording: another game saves in the data folder.");
        else
            role.startRecording(getPlaybackPath());
    }
    role.start(target);
}

void ContextNetManager::start()
{
    // reset comes first, so that Try again rebuilds every role and connection from nothing.
    reset();
    statusViewer->lines.clear();
    switch (gameType) {
    case NetRole::GAME_LOCAL:
        startLocalGame();
        // Local and hosted games start their server and clients at once and only wait for the
        // local connection.
        gotoState(NETSTATE_WAIT_LOCAL_CONNECT);
        break;
    case NetRole::GAME_HOSTED:
        startTwoPlayerGame();
        gotoState(NETSTATE_WAIT_LOCAL_CONNECT);
        break;
    case NetRole::GAME_LAN:
        masterConnection = openConnection(NetAddress());
        // On a LAN the peer is the broadcast address at the game port, so the client made in
        // NETSTATE_CREATE_LOCAL searches for any host.
        peerAddress = NetAddress(KivNetwork::kBroadcastIP, GAME_PORT);
        gotoState(masterConnection ? NETSTATE_CREATE_LOCAL : NETSTATE_STOP);
        break;
    case NetRole::GAME_INTERNET:
        // Registrations sent nowhere would fail at once and read as three
        // attempts without an answer: the player learns what is missing.
        if (!isMasterServerKnown()) {
            log(u"ContextNetManager::start", u"No master server is known: nothing to register with.");
            addStatus(text(STR_NETMANAGERNOMASTERSERVER));
            gotoState(NETSTATE_STOP);
            break;
        }
        masterConnection = openConnection(NetAddress());
        gotoState(masterConnection ? NETSTATE_REGISTERING : NETSTATE_STOP);
        break;
    // A replay has no server: the client owns its connection, plays back the recording at
    // getPlaybackPath and goes straight to NETSTATE_PLAY.
    case NetRole::GAME_PLAYBACK: {
        std::unique_ptr<NetConnection> own = openConnection(NetAddress());
        if (!own) {
            gotoState(NETSTATE_STOP);
            break;
        }
        client = makeClient();
        startClientOf(*client, std::move(own), nullptr, NetAddress());
        client->startPlayback(getPlaybackPath());
        gotoState(NETSTATE_PLAY);
        break;
    }
    default:
        break;
    }
}

void ContextNetManager::startLocalGame()
{
    server = makeServer(1);
    // The server listens on a localhost connection, and the client aims at whatever port that
    // connection then reports.
    startServer(*server, new NetConnection(NetAddress(0, u"localhost")));
    client = makeClient();
    startClientOf(*client, std::make_unique<NetConnection>(NetAddress(0, u"localhost")), nullptr,
                  NetAddress(server->connection->address.getPort(), u"localhost"));
}

void ContextNetManager::startTwoPlayerGame()
{
    server = makeServer(2);
    startServer(*server, new NetConnection(NetAddress(0, u"localhost")));
    const NetAddress serverAddress(server->connection->address.getPort(), u"localhost");
    client = makeClient();
    startClientOf(*client, std::make_unique<NetConnection>(NetAddress(0, u"localhost")), nullptr, serverAddress);
    secondClient = makeClient();
    // The second player at this computer: the second key set, no sounds.
    secondClient->bHostedGame = true;
    startClientOf(*secondClient, std::make_unique<NetConnection>(NetAddress(0, u"localhost")), nullptr,
                  serverAddress);
}

void ContextNetManager::startAnyway()
{
    // Hosts here with a server that shares the master connection without owning it, then creates
    // this computer's own client against that server.
    bHostLocally = true;
    GameConfiguration* settings = configuration();
    // The configured player limit, or kLanMaxPlayers when there is no configuration.
    server = makeServer(settings ? settings->maxPlayers : kLanMaxPlayers);
    server->connection = masterConnection.get();
    server->bOwnsConnection = false;
    server->start();
    gotoState(NETSTATE_CREATE_LOCAL);
}

void ContextNetManager::reset()
{
    log(u"ContextNetManager::reset", u"Resetting...");
    // The marker is removed from the children before it is deleted, so the screen keeps no pointer
    // to it.
    if (locationMarker) {
        removeChild(locationMarker);
        delete locationMarker;
        locationMarker = nullptr;
    }
    // The roles are released before the master connection, since servers and clients may hold it
    // as a shared, unowned connection.
    client.reset();
    secondClient.reset();
    server.reset();
    bHostLocally = false;
    // The unregister message goes out over masterConnection, so it must be sent before that
    // connection is reset.
    if (gameType == NetRole::GAME_INTERNET && masterConnection)
        sendUnregister();
    masterConnection.reset();
    log(u"ContextNetManager::reset", u"Reset OK.");
}

// --- Frames ----------------------------------------------------------------------------

void ContextNetManager::tickRole(NetRole* role, double time, double dt)
{
    if (role)
        role->tick(time, dt);
}

void ContextNetManager::tickContents(double time, double dt)
{
    // The server ticks first, in every state, and the clients tick after the menu part.
    tickRole(server.get(), time, dt);
    reportHeldBackMasterLines();
    const bool bPlaying = state == NETSTATE_PLAY;
    // A replay has no server to open the pause menu on Escape: Escape asks,
    // as the menus do, whether to leave it, and the replay stands still while
    // the question is open.
    bEscapable = bConfirmEscape = bPlaying && gameType == NetRole::GAME_PLAYBACK;
    // While playing, the mouse pointer, menu navigation and backdrop are off, and the menu part
    // does not tick at all.
    bShowMousePointer = !bPlaying;
    bMenuInputEnabled = !bPlaying;
    pUnderlay = bPlaying ? nullptr : shellServices().pTitleBackdrop;
    if (!bPlaying)
        ContextMenu::tickContents(time, dt);
    tickRole(client.get(), time, dt);
    tickRole(secondClient.get(), time, dt);

    // The bar shows only while a wait runs, shrinking from full to empty; for example, a 10 s wait
    // with 2.5 s left shows a quarter. onTimeout runs once, on the frame the countdown crosses 0;
    // another wait needs a new startWait.
    progressBar->bHidden = countdown <= 0.0;
    if (countdown > 0.0) {
        countdown -= dt;
        progressBar->setFraction(float(countdown / countdownTotal));
        if (countdown <= 0.0)
            onTimeout();
    }
    // checkState may change the state, so NETSTATE_PLAY is tested after it; buttons are read only
    // before the game is under way.
    checkState();
    if (state == NETSTATE_PLAY)
        return;
    if (!isGameUnderWay())
        processButtons();
}

bool ContextNetManager::isGameUnderWay() const
{
    // The game counts as under way once the client is playing back a recording or counts at least
    // one node.
    return client && (client->netPlayback || client->getNumNodes() > 0);
}

void ContextNetManager::processButtons()
{
    if (takeClick(cancelButton))
        bFinished = true;
    if (takeClick(tryAgainButton))
        start();
    if (takeClick(startAnywayButton))
        startAnyway();
}

void ContextNetManager::renderContents()
{
    // The server renders first, in every state. Once the game is finished nothing else is drawn,
    // and while a game runs the clients draw in place of the menu.
    if (server)
        server->render();
    if (bFinished)
        return;
    if (isGameUnderWay()) {
        client->render();
        if (secondClient)
            secondClient->render();
        return;
    }
    ContextMenu::renderContents();
}

void ContextNetManager::onActivate(bool first)
{
    ContextMenu::onActivate(first);
    KivAudio* audio = KivAudio::active();
    // Only on first activation: the current music fades to silence over kMusicFade seconds and is
    // dropped as the current music.
    if (first && audio && audio->pCurrentMusic) {
        audio->pCurrentMusic->setVolume(0.0f, kMusicFade);
        audio->pCurrentMusic = nullptr;
    }
    // LAN and internet games keep ticking while the engine is paused; onClose turns this off
    // again.
    if (auto* engine = dynamic_cast<Kiv*>(kivCore))
        engine->bTickWhilePaused = gameType == NetRole::GAME_LAN || gameType == NetRole::GAME_INTERNET;
}

void ContextNetManager::onClose(bool closed)
{
    ContextMenu::onClose(closed);
    // Ticking while paused is turned off, and the menu music restored, only on a real close
    // (closed is true).
    if (!closed)
        return;
    if (auto* engine = dynamic_cast<Kiv*>(kivCore))
        engine->bTickWhilePaused = false;
    ResourceManager* resources = ResourceManager::active();
    KivAudio* audio = KivAudio::active();
    if (audio && resources)
        if (auto* music = dynamic_cast<SoundStream*>(resources->find(false, u"musicMenu")))
            audio->setMusic(music);
}

// --- States ----------------------------------------------------------------------------

void ContextNetManager::gotoState(int32_t newState)
{
    // Entering the state the manager is already in does nothing, so the countdown and buttons are
    // not reset twice.
    if (newState == stateGoto && newState == state)
        return;
    state = stateGoto = newState;
    timeInState = 0.0;
    stateLeft = 0.0;
    onStateChange();
}

void ContextNetManager::onStateChange()
{
    log(u"ContextNetManager::onStateChange", formatString(u"State=%d", state));
    // Every state starts with no wait, no attempts and both optional buttons hidden; enterState
    // then sets up whatever the new state needs.
    countdown = countdownTotal = 0.0;
    attempts = 0;
    showButton(tryAgainButton, false);
    showButton(startAnywayButton, false);
    enterState();
}

void ContextNetManager::startWait(double seconds)
{
    // countdownTotal keeps the full length so that the progress bar can show the fraction left.
    countdown = countdownTotal = seconds;
}

void ContextNetManager::enterState()
{
    switch (state) {
    case NETSTATE_REGISTERING:
        addStatus(text(STR_NETMANAGERREGISTERING));
        sendHeartbeat(true, false);
        break;
    case NETSTATE_WAIT_MATCH:
        addStatus(text(STR_NETMANAGERWAITINGFORMATCH));
        startWait(kMatchWait);
        break;
    case NETSTATE_WAIT_REMOTE:
        // A LAN wait has no time limit and offers Try again instead; other games time out after
        // kRemoteWait.
        if (gameType == NetRole::GAME_LAN)
            showButton(tryAgainButton, true);
        else
            startWait(kRemoteWait);
        addStatus(text(STR_NETMANAGERWAITINGFORREMOTE));
        break;
    case NETSTATE_CONTACT_HOST:
        startWait(kContactHostWait);
        break;
    case NETSTATE_CREATE_LOCAL:
        addStatus(text(STR_NETMANAGERCREATELOCAL));
        createLocalClient();
        break;
    case NETSTATE_WAIT_LOCAL_CONNECT:
        startWait(kLocalConnectWait);
        addStatus(text(STR_NETMANAGERWAITLOCALCONNECT));
        break;
    case NETSTATE_PLAY:
        addStatus(text(STR_NETMANAGERPLAY));
        break;
    case NETSTATE_STOP:
        stop();
        break;
    default:
        break;
    }
}

void ContextNetManager::createLocalClient()
{
    client = makeClient();
    if (bHostLocally) {
        // Our player reaches our server inside this program, never through
        // the socket that strangers may flood (KivNetwork).
        std::unique_ptr<NetConnection> own = openConnection(NetAddress(0, u"localhost"));
        if (!own) {
            gotoState(NETSTATE_STOP);
            return;
        }
        startClientOf(*client, std::move(own), nullptr, NetAddress(server->connection->address.getPort(), u"localhost"));
    } else {
        // Otherwise the client shares the master connection and aims at peerAddress, which is
        // either the matched host or the LAN broadcast address.
        startClientOf(*client, nullptr, masterConnection.get(), peerAddress);
    }
    gotoState(NETSTATE_WAIT_LOCAL_CONNECT);
}

void ContextNetManager::stop()
{
    addStatus(text(STR_STOP));
    showButton(tryAgainButton, true);
    auto* stack = dynamic_cast<ContextManager*>(getParent());
    if (stack && stack->pFadingOverlay)
        stack->pFadingOverlay->wipeTarget = 0.0f;
    // After a local game ends in game over, the hall of fame is put on the stack.
    if (gameType == NetRole::GAME_LOCAL && client && client->quitReason == NetRole::QUIT_GAMEOVER && stack) {
        auto* hallOfFame = new ContextHighScores;
        hallOfFame->bDeleteWhenClosed = true;
        stack->appendChild(hallOfFame);
    }
    // Local and hosted games close when they stop; network games stay open for Try again.
    if (gameType == NetRole::GAME_LOCAL || gameType == NetRole::GAME_HOSTED)
        bFinished = true;
    // reset comes after the client's quit reason has been read, since it releases the client.
    reset();
    // A damaged recording was kept aside while it played: told of here, over
    // the replay, where the player met it.
    if (gameType == NetRole::GAME_PLAYBACK)
        if (Global* global = Global::active())
            global->stackKeptAsideNotice();
}

void ContextNetManager::checkState()
{
    switch (state) {
    case NETSTATE_REGISTERING:
        readMasterServerReply();
        break;
    case NETSTATE_WAIT_MATCH:
        readMasterServerReply();
        // readMasterServerReply may have left this state, so the heartbeat is sent only if the
        // manager is still waiting for a match.
        if (state == NETSTATE_WAIT_MATCH && runningTime() > nextHeartbeatTime)
            sendHeartbeat(false, false);
        break;
    case NETSTATE_WAIT_REMOTE:
        // Someone has joined this computer's server, so its own client can now be created and
        // connected.
        if (server && server->getNumNodes() > 0)
            gotoState(NETSTATE_CREATE_LOCAL);
        break;
    case NETSTATE_WAIT_LOCAL_CONNECT:
        if (!client)
            failedCheck("client!=NULL", u"ContextNetManager::tickContents", __LINE__);
        // Once the server has taken us, not when its ACCEPT came: it makes
        // us a player only when our first datagram has reached it.
        if (client->getNumNodes() > 0 && !client->isJoining())
            gotoState(NETSTATE_PLAY);
        else
            stopIfClientQuit();
        break;
    case NETSTATE_PLAY:
        // An internet host keeps sending heartbeats marked as hosting while its server is not
        // full.
        if (gameType == NetRole::GAME_INTERNET && server && runningTime() > nextHeartbeatTime && !server->isFull())
            sendHeartbeat(false, true);
        stopIfClientQuit();
        break;
    default:
        break;
    }
}

void ContextNetManager::stopIfClientQuit()
{
    // A quitReason of 0 means the client has not quit.
    if (!client || client->quitReason == 0)
        return;
    addStatus(client->getQuitReasonText());
    gotoState(NETSTATE_STOP);
}

void ContextNetManager::readMasterServerReply()
{
    GameConfiguration* settings = configuration();
    // Reads at most one datagram per frame and acts only on one from the master server address.
    Packet* datagram = masterConnection ? masterConnection->receive() : nullptr;
    if (!datagram || !settings || !(datagram->address == settings->masterServerAddress))
        return;
    MasterServerExchange::Reply reply;
    if (!MasterServerExchange::readReply(*datagram, reply)) {
        // A datagram that does not parse is dropped, and its log line is rate-limited under
        // DAMAGED_REPLY.
        logLimited(DAMAGED_REPLY, [] { return std::u16string(u"Dropped a damaged datagram from the master server."); });
        return;
    }
    // Each reply type counts only in its own state: an error or a registration while registering,
    // and a match while waiting for one. Anything else is ignored.
    if (state == NETSTATE_REGISTERING && reply.type == MasterServerExchange::MASTER_ERROR) {
        addStatus(formatString(text(STR_NETMANAGERRECEIVEDERROR), reply.errorText));
        gotoState(NETSTATE_STOP);
    } else if (state == NETSTATE_REGISTERING && reply.type == MasterServerExchange::MASTER_REGISTERED) {
        addStatus(text(STR_NETMANAGERREGISTRATIONOK));
        heartbeatInterval = reply.heartbeatInterval;
        // For example, after registering at t = 100 with an interval of 30, the next heartbeat is
        // due after t = 130.
        nextHeartbeatTime = runningTime() + heartbeatInterval;
        // bDoNotMatch skips matching and hosts at once.
        if (bDoNotMatch)
            startAnyway();
        else
            gotoState(NETSTATE_WAIT_MATCH);
    } else if (state == NETSTATE_WAIT_MATCH && reply.type == MasterServerExchange::MASTER_MATCH) {
        onMatch(reply.bHostLocally, reply.peer, reply.location);
    }
}

void ContextNetManager::onMatch(bool bHostHere, const NetAddress& peer, const float location[3])
{
    bHostLocally = bHostHere;
    peerAddress = peer;
    addStatus(formatString(text(STR_NETMANAGERMATCHEDWITH), peer.toString()));
    locationMarker = new WorldMap(0.0f, kMarkerY, 0.0f, kMarkerScale, kMarkerPinFrame);
    locationMarker->placePin(location[0], location[1], location[2]);
    addChild(locationMarker);
    // A probe goes to the peer whichever side hosts.
    sendProbe(peerAddress);
    // When the remote side hosts, it gets kContactHostWait before this computer's client connects
    // to it.
    if (!bHostLocally) {
        addStatus(text(STR_NETMANAGERREMOTEHOST));
        gotoState(NETSTATE_CONTACT_HOST);
        return;
    }
    addStatus(text(STR_NETMANAGERLOCALHOST));
    // There must be no server yet; otherwise failedCheck ends the run.
    if (server)
        failedCheck("server==NULL", u"ContextNetManager::tickContents", __LINE__);
    GameConfiguration* settings = configuration();
    server = makeServer(settings ? settings->maxPlayers : kLanMaxPlayers);
    server->connection = masterConnection.get();
    server->bOwnsConnection = false;
    server->start();
    gotoState(NETSTATE_WAIT_REMOTE);
}

void ContextNetManager::onTimeout()
{
    switch (state) {
    case NETSTATE_REGISTERING:
        // Each timeout shows the attempt number (1 on the first) and resends the registration
        // until kRegisterAttempts attempts have gone unanswered; each resend restarts the wait
        // through sendHeartbeat.
        addStatus(formatString(text(STR_NETMANAGERATTEMPTNORESPONSE), attempts + 1));
        attempts += 1;
        if (attempts < kRegisterAttempts) {
            sendHeartbeat(true, false);
        } else {
            addStatus(text(STR_NETMANAGERRUNWIZARD));
            gotoState(NETSTATE_STOP);
        }
        break;
    case NETSTATE_WAIT_MATCH:
        // No match yet: the state stays as it is, checkState keeps sending heartbeats, and Start
        // anyway is offered.
        addStatus(text(STR_NETMANAGERNOGAMES1));
        addStatus(text(STR_NETMANAGERNOGAMES2));
        addStatus(text(STR_NETMANAGERNOGAMES3));
        showButton(startAnywayButton, true);
        break;
    case NETSTATE_CONTACT_HOST:
        // The wait only gives the remote host time after the probe; then this computer's client
        // connects.
        gotoState(NETSTATE_CREATE_LOCAL);
        break;
    case NETSTATE_WAIT_LOCAL_CONNECT:
        // The server has answered. On a lossy line its first datagram in
        // order may take longer than the wait, while the server already
        // counts us as a player: from the ACCEPT on, only the link's own
        // silence rule (or a refusal) ends the join, or a retry would find
        // the server full of our own ghost.
        if (client && client->getNumNodes() > 0)
            break;
        // A refusal that came while we searched by broadcast, with no ACCEPT
        // after it, is shown now.
        if (client)
            client->endSearch();
        // A LAN client that found no host becomes the host itself; a LAN host's own client, and
        // any other game type, stops instead.
        if (gameType == NetRole::GAME_LAN && !bHostLocally)
            becomeLanServer();
        else
            gotoState(NETSTATE_STOP);
        break;
    default:
        gotoState(NETSTATE_STOP);
        break;
    }
}

void ContextNetManager::becomeLanServer()
{
    addStatus(text(STR_NETMANAGERCREATESERVER));
    // The searching client goes first, since it shares the old master connection that is replaced
    // next.
    client.reset();
    bHostLocally = true;
    masterConnection.reset();
    // Another program may hold the game's port: the player learns it here.
    masterConnection = openConnection(NetAddress(0, GAME_PORT));
    if (!masterConnection) {
        gotoState(NETSTATE_STOP);
        return;
    }
    // The server shares the connection bound to GAME_PORT, the port other players' broadcasts are
    // sent to.
    server = makeServer(kLanMaxPlayers);
    server->connection = masterConnection.get();
    server->bOwnsConnection = false;
    server->start();
    gotoState(NETSTATE_WAIT_REMOTE);
}

// --- The master server -----------------------------------------------------------------

void ContextNetManager::sendHeartbeat(bool bReplyRequested, bool bHosting)
{
    // Heartbeats from a host never ask for a reply; only registration does, and only registration
    // is timed.
    if (bHosting && bReplyRequested)
        failedCheck("!bReplyRequested", u"ContextNetManager::sendHeartbeat", __LINE__);
    GameConfiguration* settings = configuration();
    // Without a master connection or configuration nothing is sent, but the next heartbeat is
    // still scheduled below.
    if (masterConnection && settings) {
        MasterServerExchange::Heartbeat heartbeat;
        heartbeat.bHosting = bHosting;
        heartbeat.bReplyRequested = bReplyRequested;
        heartbeat.bDoNotMatch = bDoNotMatch;
        heartbeat.bFriendsGame = bFriendsGame;
        auto* engine = dynamic_cast<Kiv*>(kivCore);
        heartbeat.language = engine ? engine->defaultLanguage : 0;
        heartbeat.gameName = utf8ToWide(fieldText(settings->gameName, sizeof settings->gameName));
        heartbeat.version = leadingNumber(fieldText(settings->versionTag, sizeof settings->versionTag));
        heartbeat.authorizationCode =
            utf8ToWide(fieldText(settings->authorizationCode, sizeof settings->authorizationCode));
        // The authorization code is upper-cased before sending.
        toUpperCase(heartbeat.authorizationCode);
        for (int i = 0; i < 3; ++i)
            heartbeat.location[i] = settings->homeLocation[i];
        heartbeat.searchRange = settings->searchRange;
        if (bHosting) {
            if (!server)
                failedCheck("server!=NULL", u"ContextNetManager::sendHeartbeat", __LINE__);
            // The player count is filled in only for hosting heartbeats, from the server's node
            // count.
            heartbeat.players = server->getNumNodes();
        }
        heartbeat.maxPlayers = settings->maxPlayers;
        heartbeat.keyword = utf8ToWide(fieldText(settings->gameKeyword, sizeof settings->gameKeyword));
        Packet packet(Packet::kStandardFlags);
        MasterServerExchange::writeHeartbeat(packet, heartbeat);
        masterConnection->sendRaw(packet, settings->masterServerAddress);
    }
    nextHeartbeatTime = runningTime() + heartbeatInterval;
    // A requested reply arms the kRegisterWait countdown, and onTimeout counts its expiry as an
    // unanswered attempt.
    if (bReplyRequested)
        startWait(kRegisterWait);
}

void ContextNetManager::sendProbe(const NetAddress& address)
{
    // At most one a second to an address, to at most a few hundred a
    // second: a forged MATCH must not make us flood whoever it names.
    if (!masterConnection || !probes.admit(address, runningTime()))
        return;
    Packet packet(Packet::kStandardFlags);
    MasterServerExchange::writeProbe(packet);
    // The probe goes out raw on the master connection, straight to the peer rather than through
    // the master server.
    masterConnection->sendRaw(packet, address);
    logLimited(PROBE_SENT, [&] { return formatString(u"Sent probe to %s.", address.toString()); });
}

void ContextNetManager::sendUnregister()
{
    GameConfiguration* settings = configuration();
    if (!masterConnection || !settings)
        return;
    Packet packet(Packet::kStandardFlags);
    MasterServerExchange::writeUnregister(packet);
    masterConnection->sendRaw(packet, settings->masterServerAddress);
}

void ContextNetManager::onInGameMasterServerPacket(Packet& packet)
{
    logLimited(IN_GAME_DATAGRAM, [&] { return formatString(u"Got in-game packet (t=%.3lf).", runningTime()); });
    // Only MATCH datagrams that name this computer as the host count; all others are dropped.
    if (MasterServerExchange::readType(packet) != MasterServerExchange::MASTER_MATCH)
        return;
    bool bHostHere = false;
    NetAddress peer;
    if (!MasterServerExchange::readMatchHead(packet, bHostHere, peer))
        return;
    if (!bHostHere) {
        logLimited(MATCH_FOR_PEER, [] { return std::u16string(u"Duplicate packet?"); });
        return;
    }
    sendProbe(peer);
    // After the probe, the next heartbeat waits kHeartbeatAfterProbe instead of the usual
    // interval.
    nextHeartbeatTime = runningTime() + kHeartbeatAfterProbe;
}

// --- Helpers ---------------------------------------------------------------------------

double ContextNetManager::runningTime() const
{
    // Returns 0 without an engine or time keeper, so all timings then read as time 0.
    return kivCore && kivCore->pTimeKeeper ? kivCore->pTimeKeeper->getTime() : 0.0;
}

void ContextNetManager::addStatus(const std::u16string& line)
{
    statusViewer->addMessage(line);
}

void ContextNetManager::showButton(MenuItemButton* button, bool bShown)
{
    // Hidden and disabled together, so a hidden button is skipped by menu navigation and is not
    // enabled.
    button->bHidden = !bShown;
    button->bDisabled = !bShown;
}

std::u16string ContextNetManager::text(int32_t id) const
{
    return MenuPage::text(StringId(id));
}

void ContextNetManager::log(const char16_t* function, const std::u16string& message) const
{
    Logger::logFrom(function, message);
}

void ContextNetManager::logLimited(MasterLine kind, const std::function<std::u16string()>& makeLine)
{
    // The limiter for this kind decides whether a line goes out now, and makeLine supplies its
    // text.
    if (std::optional<std::u16string> line = masterLines[size_t(kind)].line(runningTime(), makeLine))
        log(kMasterLineKinds[kind].function, *line);
}

void ContextNetManager::reportHeldBackMasterLines()
{
    const double now = runningTime();
    // Runs every frame: for each kind, whatever line its limiter gives back for the held-back
    // entries, described by the table's held-back text, is logged under that kind's function.
    for (size_t kind = 0; kind < masterLines.size(); ++kind)
        if (std::optional<std::u16string> line = masterLines[kind].heldBackLine(now, kMasterLineKinds[kind].heldBack))
            log(kMasterLineKinds[kind].function, *line);
}
