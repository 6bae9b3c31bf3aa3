#pragma once
// A boss's gun arm: a flexible tentacle that grows from a root point on its
// boss and carries a gun at its tip. The arm's bend eases towards where it
// was told to aim while the gun turns to face that point and keeps facing it
// as the arm and the boss move. The boss says where to aim and when to fire;
// each gun class fires its own shot. A gun part has no hit points: it shields
// its boss and never dies on its own, and goes with the boss.

#include "enemies/Enemy.h"
#include "media/Renderable.h"
#include "world/InterpolatedValue.h"

class CurvedStrip;

class Tentacle : public Enemy {
public:
    KIV_DECLARE_CLASS()

    // Every bend and turn of the arm eases in and out along a sine.
    static constexpr int32_t kSineEasing = 5;
    // The gun sits this far short of the arm's far end.
    static constexpr float kTipInset = 10.0f;
    static constexpr float kCircleRadius = 16.0f;

    Tentacle();
    // The turn, the bend and the arm with its strip, then the enemy.
    ~Tentacle() override;

    // The root follows the boss, the arm bends, the gun rides on its tip and
    // faces the aim point; then the enemy's tick.
    void tick(double time, double dt) override;
    // The arm, then the gun and the children.
    void render() override;
    // The enemy's fields, the arm sprite, the base angle, the aim point and
    // both easings.
    void netReplicate(Packet& packet) override;
    // The circle joins the target list and the arm gets its strip.
    void netPostReplicate() override;

    // Every machine: one shot from (x, y, z) along angle; the gun classes fire
    // here.
    virtual void local_fire(float x, float y, float z, float angle) { (void)x, (void)y, (void)z, (void)angle; }

    // Remote calls, every machine; a client never sends them. Their numbers
    // travel as 16-bit floats, and the sender runs them with the rounded
    // values too, so that every machine bends and fires alike.
    void construct(const Vec3& root, float newBaseAngle, bool bVariant);
    void local_construct(const Vec3& root, float newBaseAngle, bool bVariant);
    void aim(const Vec3& point, float rate);
    void local_aim(const Vec3& point, float rate);
    // From where the gun is, along the way it faces.
    void fire(float x, float y, float z, float angle);

    // The signed turn from the direction base to the direction to, the
    // shorter way round: between -pi and pi.
    static float shortTurn(float base, float to);

    CurvedStrip* strip() const;

    bool bArmVariant = false;
    float baseAngle = 0.0f;
    Renderable arm;
    InterpolatedValue bend{1.0f, kSineEasing};
    InterpolatedValue aimAngle{1.0f, kSineEasing};
    Vec3 aimTarget;

protected:
    // The shot's way into the enemy-shot layer, every machine alike.
    static void launchShot(GameObject* shot);
};
