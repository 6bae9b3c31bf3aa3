#pragma once
// A comet of the comet waves: it flies straight at a constant velocity,
// spins, trails a flickering tail on the clients' screens, and leaves the
// game once it is off the screen and moving away. It never attacks.

#include "core/ObjectLink.h"
#include "enemies/Enemy.h"

class Comet : public Enemy {
public:
    KIV_DECLARE_CLASS()

    // Sprite, points, loot; a spin and a tail phase for looks; the tail
    // only where the machine draws.
    Comet();

    void tick(double time, double dt) override;
    // The enemy's fields, then the velocity as 16-bit floats.
    void netReplicate(Packet& packet) override;
    // The kill flow, then sparks and a crack of rock on the clients.
    void onKilled(GameObject* killer) override;

    // Remote call, every machine: placed at (x, y) flying at speed along
    // angle, scaled by size (all 16-bit floats).
    void construct(float x, float y, float speed, float angle, float size);
    void local_construct(float x, float y, float speed, float angle, float size);

    // The tail, a child of the comet; null on the server, and once a peer's
    // call has destroyed the comet's children.
    Renderable* tail() const;

    float spinRate = 0.0f;
    float tailPhase = 0.0f;
    // A link, not a pointer: the tail goes with the comet's children.
    ObjectLink tailLink{this};
    Vec3 velocity;

private:
    void placeTail(double dt);
};
