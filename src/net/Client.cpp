#include "net/Client.h"

#include "core/ErrorManager.h"
#include "core/FormatString.h"
#include "core/Logger.h"
#include "net/NetRecorder.h"
#include "net/RoleKeyboard.h"

#include <utility>

Client::Client(int32_t gameType, std::u16string gameId, double version, std::u16string playerName,
               double tickPeriod)
    : NetRole(gameType, false, std::move(gameId), version, std::move(playerName), tickPeriod)
{
    maxConnections = 1;
}

Client::~Client()
{
    stopRecording();
    KIV_LOG(u"CLIENT stop");
}

void Client::start(const NetAddress& address)
{
    KIV_ASSERT(connection!=NULL);
    serverAddress = address;
    report(u"Client::start", formatString(u"Connecting to %s", address.toString()));
    // At once rather than at the first tick: joining takes a round trip
    // more than the CONNECT's answer, the first datagram that shows we
    // receive at our address.
    if (gameType != GAME_PLAYBACK) {
        sendConnect(address);
        bKnockedAtStart = true;
    }
}

void Client::tick(double time, double dt)
{
    // The knock of start() counts as this tick's: the ticks' clock times the next.
    if (std::exchange(bKnockedAtStart, false))
        nextConnectTime = time + kConnectInterval;
    NetRole::tick(time, dt);
    if (time > nextConnectTime && gameType != GAME_PLAYBACK && nodes.empty() && serverAddress) {
        sendConnect(*serverAddress);
        nextConnectTime = time + kConnectInterval;
    }
    if (pKeyboard && pKeyboard->wasKeyPressed(RoleKeyboard::kKeyX) &&
        pKeyboard->getModifiers() == RoleKeyboard::kModifiersCtrlAlt)
        quitReason = QUIT_EMERGENCY;
}

void Client::onConnect(Node&)
{
    nextConnectTime += kNoMoreConnects;
}

void Client::onDisconnect(Node&)
{
    quitReason = QUIT_DISCONNECTED;
}

void Client::onFailure(std::u16string) {}

void Client::processPayload(Packet& packet)
{
    // Recorded before it runs: the header takes the generator as it stands.
    if (netRecorder)
        netRecorder->record(*this, packet, now());
    NetRole::processPayload(packet);
    if (bAwaitingInitialState) {
        notifyInitialState();
        bAwaitingInitialState = false;
    }
}

void Client::startRecording(const std::u16string& fileName)
{
    if (gameType == GAME_PLAYBACK) {
        KIV_LOG(u"a playback is not recorded");
        return;
    }
    stopRecording();
    netRecorder = std::make_unique<NetRecorder>(fileName);
}

void Client::stopRecording()
{
    netRecorder.reset();  // which finishes the file
}
