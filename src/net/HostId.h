#pragma once
// The ids that name hosts and peers in the first word of every normal
// datagram, and the one word no id may take: the mark of a connection-level
// datagram.

#include <cstdint>

// First word of every connection-level datagram (bytes FB FC FD FE).
inline constexpr uint32_t kSpecialPacketMagic = 0xFEFDFCFB;

// A fresh id from the process-wide generator; never kSpecialPacketMagic, or
// the peer would read our normal datagrams as connection-level ones. Ids are
// not checked against each other: two peers may draw the same one.
uint32_t drawHostId();
