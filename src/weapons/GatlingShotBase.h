#pragma once
// A streak shot: a fast bolt drawn as a long streak whose head is the shot's
// position. The server tests the front part of the streak for hits; at a
// hit the streak stops being drawn beyond the impact point and flies on into
// the target until its tail has passed that point, so it seems swallowed.
// The players' gatling bullets hit enemies; the enemy thick laser hits ships.

#include "weapons/Projectile.h"

class Quad;

class GatlingShotBase : public Projectile {
public:
    KIV_DECLARE_CLASS()

    GatlingShotBase();

    void tick(double time, double dt) override;
    // GameObject's fields, then velocity x and y, cutLength, length, speed,
    // each a 16-bit float.
    void netReplicate(Packet& packet) override;

    // The length of the streak's sprite.
    float spriteLength() const;

    // Remote calls, every machine.
    void launch(PlayerInfo* owner, float x, float y, float angle, float newSpeed);
    void local_launch(PlayerInfo* owner, float x, float y, float angle, float newSpeed);
    void setCut(float newLength);

    bool bClipTail = true;
    bool bClipHead = true;
    float testFraction = 0.8f;
    float thickness = 1.0f;
    // The server's copy has struck (kept on the server only).
    bool bHit = false;
    bool bHitsEnemies = false;
    Vec3 velocity;
    float cutLength = 99999.0f;
    float length = 0.0f;
    float speed = 0.0f;

protected:
    // The concrete shot's sprite frame: the streak's texture and length.
    void useStreakSprite(const char16_t* frameName);

private:
    void strike();

    const Quad* source = nullptr;
};
