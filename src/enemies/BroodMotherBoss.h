#pragma once
// The brood mother: a giant egg that glides down into the screen, then hops
// to random places in its upper part and fires rings of purple bolts. Each
// time its hit points run out its shell cracks a little further instead of
// dying: the crack drawing over it grows more opaque, its hit points come
// back larger and its rings get one bolt more. The ninth kill breaks it and
// splatters the players' screens.

#include "enemies/Enemy.h"
#include "media/Renderable.h"

#include <cstdint>

class BroodMotherBoss : public Enemy {
public:
    KIV_DECLARE_CLASS()

    // The last crack it survives; the kill after it is the end.
    static constexpr int32_t kLastCrackStage = 8;
    static constexpr float kBoltSpeed = 256.0f;

    BroodMotherBoss();

    // Placed by its attach node, the cracks with it; on the server a new
    // hop when the last is over; then the enemy's tick.
    void tick(double time, double dt) override;
    // The body and children, then the cracks.
    void render() override;
    // The enemy's fields, then the crack stage (one outside 0 to 8 is a
    // read error).
    void netReplicate(Packet& packet) override;
    // The circle joins the target list; the cracks show the stage.
    void netPostReplicate() override;
    // A crack sound on clients, at most one per half second, none on a kill.
    void onHitEffect(float x, float y, float z, bool bKilled) override;
    // One more crack and new hit points; at the last stage the kill flow,
    // every bolt in flight gone and a splat on the screens.
    void onKilled(GameObject* killer) override;
    // A ring of crack stage + 1 bolts from a random start angle.
    void attack(float x, float y, float z, int32_t code) override;

    // Remote calls, every machine: parts, the entry glide, stage 0, one
    // circle; and a crack stage with its hit points and look.
    void construct();
    void local_construct();
    void setCrackStage(int32_t stage);
    void local_setCrackStage(int32_t stage);

    // The opacity of the crack drawing at a stage (0 to 13).
    static uint8_t crackAlpha(int32_t stage);

    double lastCrackSoundTime = 0.0;
    int32_t crackStage = 0;
    Renderable crackOverlay;

private:
    // Server: a straight hop to a random place in the upper screen.
    void startHop();
    void showCracks();
};
