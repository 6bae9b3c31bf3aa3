#pragma once
// The shield ring round a ship for its first seconds in the play field (at the
// start and after each lost life): while it sits in the ship's specials the
// ship cannot be hit. On clients it pulses, and in its last moment sweeps
// outward and fades; the server's copy is never drawn and ends it.

#include "world/PlayerEffect.h"

#include <cstdint>

class StripQuad;

class ShipRing : public PlayerEffect {
public:
    KIV_DECLARE_CLASS()

    // The time the ring sweeps out and fades at its end.
    static constexpr double kSweepSeconds = 0.39269908169872414;  // pi / 8

    ShipRing();

    void tick(double time, double dt) override;
    // The owner's fields, then the time left.
    void netReplicate(Packet& packet) override;
    // Lays the ring's texture again from the owning player's own frame.
    void netPostReplicate() override;

    // The radii of the ring (outer, inner) and its alpha with so much time left.
    struct Shape {
        float outer;
        float inner;
        uint32_t alpha;
    };
    static Shape shapeAt(double remaining);

    // Remote call, every machine: the owner and the seconds it lasts.
    void start(PlayerInfo* owner, float seconds);
    void local_start(PlayerInfo* owner, float seconds);

    double remaining = 0.0;

private:
    StripQuad* strip() const;
    // The strip textured with a frame of "ring", six times round.
    void layRing(int32_t frame);
};
