#pragma once
// A bird hanging from a bunch of balloons. Each kill pops a balloon, the last
// one deflates, and the bird then falls spinning and can be shot down for
// good; an overwhelming hit kills it at once. It lays eggs like any bird.

#include "enemies/Enemy.h"
#include "world/InterpolatedValue.h"

#include <cstdint>

class ZorbelBalloon : public Enemy {
public:
    KIV_DECLARE_CLASS()

    // Stages 0 to 4 hang from fewer balloons each; at MAXSTAGE the bird falls.
    static constexpr int32_t MAXSTAGE = 5;
    // A hit that leaves this many hit points or fewer kills at any stage.
    static constexpr int32_t kOverwhelming = -1000;

    ZorbelBalloon();
    ~ZorbelBalloon() override = default;

    // Placed by its node with the jolt; swings, or spins while falling.
    void tick(double time, double dt) override;
    // The enemy's fields, the stage (outside 0 to 5 a read error) and the
    // swing as a 16-bit float.
    void netReplicate(Packet& packet) override;
    // Circles, attack timing, points, sprite.
    void netPostReplicate() override;
    // A jolt on every hit; a pluck while it hangs.
    void onHitEffect(float x, float y, float z, bool bKilled) override;
    // A balloon pops (or the last deflates) and the next stage begins;
    // falling, or overwhelmed, it dies.
    void onKilled(GameObject* killer) override;
    // An egg from 40 units below, on every machine.
    void attack(float x, float y, float z, int32_t code) override;

    // Remote calls, every machine; a client never sends them.
    void construct(int32_t startingStage);
    void local_construct(int32_t startingStage);
    void setStage(int32_t newStage);
    void local_setStage(int32_t newStage);

    int32_t stage = 0;
    float swingPhase = 0.0f;
    double lastPluckTime = 0.0;
    InterpolatedValue hitJolt{4.0f, 2};

private:
    // The stage's frame of the sprite.
    void showStage();
    // Server: the bird drops straight down out of the screen and goes.
    void startFalling();
};
