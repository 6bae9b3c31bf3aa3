#pragma once
// The base of every pick-up: coins, food, gift boxes and atoms. The server
// decides who takes it (the first qualifying ship circle in the player list,
// at most one a tick) and the take runs on every machine, crediting the
// pick-up's points to the collector.

#include "world/GameObject.h"

class Collectible : public GameObject {
public:
    KIV_DECLARE_CLASS()

    static constexpr float kPickupSensitivity = 0.75f;

    Collectible();
    ~Collectible() override;

    // The pick-up test, on the server. It neither advances the state timer
    // nor ticks children: subclasses do that themselves.
    void tick(double time, double dt) override;
    // GameObject's fields, then the reserved collector.
    void netReplicate(Packet& packet) override;
    // The take, on every machine; subclasses extend it and call it.
    virtual void onCollected(HitCircle* collector);

    // The radius within which a ship circle touches the pick-up.
    float pickupRadius() const;

    // Remote calls, every machine.
    void rpcCollect(HitCircle* collector);
    void setReservedCollector(PlayerInfo* player);
    void local_setReservedCollector(PlayerInfo* player);

    ObjectLink reservedCollector{this};
};
