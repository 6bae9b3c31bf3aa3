#pragma once
// A rock of the asteroid waves, plain or lava, in three sizes: it flies
// straight at a constant velocity, tumbles through its frames and leaves the
// game once it is off the screen and moving away. Its toughness and worth
// grow with the planet; bigger rocks carry more coins.

#include "enemies/Enemy.h"

class Texture;

class Asteroid : public Enemy {
public:
    KIV_DECLARE_CLASS()

    static constexpr int32_t kSizeClasses = 3;

    // A random starting point of the tumble.
    Asteroid();

    void tick(double time, double dt) override;
    // The enemy's fields, the velocity and tumble rate as 16-bit floats, the
    // lava flag and the size class. A flag or size a peer sends out of range
    // refuses the packet.
    void netReplicate(Packet& packet) override;
    // The circles join the targets; sprite, points and loot by kind and size.
    void netPostReplicate() override;
    // The kill flow, then smoke or fire and a crack of rock on the clients.
    void onKilled(GameObject* killer) override;

    // Remote call, every machine: lava 0 or 1, placed at (x, y), flying at
    // speed along angle (16-bit floats), size class 0 to 2.
    void construct(int32_t lava, float x, float y, float speed, float angle, int32_t size);
    void local_construct(int32_t lava, float x, float y, float speed, float angle, int32_t size);

    int32_t bLava = 0;
    int32_t sizeClass = 0;
    Vec3 velocity;
    float animPhase = 0.0f;
    // Tumbles per second.
    float animRate = 0.0f;
    Texture* frameSprite = nullptr;
};
