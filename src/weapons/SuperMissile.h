#pragma once
// A missile fired from the ship straight toward the centre of the screen,
// speeding up as it goes; it blows up within 64 units of the centre, also when
// one long frame carries it across that zone. Clients show its frames and its
// exhaust trail.

#include "world/GameObject.h"
#include "world/MissileExhaust.h"

class Texture;

class SuperMissile : public GameObject {
public:
    KIV_DECLARE_CLASS()

    // The blast zone round the centre of the screen.
    static constexpr float kBlastRadius = 64.0f;

    SuperMissile();

    void tick(double time, double dt) override;
    // The exhaust first (clients), then the missile.
    void render() override;
    // The object's fields, then the speed.
    void netReplicate(Packet& packet) override;

    // Whether a flight from one point to the next came within the blast zone.
    static bool reachesBlastZone(Vec3 from, Vec3 to);

    // Remote calls, every machine.
    void launch(PlayerInfo* owner, float x, float y);
    void local_launch(PlayerInfo* owner, float x, float y);
    void explode();
    void local_explode();

    float acceleration = 150.0f;
    MissileExhaust exhaust;
    Texture* frames = nullptr;
    float animPhase = 0.0f;
    float speed = 25.0f;
};
