#pragma once
// The bugle: a small horn-shaped drone of the waves that faces left or
// right, beeps a warning with a flash above itself and half a second later
// fires an instant green zap straight ahead across the screen, hurting the
// first ship it crosses; then it waits its period and beeps again. The cycle
// runs on its replicated state: 0 idle, 1 warning, 2 firing.

#include "enemies/Enemy.h"
#include "enemies/Ricochet.h"

#include <cstdint>

class HitCircle;

class Bugle : public Enemy {
public:
    KIV_DECLARE_CLASS()

    enum State : int32_t { STATE_IDLE = 0, STATE_WARNING = 1, STATE_FIRING = 2 };
    // From the warning beep to the zap.
    static constexpr double kWarningSeconds = 0.5;
    static constexpr int32_t kZapDamage = 100;
    static constexpr int32_t kZapDamageKind = 2;

    Bugle();

    // Placed by its attach node, the warning flashes above it; then the
    // enemy's tick.
    void tick(double time, double dt) override;
    // The enemy's fields, the state and time in it, the facing and the
    // period (a state outside 0 to 2 is a read error).
    void netReplicate(Packet& packet) override;
    // The circle joins the target list; the picture faces its way.
    void netPostReplicate() override;
    // Warning: a flash and a beep on clients, the zap half a second later.
    // Firing: the server zaps, the next warning after the period.
    void local_onStateChange() override;
    // A ricochet sound on clients, at most one per half second.
    void onHitEffect(float x, float y, float z, bool bKilled) override;
    // The kill flow, then sparks and a bang on clients.
    void onKilled(GameObject* killer) override;
    // The zap: the server hurts the first ship it crosses; clients see and
    // hear it.
    void attack(float x, float y, float z, int32_t code) override;

    // Remote calls, every machine.
    void construct(int32_t newFacing, double firstDelay, double period);
    void local_construct(int32_t newFacing, double firstDelay, double period);
    void zapHit(HitCircle* circle);
    void local_zapHit(HitCircle* circle);

    // The muzzle, through the bugle's transform (it follows the mirroring).
    Vec3 muzzle() const;
    // Whether a zap from the muzzle along heading over length crosses a
    // circle of that centre and radius.
    static bool zapCrosses(const Vec3& muzzle, float heading, float length, const Vec3& centre, float radius);

    float zapLength;
    Ricochet ricochet;
    int32_t facing = 0;
    double firePeriod = 0.0;

private:
    // Server: the first usable ship circle in the player list the zap crosses.
    HitCircle* firstCrossed(const Vec3& from) const;
    void faceItsWay();
};
