#include "net/NetHost.h"

#include "core/ConsolePrinter.h"
#include "core/FormatString.h"
#include "core/FunctionName.h"
#include "core/GameIdentity.h"
#include "core/Logger.h"
#include "core/WideString.h"
#include "net/KivNetwork.h"
#include "net/NetConnection.h"
#include "net/PlayerText.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr char16_t kOwnVersionText[] = u"3.79";
constexpr char16_t kServerPlayerName[] = u"ServerPlayer";
constexpr char16_t kAnonymousName[] = u"Anonymous";
// Names "name-1" to "name-15" are tried for a name already in use.
constexpr int kMaxNameSuffix = 15;

// What the count of a kind of refused datagram left out of the log says.
constexpr const char16_t* kRefusalNames[NetHost::REFUSAL_KINDS] = {
    u"CONNECTs refused because the server is full",
    u"CONNECTs of another game refused",
    u"CONNECTs of an unfit version refused",
    u"malformed CONNECTs dropped",
    u"CONNECTs from a peer we have ignored",
    u"CONNECTs answered with an ACCEPT",
    u"CONNECTs left unanswered within a second of their ACCEPT",
    u"ACCEPTs that answer nothing of ours ignored",
    u"FULLs that answer nothing of ours ignored",
    u"DISCONNECTs from strangers ignored",
    u"datagrams from strangers ignored",
    u"refusals kept off the screen",
    u"CONNECTs from addresses nothing can be sent to dropped",
    u"CONNECTs left unanswered once the ACCEPTs of their second had gone",
    u"joins put off because their address joined within the last second",
    u"FULLs kept while the search waits for an ACCEPT",
    u"data messages that failed their check dropped",
    u"moves of a peer to another port followed",
    u"joins",
    u"goodbyes of peers",
    u"peers dropped",
};

}  // namespace

NetHost::NetHost(int32_t gameType, bool bIsServer, std::u16string gameId, double version, std::u16string playerName)
    : gameType(gameType),
      bIsServer(bIsServer),
      gameId(std::move(gameId)),
      version(version),
      playerName(std::move(playerName))
{
    KIV_LOG(u"Creating %s host...", bIsServer ? u"SERVER" : u"CLIENT");
}

NetHost::~NetHost()
{
    removeAllNodes();
    if (bOwnsConnection)
        delete connection;
}

void NetHost::onConnect(Node&) {}
void NetHost::onDisconnect(Node&) {}
void NetHost::processPayload(Packet&) {}
void NetHost::onFailure(std::u16string) {}
void NetHost::flushOutgoing() {}

void NetHost::update()
{
    discountOwnStall();
    while (Packet* datagram = connection->receive())
        serviceInPacket(*datagram);
    deliverReadyPackets();
    resendOverdue();
    dropSilentAndOverrunPeers();
    reportHeldBackRefusals();
}

void NetHost::resendOverdue()
{
    double time = now();
    for (const std::unique_ptr<Node>& node : nodes)
        if (Packet* overdue = node->resendOnTimer(time))
            resend(*node, *overdue, true);
}

void NetHost::resend(Node& node, Packet& datagram, bool bByTimer)
{
    connection->sendRaw(datagram, node.address);
    connection->getStats()->resends++;
    node.noteResent(datagram, bByTimer);
}

void NetHost::deliverReadyPackets()
{
    while (!inQready.empty()) {
        std::unique_ptr<Packet> packet = std::move(inQready.front());
        inQready.pop_front();
        processPayload(*packet);
    }
}

void NetHost::discountOwnStall()
{
    const double time = now();
    const double gap = lastUpdateTime ? time - *lastUpdateTime : 0.0;
    lastUpdateTime = time;
    if (gap <= kLongestUpdateGap)
        return;
    // The program stood still (a stall, a suspended machine, a long load):
    // that time is nobody's silence. The peers inside the program could not
    // speak, and what the others sent meanwhile waits in the socket, read
    // next.
    for (const std::unique_ptr<Node>& node : nodes)
        node->lastReceiveTime = std::min(time, node->lastReceiveTime + gap);
}

void NetHost::dropSilentAndOverrunPeers()
{
    double time = now();
    for (auto node = nodes.begin(); node != nodes.end();) {
        auto next = std::next(node);
        // Our own player's link (or our own server's) loses nothing: its
        // silence is only the program's own stall, read before the other end
        // has had its turn.
        if (time > (*node)->lastReceiveTime + timeout && !connection->isInProcessPeer((*node)->address)) {
            onDisconnect(**node);
            dropReadyPayloadsOf(**node);
            nodes.erase(node);
        } else if ((*node)->hasTooManyUnacked()) {
            dropPeer(**node, u"it acknowledges nothing we send");
        }
        node = next;
    }
}

void NetHost::serviceInPacket(Packet& datagram)
{
    uint32_t firstWord = 0;
    datagram.doRaw(firstWord);
    if (datagram.hasError())
        return;
    if (firstWord == kSpecialPacketMagic) {
        serviceInPacketSpecial(datagram);
        return;
    }
    uint32_t highWord = 0;
    datagram.doRaw(highWord);
    if (!datagram.hasError())
        serviceInPacketNormal(datagram, uint64_t(highWord) << 32 | firstWord);
}

void NetHost::serviceInPacketSpecial(Packet& datagram)
{
    uint32_t kind = 0;
    datagram.doRaw(kind);
    if (datagram.hasError())
        return;
    switch (kind) {
    case CONNECT: receiveConnect(datagram); break;
    case ACCEPT: receiveAccept(datagram); break;
    case FULL: receiveFull(datagram); break;
    case DISCONNECT: receiveDisconnect(datagram); break;
    default: break;
    }
}

void NetHost::receiveConnect(Packet& datagram)
{
    if (!bIsServer)
        return;
    const NetAddress& sender = datagram.address;
    if (!isAnswerable(sender)) {
        noteRefusal(UNANSWERABLE_SOURCE, __PRETTY_FUNCTION__, [&] {
            return formatString(u"dropped a CONNECT from %s, where nothing can be sent", sender.toString());
        });
        return;
    }
    std::u16string peerGameId, peerName;
    double peerVersion = 0.0;
    datagram.doUString(peerGameId, kGameIdLimit);
    datagram.doFloat(peerVersion);
    datagram.doUString(peerName);
    peerName = playerNameFrom(peerName);
    // No CONNECT is logged every time: they come as fast as a stranger likes
    // to send them. Whether a refusal goes back is the reply limit's to say,
    // so the lines do not claim it.
    if (datagram.hasError()) {
        noteRefusal(REFUSED_MALFORMED_CONNECT, __PRETTY_FUNCTION__,
                    [&] { return formatString(u"dropped a malformed CONNECT from %s", sender.toString()); });
        return;
    }
    if (findNodeByAddress(sender)) {
        noteRefusal(REPEATED_CONNECT, __PRETTY_FUNCTION__,
                    [&] { return formatString(u"ignored a CONNECT from %s, a peer we have", sender.toString()); });
        return;
    }
    if (isFull()) {
        noteRefusal(REFUSED_SERVER_FULL, __PRETTY_FUNCTION__,
                    [&] { return formatString(u"refused a CONNECT from %s: the server is full", sender.toString()); });
        refuseConnect(sender, [] { return playerText(STR_ERRORSERVERISFULL); });
        return;
    }
    if (!isOurGame(peerGameId)) {
        noteRefusal(REFUSED_FOREIGN_GAME, __PRETTY_FUNCTION__,
                    [&] { return formatString(u"refused a CONNECT from %s: another game", sender.toString()); });
        refuseConnect(sender, [] { return playerText(STR_ERRORINCOMPATIBLEGAME); });
        return;
    }
    if (isRefusedVersion(peerVersion)) {
        noteRefusal(REFUSED_VERSION, __PRETTY_FUNCTION__, [&] {
            return formatString(u"refused a CONNECT from %s: version %.2lf", sender.toString(), peerVersion);
        });
        refuseConnect(sender, [&] {
            return formatString(playerText(STR_ERRORMINVERSIONCLIENT), kOwnVersionText, peerVersion);
        });
        return;
    }
    answerConnect(datagram, std::move(peerName));
}

void NetHost::answerConnect(const Packet& connect, std::u16string peerName)
{
    const NetAddress& sender = connect.address;
    const double time = now();
    const bool bInside = isFromInsideProgram(connect);
    if (!bInside && acceptsThisSecond.isSpent(time)) {
        noteRefusal(ACCEPTS_SPENT, __PRETTY_FUNCTION__, [&] {
            return formatString(u"left a CONNECT from %s unanswered: the ACCEPTs of this second have gone",
                                sender.toString());
        });
        return;
    }
    // A knock again a moment later gets the same ACCEPT: the first was lost,
    // or is still on its way.
    if (!pendingJoins.knock(sender, std::move(peerName), time)) {
        noteRefusal(UNANSWERED_REPEAT, __PRETTY_FUNCTION__, [&] {
            return formatString(u"left a CONNECT from %s unanswered: it had its ACCEPT within the last half second",
                                sender.toString());
        });
        return;
    }
    noteRefusal(ANSWERED_CONNECT, __PRETTY_FUNCTION__, [&] {
        return formatString(u"answered a CONNECT from %s with an ACCEPT; it joins once a datagram of its own "
                            u"shows that it receives there",
                            sender.toString());
    });
    if (!bInside)
        acceptsThisSecond.take(time);
    const uint64_t secret = pendingJoins.secretFor(sender, time);
    sendAccept(sender, secret, pendingJoins.publicIdOf(secret));
}

Node* NetHost::joinProvenPeer(uint64_t secret, const Packet& datagram)
{
    const NetAddress& sender = datagram.address;
    const double time = now();
    if (!bIsServer || findNodeByAddress(sender) || !pendingJoins.isProof(sender, secret, time))
        return nullptr;
    // Another peer took the last place since the ACCEPT went.
    if (isFull()) {
        noteRefusal(REFUSED_SERVER_FULL, __PRETTY_FUNCTION__,
                    [&] { return formatString(u"refused the join of %s: the server is full", sender.toString()); });
        refuseConnect(sender, [] { return playerText(STR_ERRORSERVERISFULL); });
        return nullptr;
    }
    // A player who leaves and joins again from fresh ports as fast as he can
    // would make every machine write and show a join and a leave each time.
    // His client keeps sending its proof, so he joins a second later. A peer
    // inside the program (our own player, the players of a game run in one
    // process) is never put off.
    if (!isFromInsideProgram(datagram) && !joinsByHost.admit(NetAddress(sender.getIP(), 0), time)) {
        noteRefusal(JOIN_PUT_OFF, __PRETTY_FUNCTION__, [&] {
            return formatString(u"put off the join of %s: its address joined within the last second", sender.toString());
        });
        return nullptr;
    }
    const std::optional<std::u16string> joinLine = refusalLines[PEER_JOINED].line(
        time, [&] { return formatString(u"%s answered our ACCEPT", sender.toString()); });
    if (joinLine) {
        report(KIV_FUNCTION_NAME, *joinLine);
        report(KIV_FUNCTION_NAME, u"Accepting connection...");
    }
    pendingJoins.spend(sender, secret, time);
    Node& node = addNode(sender, pendingJoins.takeName(sender));
    node.secret = secret;
    node.nodeUID = pendingJoins.publicIdOf(secret);
    if (joinLine)
        report(KIV_FUNCTION_NAME, u"Done.");
    onConnect(node);
    return &node;
}

void NetHost::tellFailure(const std::u16string& reason)
{
    // A peer may repeat a refusal as fast as its line allows.
    if (failuresShown.admit(now())) {
        failuresShown.takeHeldBack();
        onFailure(reason);
        return;
    }
    noteRefusal(UNSHOWN_FAILURE, __PRETTY_FUNCTION__, [&] {
        return formatString(u"kept a refusal off the screen, where one a second shows: %s", reason);
    });
}

void NetHost::refuseConnect(const NetAddress& sender, const std::function<std::u16string()>& makeReason)
{
    if (isAnswerable(sender) && refusalReplies.admit(sender, now()))
        sendFull(sender, makeReason());
}

void NetHost::noteRefusal(Refusal kind, const char* prettyFunction, const std::function<std::u16string()>& makeLine)
{
    if (std::optional<std::u16string> line = refusalLines[kind].line(now(), makeLine))
        report(functionNameOf(prettyFunction), *line);
}

void NetHost::reportHeldBackRefusals()
{
    double time = now();
    for (size_t kind = 0; kind < refusalLines.size(); ++kind)
        if (std::optional<std::u16string> line = refusalLines[kind].heldBackLine(time, kRefusalNames[kind]))
            report(KIV_FUNCTION_NAME, *line);
}

void NetHost::receiveAccept(Packet& datagram)
{
    if (bIsServer)
        return;
    const NetAddress sender = datagram.address;
    // Only an answer to our CONNECT counts, and only until we have our server.
    if (!nodes.empty() || !isOurServer(sender)) {
        noteRefusal(IGNORED_ACCEPT, __PRETTY_FUNCTION__, [&] {
            return formatString(nodes.empty() ? u"ignored an ACCEPT from %s, which we never asked"
                                              : u"ignored an ACCEPT from %s: we have our server",
                                sender.toString());
        });
        return;
    }
    std::u16string peerGameId;
    double peerVersion = 0.0;
    uint32_t serverUID = 0, ourUID = 0;
    uint64_t secret = 0;
    datagram.doUString(peerGameId, kGameIdLimit);
    datagram.doFloat(peerVersion);
    datagram.doRaw(serverUID);
    doSecret(datagram, secret);
    datagram.doRaw(ourUID);
    if (datagram.hasError() || uint32_t(secret) == kSpecialPacketMagic) {
        noteRefusal(IGNORED_ACCEPT, __PRETTY_FUNCTION__,
                    [&] { return formatString(u"dropped a malformed ACCEPT from %s", sender.toString()); });
        return;
    }
    // While we search by broadcast anyone may answer from the game's port.
    if (!isOurGame(peerGameId)) {
        noteRefusal(IGNORED_ACCEPT, __PRETTY_FUNCTION__,
                    [&] { return formatString(u"refused an ACCEPT from %s: another game", sender.toString()); });
        refuseConnect(sender, [] { return playerText(STR_ERRORINCOMPATIBLEGAME); });
        return;
    }
    report(KIV_FUNCTION_NAME, formatString(u"Connection acccepted by %s", sender.toString()));
    if (isRefusedVersion(peerVersion)) {
        tellFailure(formatString(playerText(STR_ERRORMINVERSIONSERVER), kOwnVersionText, peerVersion));
        return;
    }
    // A server found by broadcast is ours from now on.
    serverAddress = sender;
    heldRefusal.reset();
    Node& node = addNode(sender, kServerPlayerName);
    node.nodeUID = serverUID;
    node.secret = secret;
    hostUID = ourUID;
    // The server makes us a player once a datagram of ours carries our id
    // back, so one goes at once. Kept until acknowledged, it goes again on
    // the timer when lost; a role's ticks send more.
    sendPacket(Packet(), node);
    onConnect(node);
}

void NetHost::receiveFull(Packet& datagram)
{
    const NetAddress sender = datagram.address;
    // A client hears refusals only from the server it asks, until that has
    // sent it something in order (a server that has filled up since its
    // ACCEPT refuses the join then); a server asks nothing a FULL answers.
    if (bIsServer || !isJoining() || !isOurServer(sender)) {
        noteRefusal(IGNORED_FULL, __PRETTY_FUNCTION__, [&] {
            return formatString(u"ignored a FULL from %s, which answers nothing of ours", sender.toString());
        });
        return;
    }
    std::u16string reason;
    datagram.doUString(reason);
    reason = withoutControls(reason);
    if (datagram.hasError()) {
        noteRefusal(IGNORED_FULL, __PRETTY_FUNCTION__,
                    [&] { return formatString(u"dropped a malformed FULL from %s", sender.toString()); });
        return;
    }
    // While we search by broadcast, anyone on the network may answer first
    // from the game's port: a FULL pins nothing, and is shown only if no
    // ACCEPT comes within the search.
    if (KivNetwork::isBroadcast(*serverAddress)) {
        if (!heldRefusal)
            heldRefusal = reason;
        noteRefusal(HELD_FULL, __PRETTY_FUNCTION__, [&] {
            return formatString(u"kept a FULL from %s until the search ends without an ACCEPT", sender.toString());
        });
        return;
    }
    tellFailure(reason);
    if (!nodes.empty())
        removeNode(*nodes.front(), false);
}

void NetHost::endSearch()
{
    if (heldRefusal && nodes.empty())
        tellFailure(*heldRefusal);
    heldRefusal.reset();
}

bool NetHost::isJoining() const
{
    return nodes.empty() || nodes.front()->sequenceIn == 0;
}

bool NetHost::isOurServer(const NetAddress& sender) const
{
    if (!serverAddress)
        return false;
    // A server found by broadcast answers from its own address, on the port
    // the broadcast went to.
    if (KivNetwork::isBroadcast(*serverAddress))
        return sender.getPort() == serverAddress->getPort();
    return *serverAddress == sender;
}

void NetHost::receiveDisconnect(Packet& datagram)
{
    const NetAddress& sender = datagram.address;
    uint64_t secret = 0;
    doSecret(datagram, secret);
    // A goodbye ends a game: it counts only from the peer's own address and
    // port, with the secret of its connection. Only a peer's is logged every
    // time.
    Node* node = datagram.hasError() ? nullptr : findPeer(secret, sender);
    if (!node || node->address != sender) {
        noteRefusal(IGNORED_DISCONNECT, __PRETTY_FUNCTION__, [&] {
            return formatString(u"ignored a DISCONNECT from %s, which is no peer of ours", sender.toString());
        });
        return;
    }
    noteRefusal(PEER_LEFT, __PRETTY_FUNCTION__, [&] {
        return formatString(u"%s: New DISCONNECT notify from %s", bIsServer ? u"SERVER" : u"CLIENT", sender.toString());
    });
    removeNode(*node, false);
}

void NetHost::serviceInPacketNormal(Packet& datagram, uint64_t secret)
{
    uint32_t sequence = 0, acknowledgement = 0;
    uint8_t flags = 0;
    datagram.doUInt(sequence);
    datagram.doBit(flags, 0);
    datagram.doUInt(acknowledgement);
    if (datagram.hasError())
        return;
    Node* node = findPeer(secret, datagram.address);
    // A peer that has heard nothing from us but the ACCEPT acknowledges
    // nothing; so a late datagram of a peer that has left does not join it
    // again.
    if (!node && acknowledgement == 0)
        node = joinProvenPeer(secret, datagram);
    if (!node) {
        noteRefusal(IGNORED_DATAGRAM, __PRETTY_FUNCTION__, [&] {
            return formatString(u"ignored a datagram from %s, which is no peer of ours",
                                datagram.address.toString());
        });
        return;
    }
    // Taken already (a copy of a resent datagram), or acknowledging what we
    // never sent: nothing in it may reach the node.
    if (sequence <= uint32_t(node->sequenceIn) || acknowledgement > uint32_t(node->sequenceOut))
        return;
    datagram.senderHostUID = node->nodeUID;
    datagram.sequence = int32_t(sequence);
    datagram.bMoreFragments = (flags & 1) != 0;
    followPortChange(*node, datagram.address);
    node->sequenceAcked = int32_t(acknowledgement);
    node->processAck();
    // A datagram too far ahead to keep still brings its acknowledgement and
    // requests: a peer waiting on a gap must hear what we lack too.
    readMessages(datagram, *node, node->isInReceiveWindow(sequence));
}

void NetHost::readMessages(Packet& datagram, Node& node, bool bKeepData)
{
    bool bHadData = false;
    size_t answered = 0;
    while (!datagram.atEnd()) {
        uint8_t command = 0;
        datagram.doBits(command, 1);
        if (command == DATA) {
            // Our senders write one data message per datagram; a second one
            // would bring a sequence the node has taken already.
            if (bHadData || !bKeepData)
                return;
            bHadData = true;
            if (!readData(datagram, node))
                return;
            continue;
        }
        uint32_t requested = 0;
        datagram.doUInt(requested);
        if (datagram.hasError())
            return;
        connection->getStats()->resendRequests++;
        // No more answers per datagram than our own datagrams ask, so a peer
        // cannot make one datagram cost many sends.
        if (answered < Node::kMaxResendRequests && requested <= uint32_t(std::numeric_limits<int32_t>::max())) {
            answerResendRequest(node, int32_t(requested));
            ++answered;
        }
    }
}

bool NetHost::readData(Packet& datagram, Node& node)
{
    uint32_t length = 0, crc = 0;
    datagram.doUInt(length);
    datagram.doRaw(crc);
    // Our fragments never exceed kFragmentSize; a longer one would let a peer
    // park far more than the window's worth of bytes in the node.
    if (datagram.hasError() || length > uint32_t(kFragmentSize))
        return false;
    std::unique_ptr<Packet> payload = datagram.readSubPacket(int32_t(length));
    if (datagram.hasError())
        return false;
    if (payload->crc32() != crc) {
        noteRefusal(CORRUPT_DATA, __PRETTY_FUNCTION__, [&] {
            return formatString(u"WARNING: received corrupt packet contents (from=%s, sequence=%d)",
                                datagram.address.toString(), datagram.sequence);
        });
        return true;
    }
    if (!node.newIncoming(std::move(payload))) {
        dropPeer(node, u"it sent a packet larger than any the game writes");
        return false;
    }
    return true;
}

void NetHost::answerResendRequest(Node& node, int32_t sequence)
{
    Packet* sent = node.resendFor(sequence, now());
    // A peer that holds its acknowledgement back and asks again and again
    // would otherwise make us send many times what the game sends him.
    if (!sent || !node.takeResendAllowance(kCopiesPerAnsweredRequest * sent->usedLength()))
        return;
    // A copy asked for is lost as often as any datagram, and everything the
    // peer received after the gap waits in order a round trip more for the
    // next: on a line losing 30 % that wait made up a third of the delay.
    // Two copies both lost are rare; the peer drops the second that arrives.
    for (int32_t copy = 0; copy < kCopiesPerAnsweredRequest; ++copy)
        resend(node, *sent, false);
}

void NetHost::dropPeer(Node& node, const std::u16string& why)
{
    noteRefusal(PEER_DROPPED, __PRETTY_FUNCTION__,
                [&] { return formatString(u"dropping %s: %s", node.address.toString(), why); });
    removeNode(node, true);
}

int32_t NetHost::fragmentLength(int32_t packetLength)
{
    return packetLength / (packetLength / kFragmentSize + 1) + 1;
}

void NetHost::sendToAll(const Packet& packet)
{
    for (const std::unique_ptr<Node>& node : nodes)
        sendPacket(packet, *node);
}

void NetHost::sendPacket(const Packet& packet, Node& node)
{
    int32_t total = packet.usedLength();
    int32_t length = fragmentLength(total);
    int32_t offset = 0;
    do {
        sendFragment(packet, node, offset, length);
        offset += length;
    } while (offset < total);
}

void NetHost::sendFragment(const Packet& packet, Node& node, int32_t offset, int32_t length)
{
    int32_t total = packet.usedLength();
    uint8_t more = 1;
    if (offset + length >= total) {
        more = 0;
        length = total - offset;
    }
    fragmentPacket.resetForWriting();
    doSecret(fragmentPacket, node.secret);
    uint32_t sequence = uint32_t(++node.sequenceOut);
    fragmentPacket.sequence = node.sequenceOut;
    fragmentPacket.bMoreFragments = more != 0;
    fragmentPacket.doUInt(sequence);
    fragmentPacket.doBit(more, 0);
    uint32_t acknowledgement = uint32_t(node.sequenceIn);
    fragmentPacket.doUInt(acknowledgement);
    if (offset == 0) {
        for (int32_t request : node.getResendRequests()) {
            uint8_t command = RESEND_REQUEST;
            uint32_t requested = uint32_t(request);
            fragmentPacket.doBit(command, 0);
            fragmentPacket.doUInt(requested);
        }
    }
    uint8_t command = DATA;
    fragmentPacket.doBit(command, 0);
    uint32_t dataLength = uint32_t(length);
    uint32_t crc = packet.crc32(offset, length);
    fragmentPacket.doUInt(dataLength);
    fragmentPacket.doRaw(crc);
    std::unique_ptr<Packet> datagram = fragmentPacket.concatenate(packet, offset, length);
    connection->sendRaw(*datagram, node.address);
    node.earnResendAllowance(datagram->usedLength());
    node.outQunacked.push_back(std::move(datagram));
}

std::unique_ptr<Packet> NetHost::beginSpecial(SpecialKind kind) const
{
    // Room for the largest: two strings of at most Packet::kMaxStringBytes
    // and a few words; a flood is answered without clearing a large packet
    // for each ACCEPT.
    auto datagram = std::make_unique<Packet>(Packet::kStandardFlags, kSpecialDatagramCapacity);
    uint32_t magic = kSpecialPacketMagic;
    uint32_t kindWord = kind;
    datagram->doRaw(magic);
    datagram->doRaw(kindWord);
    return datagram;
}

void NetHost::sendSpecial(Packet& datagram, const NetAddress& destination)
{
    connection->sendRaw(datagram, destination);
}

void NetHost::sendConnect(const NetAddress& address)
{
    serverAddress = address;
    std::unique_ptr<Packet> datagram = beginSpecial(CONNECT);
    double sentVersion = version;
    datagram->doUString(gameId);
    datagram->doFloat(sentVersion);
    datagram->doUString(playerName);
    sendSpecial(*datagram, address);
}

void NetHost::sendAccept(const NetAddress& address, uint64_t secret, uint32_t peerId)
{
    std::unique_ptr<Packet> datagram = beginSpecial(ACCEPT);
    double sentVersion = version;
    datagram->doUString(gameId);
    datagram->doFloat(sentVersion);
    datagram->doRaw(hostUID);
    doSecret(*datagram, secret);
    datagram->doRaw(peerId);
    sendSpecial(*datagram, address);
}

void NetHost::sendFull(const NetAddress& address, const std::u16string& reason)
{
    std::unique_ptr<Packet> datagram = beginSpecial(FULL);
    std::u16string text = reason;
    datagram->doUString(text);
    sendSpecial(*datagram, address);
}

void NetHost::sendDisconnect(Node& node)
{
    std::unique_ptr<Packet> datagram = beginSpecial(DISCONNECT);
    doSecret(*datagram, node.secret);
    sendSpecial(*datagram, node.address);
}

Node& NetHost::addNode(const NetAddress& address, std::u16string name)
{
    flushOutgoing();
    nodes.push_back(std::make_unique<Node>(*this));
    Node& node = *nodes.back();
    node.address = address;
    if (name.empty())
        name = kAnonymousName;
    std::u16string chosen = name;
    for (int suffix = 1; isNameInUse(chosen) && suffix <= kMaxNameSuffix; ++suffix)
        chosen = name + formatString(u"-%d", suffix);
    node.name = chosen;
    return node;
}

void NetHost::removeNode(Node& node, bool bSendDisconnect)
{
    if (bSendDisconnect && connection)
        sendDisconnect(node);
    onDisconnect(node);
    dropReadyPayloadsOf(node);
    nodes.remove_if([&](const std::unique_ptr<Node>& entry) { return entry.get() == &node; });
}

void NetHost::removeAllNodes()
{
    while (!nodes.empty())
        removeNode(*nodes.front(), true);
}

void NetHost::dropReadyPayloadsOf(const Node& node)
{
    std::erase_if(inQready,
                  [&](const std::unique_ptr<Packet>& packet) { return packet->senderHostUID == node.nodeUID; });
}

Node* NetHost::findPeer(uint64_t secret, const NetAddress& address) const
{
    for (const std::unique_ptr<Node>& node : nodes)
        if (node->secret == secret && node->address.isSameHost(address))
            return node.get();
    return nullptr;
}

void NetHost::followPortChange(Node& node, const NetAddress& sender)
{
    if (node.address.getPort() == sender.getPort())
        return;
    // A router between us may give the peer another port in mid-game; its
    // datagrams still carry the secret.
    noteRefusal(PORT_MOVED, __PRETTY_FUNCTION__, [&] {
        return formatString(u"%s: peer %s now sends from port %d", bIsServer ? u"SERVER" : u"CLIENT",
                            node.address.toString(), int(sender.getPort()));
    });
    node.address.setPort(sender.getPort());
}

Node* NetHost::findNodeByAddress(const NetAddress& address) const
{
    for (const std::unique_ptr<Node>& node : nodes)
        if (node->address == address)
            return node.get();
    return nullptr;
}

Node* NetHost::findNodeByUID(uint32_t uid) const
{
    for (const std::unique_ptr<Node>& node : nodes)
        if (node->nodeUID == uid)
            return node.get();
    return nullptr;
}

int32_t NetHost::getNumNodes() const
{
    return gameType == kPlaybackGameType ? 1 : int32_t(nodes.size());
}

bool NetHost::isNameInUse(const std::u16string& name) const
{
    return std::any_of(nodes.begin(), nodes.end(),
                       [&](const std::unique_ptr<Node>& node) { return node->name == name; });
}

bool NetHost::isFull() const
{
    return getNumNodes() >= maxConnections;
}

double NetHost::now() const
{
    return KivNetwork::active()->getTime();
}

void NetHost::takeReady(std::unique_ptr<Packet> packet)
{
    inQready.push_back(std::move(packet));
}

void NetHost::countOutOfOrder()
{
    if (connection)
        connection->getStats()->outOfOrder++;
}

// Without a console (a host outside the engine) the line goes to the log alone.
void NetHost::report(std::u16string_view function, const std::u16string& message) const
{
    const char16_t* tag = bIsServer ? u"S      " : u"     C ";
    if (ConsolePrinter* console = ConsolePrinter::active())
        console->printLine(formatString(u"%s %s |   %s", tag, function, message));
    else
        KIV_LOG(u"%s %s |   %s", tag, function, message);
}

std::u16string NetHost::playerNameFrom(std::u16string_view asked)
{
    std::u16string name = withoutControls(asked);
    // A longer name from a peer of another build is cut, not refused: a
    // join that is never answered looks like a server that is not there.
    // The cut may leave half a pair, which goes too.
    if (name.size() > size_t(kPlayerNameLimit))
        name = withoutControls(std::u16string_view(name).substr(0, size_t(kPlayerNameLimit)));
    return name;
}

void NetHost::doSecret(Packet& packet, uint64_t& secret)
{
    uint32_t low = uint32_t(secret), high = uint32_t(secret >> 32);
    packet.doRaw(low);
    packet.doRaw(high);
    secret = uint64_t(high) << 32 | low;
}

bool NetHost::isFromInsideProgram(const Packet& datagram)
{
    return datagram.bInProcess && KivNetwork::active()->isEmulatedEndpoint(datagram.address);
}

bool NetHost::isAnswerable(const NetAddress& source)
{
    // Port 0, "this network" (0/8), the multicast groups (224/4), and the
    // reserved block with the limited broadcast (240/4).
    const uint32_t ip = source.getIP();
    return source.getPort() != 0 && ip >> 24 != 0 && ip >> 28 < 0xE;
}

bool NetHost::isRefusedVersion(double peerVersion) const
{
    // An infinity would pass as the newest version of all.
    return !std::isfinite(peerVersion) || parseDouble(kOwnVersionText) > peerVersion + kVersionTolerance;
}

bool NetHost::isOurGame(const std::u16string& peerGameId) const
{
    return peerGameId.find(GAME_NAME) != std::u16string::npos;
}
