#pragma once
// A frying pan that orbits its player's ship and destroys itself on the
// first enemy circle it touches, dealing no damage.

#include "world/PlayerEffect.h"

class FryingPan : public PlayerEffect {
public:
    KIV_DECLARE_CLASS()

    static constexpr float kCircleOffsetX = -14.0f;
    static constexpr float kCircleRadius = 22.0f;
    // Network ticks between the server's angle updates.
    static constexpr int32_t kAngleEvery = 100;

    FryingPan();

    void tick(double time, double dt) override;
    void netReplicate(Packet& packet) override;
    // The pan's circle joins the player-side collision list.
    void netPostReplicate() override;
    // On the server the pan is marked dead.
    void onCollision(HitCircle* own, HitCircle* other) override;

    // Remote calls, every machine.
    void construct(PlayerInfo* owner, float radius, float speed, float offset);
    void local_construct(PlayerInfo* owner, float radius, float speed, float offset);
    void rpcSetAngle(float angle);

    // The frame of the pan's animation shown, running forward and back once a second.
    int32_t animationFrame(int32_t frameCount) const;

    float animPhase = 0.0f;
    float orbitRadius = 0.0f;
    float orbitSpeed = 0.0f;
    float orbitOffset = 0.0f;
    float orbitAngle = 0.0f;
};
