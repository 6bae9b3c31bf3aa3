#pragma once
// The saucer of the saucer waves, in four sizes: it follows its attach
// node's motion, hums once when it first comes into view, and drops zig-zag
// bolts straight down in bursts that grow longer on later planets.

#include "enemies/Enemy.h"

class Texture;

class FlyingSaucer : public Enemy {
public:
    KIV_DECLARE_CLASS()

    static constexpr int32_t kTypes = 4;

    // A burst every second, its shots a quarter of a second apart; loot; a
    // random starting point of the lamps' animation.
    FlyingSaucer();

    void tick(double time, double dt) override;
    // The enemy's fields, then the type. A type a peer sends out of range
    // refuses the packet.
    void netReplicate(Packet& packet) override;
    // The circles join the targets; the burst length by planet, the points by type.
    void netPostReplicate() override;
    // The kill flow, then sparks and a bang on the clients.
    void onKilled(GameObject* killer) override;
    // Every machine: one zig-zag bolt from the point straight down.
    void attack(float x, float y, float z, int32_t code) override;

    // Remote call, every machine: the type, 0 (smallest) to 3.
    void construct(int32_t type);
    void local_construct(int32_t type);

    float shotSpeed = 256.0f;
    bool bHumPending = true;
    int32_t saucerType = 0;
    Texture* frameSprite = nullptr;
    float animPhase = 0.0f;
};
