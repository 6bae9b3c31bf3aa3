#pragma once
// A bent energy strip that orbits its player's ship, counts as part of the
// player's side for collisions and is destroyed by the first enemy it
// touches. Nothing in the game flow makes one; whoever does registers it,
// sends its construct call and adds it to the ship's specials.

#include "world/PlayerEffect.h"

class CurvedStrip;

class EnergyPull : public PlayerEffect {
public:
    KIV_DECLARE_CLASS()

    static constexpr float kCircleRadius = 32.0f;
    // Network ticks between the server's angle updates.
    static constexpr int32_t kAngleEvery = 100;

    // The strip, textured with "energyPull2:0" (every machine: its shape
    // places the hit circle).
    EnergyPull();

    void tick(double time, double dt) override;
    void netReplicate(Packet& packet) override;
    // The circle joins the player-side list; the strip bends along the orbit.
    void netPostReplicate() override;
    // On the server the pull is marked dead.
    void onCollision(HitCircle* own, HitCircle* other) override;

    // Remote calls: the construct call on every machine, the angle on clients.
    void construct(PlayerInfo* owner, float radius, float speed, float offset);
    void local_construct(PlayerInfo* owner, float radius, float speed, float offset);
    void rpcSetAngle(float angle);

    CurvedStrip* strip() const;

    float orbitRadius = 0.0f;
    float orbitSpeed = 0.0f;
    float orbitOffset = 0.0f;
    float orbitAngle = 0.0f;

private:
    // Bent to follow the orbit circle, anchored at its left middle.
    void bendAlongOrbit();
};
