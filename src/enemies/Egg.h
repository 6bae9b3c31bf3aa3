#pragma once
// The enemy shot of the birds: laid by birds and bird bosses, fired in
// bursts by the egg ship. An egg flies in a straight line, hits the first
// ship circle it sweeps through, and cracks on the ground when it falls too
// low. Only the server decides hits and cracks; the crack shows on clients.

#include "weapons/Projectile.h"

class Egg : public Projectile {
public:
    KIV_DECLARE_CLASS()

    // How far below its ground offset an egg cracks.
    static constexpr float kGroundDepth = 210.0f;

    // Damage 1 of kind 0, gone on impact; a ground offset in [-16, 0).
    Egg();

    // Moves; on the server leaves the screen, cracks or hits a ship.
    void tick(double time, double dt) override;
    // GameObject's fields, then the velocity's x and y as 16-bit floats.
    void netReplicate(Packet& packet) override;

    // Remote calls. The launch runs on every machine: from (x, y), along
    // angle at speed; the two flags pick the picture. The crack runs on
    // clients only.
    void launch(float x, float y, float angle, float speed, bool bFirst, bool bSecond);
    void local_launch(float x, float y, float angle, float speed, bool bFirst, bool bSecond);
    void crack();
    void local_crack();

    Vec3 velocity;
    float groundOffset;
};
