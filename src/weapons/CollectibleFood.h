#pragma once
// Food: points and food toward the collector's next extra missile, nine kinds
// from a bite worth 100 to a feast worth 12800 (which also brings a bonus
// notice). It tumbles as it falls.

#include "weapons/FallingPickup.h"

class CollectibleFood : public FallingPickup {
public:
    KIV_DECLARE_CLASS()

    static constexpr int32_t kTypeCount = 9;
    // The profile option that shows the smallest food as a red herring.
    static constexpr int kRedHerringOption = 6;

    CollectibleFood();

    void tick(double time, double dt) override;
    // GameObject's fields, the reserved collector, the type (a type outside
    // the table is a read error), the velocity.
    void netReplicate(Packet& packet) override;
    // Food value, points and picture by the type; counts the food spawned.
    void netPostReplicate() override;
    void onCollected(HitCircle* collector) override;

    // Remote calls, every machine.
    void launch(int32_t newType, float x, float y);
    void local_launch(int32_t newType, float x, float y);
    void setMotion(float x, float y, float velocityX, float velocityY);

    int32_t foodValue = 0;
    // Radians per second, and the current turn; each machine draws its own.
    float spin;
    float angle;

protected:
    void sendMotion() override;
    void afterMove(double dt) override;
};
