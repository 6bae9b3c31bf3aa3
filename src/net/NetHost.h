#pragma once
// The connection layer beneath every network role. It keeps the peers
// (Node), speaks the handshake in connection-level datagrams (CONNECT, ACCEPT,
// FULL, DISCONNECT, each starting with kSpecialPacketMagic), and carries the
// roles' packets reliably and in order: each packet is cut into fragments of
// at most 512 bytes, each fragment travels in a normal datagram
//
//   the connection's secret (two raw words, the low one first), sequence
//   (uint), flag byte (bit 0: more
//   fragments follow; bits 1 up: one command bit per message), acknowledgement
//   (uint), then messages: 0 = resend request (uint sequence),
//   1 = data (uint length, raw CRC-32, the bytes)
//
// and the receiving node puts the fragments back together. A datagram goes
// again, twice, when the peer names it as a gap (every datagram names up to
// six, the one the peer waits on first), and the oldest one the peer has not
// acknowledged also goes again on a timer, so that a lost tail after which
// we fall quiet still arrives. A peer that takes nothing in order for the
// time-out is dropped.
//
// Every datagram is a stranger's, and a stranger may send them as fast as
// its line allows from spoofed addresses: each kind of line a datagram can
// cause goes to the log at most once a second (the next line counts the
// ones left out), a source gets at most one refusal a second, from a table
// of bounded size, no answer goes to an address nothing can be sent to, the
// answers of a second are capped in total, and the player reads at most one
// refusal a second. A peer cannot make us send much more than the game's
// own traffic to him: what his requests make us send again comes out of a
// budget that our first sends to him fill.
//
// A CONNECT makes no node: its sender may have forged its address. The
// server answers it with an ACCEPT alone (PendingJoins), and the peer joins
// when a normal datagram from that address carries back the secret the
// ACCEPT gave it; the client sends an empty packet at once for that. Until
// then nothing else goes to the sender, nothing is announced and no slot is
// taken. One address joins at most once a second. A client heeds no ACCEPT
// once it has its server, and no FULL once the server has sent it something
// in order; while it searches by broadcast, a FULL is kept until the search
// ends without an ACCEPT. A server asks nothing a FULL could answer.
//
// A peer is known by that secret, 64 bits that go only to the peer's own
// address, never by its public id (nodeUID, hostUID), which travels in every
// ACCEPT and in the players' replicated state: every datagram between the
// two opens with the secret, and one that does not prove its connection so
// is ignored. A DISCONNECT counts only with the secret and from the peer's
// own address and port; a normal datagram with it may come from another port
// of the peer's host, and the node follows it there.
//
// The player at the computer that hosts a game reaches his server inside
// the program (NetConnection::isInProcessPeer), where nothing is lost: the
// two are never dropped for silence, however long the program stalls.
//
// A datagram that is cut short, carries an oversize string or a second data
// message is dropped from there on; one beyond the receive window brings its
// acknowledgement and requests but not its data; a peer that overruns a
// bound that no well-formed peer reaches (a packet larger than any the game
// writes, our datagrams never acknowledged) is dropped with a DISCONNECT and
// a line in the log.
//
// The network roles derive from this class and override the hooks; whole
// packets arrive in order through processPayload.

#include "core/KivBase.h"
#include "core/NetAddress.h"
#include "core/Packet.h"
#include "net/HostId.h"
#include "net/Node.h"
#include "net/PendingJoins.h"
#include "net/RefusalLimits.h"

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class NetConnection;

class NetHost : public KivBase {
public:
    // The kinds of connection-level datagram.
    enum SpecialKind : uint32_t { CONNECT = 0, ACCEPT = 1, FULL = 2, DISCONNECT = 3 };
    // The kinds of line a datagram can cause, each with its own line a
    // second in the log.
    enum Refusal : uint8_t {
        REFUSED_SERVER_FULL,
        REFUSED_FOREIGN_GAME,
        REFUSED_VERSION,
        REFUSED_MALFORMED_CONNECT,
        REPEATED_CONNECT,
        ANSWERED_CONNECT,
        UNANSWERED_REPEAT,
        IGNORED_ACCEPT,
        IGNORED_FULL,
        IGNORED_DISCONNECT,
        IGNORED_DATAGRAM,
        UNSHOWN_FAILURE,
        UNANSWERABLE_SOURCE,
        ACCEPTS_SPENT,
        JOIN_PUT_OFF,
        HELD_FULL,
        CORRUPT_DATA,
        PORT_MOVED,
        PEER_JOINED,
        PEER_LEFT,
        PEER_DROPPED,
        REFUSAL_KINDS
    };
    // The command bits of the messages in a normal datagram.
    enum MessageCommand : uint8_t { RESEND_REQUEST = 0, DATA = 1 };

    static constexpr int32_t kFragmentSize = 512;
    // What a connection-level datagram may take: its header, two strings
    // and four words.
    static constexpr int32_t kSpecialDatagramCapacity = 8 + 2 * (5 + int32_t(Packet::kMaxStringBytes)) + 20;
    // A datagram the peer asks for goes this many times (see answerResendRequest).
    static constexpr int32_t kCopiesPerAnsweredRequest = 2;
    static constexpr int32_t kGameIdLimit = 32;
    static constexpr int32_t kPlayerNameLimit = 16;
    static constexpr double kDefaultTimeout = 5.0;
    // Longer between two updates, the program stood still: the time is left
    // out of every peer's silence.
    static constexpr double kLongestUpdateGap = 1.0;
    static constexpr double kVersionTolerance = 0.001;
    // The game type of a recorded game played back: one pretend peer, no nodes.
    static constexpr int32_t kPlaybackGameType = 4;
    // The ACCEPTs a second, whatever their sources: many times what the
    // joins of a LAN game need (a joining client knocks once a second), few
    // enough that a flood of forged CONNECTs costs a hash each and sends
    // nothing. A real player who knocks during such a flood gets in once it
    // ends.
    static constexpr int32_t kMaxAcceptsPerSecond = 32;

    NetHost(int32_t gameType, bool bIsServer, std::u16string gameId, double version, std::u16string playerName);
    // Tells every peer goodbye, then closes the connection when it owns it.
    ~NetHost() override;

    // A new peer has been accepted (server) or has accepted us (client).
    virtual void onConnect(Node& node);
    // Called just before the node is deleted.
    virtual void onDisconnect(Node& node);
    // A whole received packet, ready to be read; the roles read their
    // commands here. The packet's senderHostUID names the node it came from.
    virtual void processPayload(Packet& packet);
    // A refusal or an incompatible server, with the reason to show.
    virtual void onFailure(std::u16string reason);
    // Called before a node is added, so that what is queued for the existing
    // peers goes out before the newcomer counts among them.
    virtual void flushOutgoing();
    // One received datagram: connection-level or normal, by its first word.
    virtual void serviceInPacket(Packet& datagram);

    // Receives and dispatches, delivers whole packets, drops silent peers.
    void update();

    // Sends the packet's used bytes reliably to every node, in list order.
    void sendToAll(const Packet& packet);
    void sendPacket(const Packet& packet, Node& node);
    // One normal datagram with length bytes of packet from offset (the last
    // fragment takes the rest); kept by the node until acknowledged.
    void sendFragment(const Packet& packet, Node& node, int32_t offset, int32_t length);
    // The bytes each fragment but the last carries: fragments are spread
    // evenly rather than filled to 512 with a short tail.
    static int32_t fragmentLength(int32_t packetLength);

    // Remembers the address as the server we wait to hear from.
    void sendConnect(const NetAddress& address);
    // The secret is what the peer is to send under, the peer id the public
    // id the game will name it by.
    void sendAccept(const NetAddress& address, uint64_t secret, uint32_t peerId);
    void sendFull(const NetAddress& address, const std::u16string& reason);
    void sendDisconnect(Node& node);

    // Appends a node at the address with a name made unique among the nodes.
    Node& addNode(const NetAddress& address, std::u16string name);
    void removeNode(Node& node, bool bSendDisconnect);
    void removeAllNodes();

    // The node whose connection the secret opens, from the same IPv4 address
    // (its port may change); null when none.
    Node* findPeer(uint64_t secret, const NetAddress& address) const;
    // The same IPv4 address and port.
    Node* findNodeByAddress(const NetAddress& address) const;
    // The node with the public id; null when none.
    Node* findNodeByUID(uint32_t uid) const;
    int32_t getNumNodes() const;
    bool isNameInUse(const std::u16string& name) const;
    bool isFull() const;
    // A client that has had nothing in order from its server yet: its join
    // may still be refused.
    bool isJoining() const;
    // A client's search by broadcast has waited its time: a refusal kept
    // while it waited for an ACCEPT is shown now, when none came.
    void endSearch();
    // Writes or reads a connection's secret: two raw words, the low one first.
    static void doSecret(Packet& packet, uint64_t& secret);
    // Whether a datagram can be sent to source at all: a stranger's forged
    // source may name port 0, "this network", a multicast group or the
    // reserved block, and every answer would fail.
    static bool isAnswerable(const NetAddress& source);

    // The engine time the host and its nodes run on.
    double now() const;
    // What a node hands on once a packet is whole.
    void takeReady(std::unique_ptr<Packet> packet);
    void countOutOfOrder();

    NetConnection* connection = nullptr;
    bool bOwnsConnection = false;
    // Our public id: the one the game's state names our player by. A server
    // draws it; a client takes it from the ACCEPT.
    uint32_t hostUID = 0;
    int32_t gameType;
    std::list<std::unique_ptr<Node>> nodes;
    int32_t maxConnections = 0;
    double timeout = kDefaultTimeout;
    std::deque<std::unique_ptr<Packet>> inQready;
    bool bIsServer;
    // Scratch for every fragment header, so that building a datagram costs one copy.
    Packet fragmentPacket;
    std::u16string gameId;
    double version;
    std::u16string playerName;
    // A client's server: the address its CONNECT went to. Only that address
    // may accept or refuse it; after a CONNECT broadcast on the local network,
    // any address answering from the game's port may, and becomes the server.
    std::optional<NetAddress> serverAddress;
    // The FULLs that refuse CONNECTs, at most one a second to each source.
    ReplyLimiter refusalReplies;
    // The CONNECTs answered with an ACCEPT whose senders have not joined yet.
    PendingJoins pendingJoins;
    // The ACCEPTs of the current second, whatever their sources.
    SecondBudget acceptsThisSecond{kMaxAcceptsPerSecond};
    // The addresses (their ports set to 0) that joined within the last second.
    ReplyLimiter joinsByHost;
    // A client's FULL that came while it searched by broadcast, shown only
    // if no ACCEPT comes within the search.
    std::optional<std::u16string> heldRefusal;
    // When update last ran.
    std::optional<double> lastUpdateTime;

protected:
    // A console line "tag function |   message" (the console logs it too).
    void report(std::u16string_view function, const std::u16string& message) const;
    // A datagram whose cursor stands after the magic word.
    void serviceInPacketSpecial(Packet& datagram);
    // A datagram whose cursor stands after the secret of the connection it
    // claims to belong to.
    void serviceInPacketNormal(Packet& datagram, uint64_t secret);

private:
    void receiveConnect(Packet& datagram);
    void receiveAccept(Packet& datagram);
    void receiveFull(Packet& datagram);
    void receiveDisconnect(Packet& datagram);
    // Answers a CONNECT that may join with the ACCEPT that gives it its
    // secret. One from inside the program (our own player's, a game run in
    // one process) is answered whatever strangers send.
    void answerConnect(const Packet& connect, std::u16string peerName);
    // The node for a datagram that carries back the secret our ACCEPT gave
    // its sender, made now; null when the datagram proves nothing, the server
    // is full or the sender's address joined within the last second.
    Node* joinProvenPeer(uint64_t secret, const Packet& datagram);
    // onFailure, at most once a second; the rest only in the log.
    void tellFailure(const std::u16string& reason);
    // Reads the messages after the header; stops at the first bad one. The
    // data of a datagram beyond the receive window is not kept.
    void readMessages(Packet& datagram, Node& node, bool bKeepData);
    // False when the rest of the datagram is to be dropped.
    bool readData(Packet& datagram, Node& node);
    void answerResendRequest(Node& node, int32_t sequence);
    // Sends the oldest unacknowledged datagram of every node whose timer has
    // run out.
    void resendOverdue();
    // Sends a kept datagram again as it was, header included.
    void resend(Node& node, Packet& datagram, bool bByTimer);
    void dropPeer(Node& node, const std::u16string& why);
    // A datagram that proved to be the node's came from another port: the
    // node's datagrams go there from now on.
    void followPortChange(Node& node, const NetAddress& sender);
    void dropReadyPayloadsOf(const Node& node);
    void discountOwnStall();
    void dropSilentAndOverrunPeers();
    void deliverReadyPackets();
    void sendSpecial(Packet& datagram, const NetAddress& destination);
    std::unique_ptr<Packet> beginSpecial(SpecialKind kind) const;
    // A line in the log for a refused datagram, unless one of its kind went
    // within the last second; the function's name (__PRETTY_FUNCTION__) is
    // read and the line made only when it goes.
    void noteRefusal(Refusal kind, const char* prettyFunction, const std::function<std::u16string()>& makeLine);
    // Counts of refused datagrams held back from the log, once no line of
    // their kind has gone for a second.
    void reportHeldBackRefusals();
    // FULL with the reason to sender, unless it has had one within the last
    // second; makeReason runs only when it goes.
    void refuseConnect(const NetAddress& sender, const std::function<std::u16string()>& makeReason);
    // The name a CONNECT asks for as the game takes it: made harmless
    // (withoutControls), cut to the limit.
    static std::u16string playerNameFrom(std::u16string_view asked);
    // A datagram of a peer inside the program (our own player, the players
    // of a game run in one process): it came through the in-process queue
    // from an endpoint open there. Only the program itself can send one.
    static bool isFromInsideProgram(const Packet& datagram);
    // Older than ours, or no finite number at all.
    bool isRefusedVersion(double peerVersion) const;
    bool isOurGame(const std::u16string& peerGameId) const;
    // Whether an ACCEPT or FULL from sender answers our CONNECT.
    bool isOurServer(const NetAddress& sender) const;

    std::array<LogLineLimiter, REFUSAL_KINDS> refusalLines;
    LogLineLimiter failuresShown;
};
