#pragma once
// A gift box of one weapon type: collecting it makes the ship's weapon that
// type, one level up when it already is. The box and its bow are coloured by
// the weapon; it sinks slowly and leaves at the bottom edge.

#include "world/Collectible.h"

class Texture;

class CollectibleGift : public Collectible {
public:
    KIV_DECLARE_CLASS()

    static constexpr int32_t kTypeCount = 7;
    // The level that brings "Max power!".
    static constexpr int32_t kMaxPowerLevel = 20;

    CollectibleGift();

    void tick(double time, double dt) override;
    // The box, then the bow.
    void render() override;
    // GameObject's fields, the reserved collector, the type (a type outside
    // the table is a read error), the velocity.
    void netReplicate(Packet& packet) override;
    // Box and bow colours by the type.
    void netPostReplicate() override;
    void onCollected(HitCircle* collector) override;

    // Remote calls, every machine.
    void launch(int32_t newType, float x, float y);
    void local_launch(int32_t newType, float x, float y);

    Texture* frames;
    Texture* bowFrames;
    Renderable bow;
    float animPhase;
    int32_t type = kTypeCount;
    Vec3 velocity;
};
