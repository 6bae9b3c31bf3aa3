#pragma once
// The two ways the network tests reach the loopback: the network's emulated
// one, or real UDP sockets on 127.0.0.1.

enum class Transport { Emulated, RealUdp };

inline const char* transportName(Transport transport)
{
    return transport == Transport::Emulated ? "emulated loopback" : "real UDP";
}
