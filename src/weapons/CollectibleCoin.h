#pragma once
// A coin: 100, 1000 or 10000 points by its type, drawn in copper, silver or
// gold at a size by its worth, spinning through its frames.

#include "weapons/FallingPickup.h"

class Texture;

class CollectibleCoin : public FallingPickup {
public:
    KIV_DECLARE_CLASS()

    static constexpr int32_t kTypeCount = 3;

    CollectibleCoin();

    void tick(double time, double dt) override;
    // GameObject's fields, the reserved collector, the type (a type outside
    // the table is a read error), the velocity.
    void netReplicate(Packet& packet) override;
    // Points, tint and size by the type.
    void netPostReplicate() override;
    void onCollected(HitCircle* collector) override;

    // Remote calls, every machine.
    void launch(int32_t newType, float x, float y);
    void local_launch(int32_t newType, float x, float y);
    void setMotion(float x, float y, float velocityX, float velocityY);

    Texture* frames;
    float animPhase;

protected:
    void sendMotion() override;
};
