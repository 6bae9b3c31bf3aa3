#pragma once
// An armoured enemy craft that fires eggs backwards out of its tube, four
// 0.25 s apart every 3 s. Its eggs are the server's, and shots ricochet off
// its hull.

#include "enemies/Enemy.h"
#include "enemies/Ricochet.h"

class EggShip : public Enemy {
public:
    KIV_DECLARE_CLASS()

    // The tube's end, in the ship's own coordinates.
    static constexpr float kTubeX = -30.0f;
    static constexpr float kEggSpeed = 200.0f;

    EggShip();

    // Placed and turned by its attach node; then the enemy's tick.
    void tick(double time, double dt) override;
    // A ricochet sound on clients, at most one per half second.
    void onHitEffect(float x, float y, float z, bool bKilled) override;
    // The kill flow, then an explosion on clients.
    void onKilled(GameObject* killer) override;
    // The server fires one egg backwards from the tube; clients hear it.
    void attack(float x, float y, float z, int32_t code) override;

    // Remote call, every machine: parts, hit points by the planet, one circle.
    void construct();
    void local_construct();

    Ricochet ricochet;

private:
    // Server: one egg from the tube, backwards, into the enemy-shot layer.
    void fireEgg();
};
