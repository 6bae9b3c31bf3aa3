#!/bin/bash
# Runs a command in a network namespace of its own: only the loopback, up,
# with a route for the limited broadcast address on it, so that a game's LAN
# search reaches the games beside it and nothing leaves the machine. The
# command sees QZ7_NETNS=1. Where namespaces are refused it is skipped (77).
set -u
if ! unshare -rn true 2>/dev/null; then
    echo "skipped: this machine refuses network namespaces (unshare -rn)"
    exit 77
fi
exec unshare -rn bash -c '
    ip link set lo up &&
    ip route add broadcast 255.255.255.255 dev lo table local src 127.0.0.1 &&
    QZ7_NETNS=1 exec "$@"' in-network-namespace "$@"
