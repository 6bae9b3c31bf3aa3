#pragma once
// The joins a server has answered and not yet made. A CONNECT's source
// address may be forged: whoever sends it need not receive there. So the
// ACCEPT gives the peer the secret of its connection, a 64-bit keyed hash of
// its address, of the time and of how many connections that address has
// opened in that time, which nobody who cannot read our answers can guess
// (nor find by trying, at the rate any line carries); the peer becomes a
// node only once a normal datagram from that address carries the secret back
// (a client sends one at once on its ACCEPT).
//
// The proof takes no memory: however many forged CONNECTs arrive, none can
// push a real peer's proof out of a table. What is kept is the name each
// CONNECT asked for, in a table of bounded size whose entries expire, and
// that table also keeps a source from drawing more than two ACCEPTs a second;
// and the secrets spent on joins, so that an address that leaves and knocks
// again is given a fresh one.

#include "core/NetAddress.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

class PendingJoins {
public:
    // A secret is good in the period it was given in and in the next one.
    static constexpr double kProofPeriod = 5.0;
    // A source answered is not answered again within this time: half the
    // second a client waits between its knocks, since a line's jitter brings
    // two knocks closer than they left, and a knock left unanswered costs a
    // joining player a second of the five its search waits.
    static constexpr double kReplyInterval = 0.5;
    // A name outlives a full poll of forged CONNECTs (the most one network
    // tick reads): the proof arrives a tick or two after its CONNECT.
    static constexpr size_t kMaxNames = 1024;

    // Draws the key from the system's random source.
    PendingJoins();

    // A CONNECT from source that asks to join as name, at time now: true when
    // it is to be answered, false when the source had its answer within the
    // last kReplyInterval. The name is kept for the join.
    bool knock(const NetAddress& source, std::u16string name, double now);
    // The secret the ACCEPT to source carries at time now: the same for
    // every knock within a period until one makes a peer, a fresh one after.
    // Its low word is never kSpecialPacketMagic, which opens a datagram of
    // the handshake.
    uint64_t secretFor(const NetAddress& source, double now) const;
    // The public id of the peer that joins with the secret: what the game's
    // state names it by. A keyed hash of the secret, so the same for every
    // ACCEPT of a period, and nobody who reads it can work the secret out.
    uint32_t publicIdOf(uint64_t secret) const;
    // Whether secret is one an ACCEPT to source carried within the last one
    // to two periods, and has not made a peer yet.
    bool isProof(const NetAddress& source, uint64_t secret, double now) const;
    // Notes that secret made source a peer: a peer dropped at once does not
    // join again with the datagrams it still sends, and the source's next
    // knock is given a fresh secret.
    void spend(const NetAddress& source, uint64_t secret, double now);
    // The name source asked for, forgotten with its knock; empty when it has
    // expired or more recent knocks have pushed it out.
    std::u16string takeName(const NetAddress& source);
    size_t size() const { return knocks.size(); }

private:
    struct Knock {
        uint64_t source;
        double time;
        std::u16string name;
    };
    struct Spent {
        uint64_t source;
        int64_t period;
        double time;
    };

    static uint64_t keyOf(const NetAddress& source);
    static int64_t periodOf(double time);
    // The secret of the source's next connection given in the period.
    uint64_t secretIn(uint64_t source, int64_t period) const;
    // The secrets of the source given in the period that have made a peer.
    int64_t spentIn(uint64_t source, int64_t period) const;
    std::deque<Knock>::iterator find(uint64_t source);
    void forgetKnocksBefore(double time);

    std::array<uint64_t, 2> key;
    // Oldest first, both.
    std::deque<Knock> knocks;
    std::deque<Spent> spent;
};
