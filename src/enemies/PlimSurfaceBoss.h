#pragma once
// The last boss of the game: a huge cracked shell glowing with plim that
// sinks from above the screen to its top edge and stays there, with four ray
// guns riding its rim. It has five lives: each time its hit points run out
// it cracks further instead of dying, refills them and releases a flock of
// chasing birds and four pick-ups. The fifth time it dies and releases the
// plim boss, the final form of the fight.

#include "enemies/EnemyGroup.h"

#include <cstdint>

class PlimSurfaceBoss : public EnemyGroup {
public:
    KIV_DECLARE_CLASS()

    // The stages: how many times the shell has cracked.
    static constexpr int32_t kLastStage = 4;
    static constexpr int32_t kHitPointsPerStage = 80000;
    // The tween rate of the sinking (10 s).
    static constexpr float kSinkRate = 0.1f;
    // The guns' bands as shares of the screen width.
    static constexpr float kGunBands[4][2] = {{-0.45f, -0.25f}, {-0.225f, -0.025f}, {0.025f, 0.225f}, {0.225f, 0.45f}};

    PlimSurfaceBoss();

    // The enemy's fields and the stage; a stage outside 0 to 4 is a read
    // error.
    void netReplicate(Packet& packet) override;
    // Clients: a crack sound at most once per half second, none for the
    // killing hit.
    void onHitEffect(float x, float y, float z, bool bKilled) override;
    // Every machine, each time the hit points run out: the next stage, or the
    // fifth time the death with the plim boss.
    void onKilled(GameObject* killer) override;

    // Remote calls, every machine; a client never sends them.
    void construct();
    void local_construct();
    void setStage(int32_t n);
    void local_setStage(int32_t n);

    int32_t stage = 0;
    double lastCrackTime = 0.0;

private:
    // Every machine: a pick-up made, launched just above the top edge at a
    // random place (gifts with a random weapon), into the pick-up layer.
    void releasePickup(bool bGift);
    // Clients: three explosions along the shell, the boss blast and a shake.
    void deathEffects();
};
