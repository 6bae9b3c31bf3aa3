#!/usr/bin/env python3
"""A master server for tests of internet games, on 127.0.0.1.

It speaks the game's master-server datagrams byte for byte: a heartbeat that
asks for a reply is answered with "registered" and the heartbeat interval.
A player that waits for a match (not hosting, not "host only") is matched
with a host of the same friends flag whose last heartbeat told of room, so
that a game started anyway is joined later; else with a player who waits
too, the one that registered first hosting the game. "Unregister" forgets a
player. Anything else is counted as refused and otherwise ignored. It writes
its port to --port-file, one line per datagram to standard output, and ends
after --lifetime seconds.
"""
import argparse
import os
import socket
import struct
import sys
import time

MAGIC = b"\xfb\xfc\xfd\xfe"
HEARTBEAT, REGISTERED, MATCH, UNREGISTER = 1, 2, 3, 4


def read_int(data, at):
    """The game's sign-magnitude varint: (value, next position) or None."""
    if at >= len(data):
        return None
    first = data[at]
    value = first & 0x3F
    negative = bool(first & 0x40)
    more = bool(first & 0x80)
    at += 1
    shift = 6
    while more:
        if at >= len(data) or shift > 28:
            return None
        byte = data[at]
        value |= (byte & 0x7F) << shift
        more = bool(byte & 0x80)
        shift += 7
        at += 1
    return (-value if negative else value), at


def read_uint(data, at):
    """The game's unsigned base-128 number: (value, next position) or None."""
    value, shift = 0, 0
    while at < len(data) and shift <= 28:
        byte = data[at]
        value |= (byte & 0x7F) << shift
        at += 1
        if not byte & 0x80:
            return value, at
        shift += 7
    return None


def skip_string(data, at):
    field = read_uint(data, at)
    if field is None or field[1] + field[0] > len(data):
        return None
    return field[1] + field[0]


def read_players(data, at):
    """From the heartbeat's language byte on: (players, max players) or None.
    Language, game name, version, authorization code, location, search range,
    players, max players."""
    at = skip_string(data, at + 1)
    if at is None:
        return None
    at = skip_string(data, at + 4)
    if at is None:
        return None
    at += 6
    numbers = []
    for _ in range(3):
        field = read_int(data, at)
        if field is None:
            return None
        numbers.append(field[0])
        at = field[1]
    return numbers[1], numbers[2]


def address_bytes(host, port):
    """The game's address field: the IPv4 number in host order (first dotted
    number most significant) as 4 bytes little-endian, the port as 2."""
    number = struct.unpack(">I", socket.inet_aton(host))[0]
    return struct.pack("<IH", number, port)


def match_datagram(host_here, peer):
    # type 3, the bit byte (bit 0: this computer hosts), the peer, its
    # location as three halves (0, 0, -1: 0xBC00 is -1.0).
    return bytes([MATCH, 1 if host_here else 0]) + address_bytes(*peer) + struct.pack("<HHH", 0, 0, 0xBC00)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port-file", required=True)
    parser.add_argument("--interval", type=float, default=30.0)
    parser.add_argument("--lifetime", type=float, default=600.0)
    args = parser.parse_args()

    sock = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    sock.bind(("127.0.0.1", 0))
    with open(args.port_file + ".part", "w") as out:
        out.write("%d\n" % sock.getsockname()[1])
    os.replace(args.port_file + ".part", args.port_file)

    waiting = []  # (address, friends) in order of registration, not yet matched
    hosts = {}  # address: [friends, players, max players] from its last hosting heartbeat
    end = time.monotonic() + args.lifetime
    while time.monotonic() < end:
        sock.settimeout(max(0.1, min(1.0, end - time.monotonic())))
        try:
            data, sender = sock.recvfrom(2048)
        except socket.timeout:
            continue
        if not data.startswith(MAGIC):
            print("refused: no magic from %s:%d" % sender, flush=True)
            continue
        field = read_int(data, 4)
        if field is None:
            print("refused: no type from %s:%d" % sender, flush=True)
            continue
        kind, at = field
        if kind == UNREGISTER:
            waiting = [w for w in waiting if w[0] != sender]
            hosts.pop(sender, None)
            print("unregister %s:%d" % sender, flush=True)
            continue
        if kind != HEARTBEAT or at >= len(data):
            print("refused: type %d from %s:%d" % ((kind,) + sender), flush=True)
            continue
        bits = data[at]
        hosting, reply, host_only, friends = (bool(bits & (1 << i)) for i in range(4))
        print("heartbeat %s:%d hosting=%d reply=%d hostOnly=%d friends=%d bytes=%d"
              % (sender + (hosting, reply, host_only, friends, len(data))), flush=True)
        if reply:
            sock.sendto(bytes([REGISTERED]) + struct.pack("<f", args.interval), sender)
        if hosting:
            players = read_players(data, at + 1)
            if players is None:
                print("refused: a heartbeat cut short from %s:%d" % sender, flush=True)
                continue
            waiting = [w for w in waiting if w[0] != sender]
            hosts[sender] = [friends, players[0], players[1]]
            print("hosting %s:%d players=%d max=%d" % (sender + players), flush=True)
            continue
        if host_only or any(w[0] == sender for w in waiting):
            continue
        room = next((h for h, (f, players, most) in hosts.items() if f == friends and players < most), None)
        if room is not None:
            # The host hears of the newcomer in its game and probes it.
            hosts[room][1] += 1
            sock.sendto(match_datagram(True, sender), room)
            sock.sendto(match_datagram(False, room), sender)
            print("matched %s:%d (host) with %s:%d" % (room + sender), flush=True)
            continue
        partner = next((w for w in waiting if w[1] == friends), None)
        if partner is None:
            waiting.append((sender, friends))
            continue
        waiting.remove(partner)
        host = partner[0]
        sock.sendto(match_datagram(True, sender), host)
        sock.sendto(match_datagram(False, host), sender)
        print("matched %s:%d (host) with %s:%d" % (host + sender), flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
