#pragma once
// An atom: one weapon power level up for whoever takes it. An atom reserved
// for one player glows in that player's colour. It sinks slowly and leaves
// at the bottom edge.

#include "world/Collectible.h"

class Texture;

class CollectibleAtom : public Collectible {
public:
    KIV_DECLARE_CLASS()

    // The level that brings "Max power!".
    static constexpr int32_t kMaxPowerLevel = 20;

    CollectibleAtom();

    void tick(double time, double dt) override;
    // The halo of a reserved atom, then the atom.
    void render() override;
    // GameObject's fields, the reserved collector, the velocity.
    void netReplicate(Packet& packet) override;
    void onCollected(HitCircle* collector) override;

    // Remote call, every machine.
    void launch(float x, float y);
    void local_launch(float x, float y);

    Texture* frames;
    float animPhase;
    Renderable glow;
    Vec3 velocity;
};
