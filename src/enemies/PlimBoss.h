#pragma once
// The final form of the last boss, released when the plim shell dies: a
// wobbling blob of egg white around a plim core. It drops in from far above
// the screen, then dashes in quick curves anywhere on the screen. It has no
// attack of its own. As it is hurt its white shrinks from double to normal
// size, its core loses its green (towards magenta) and it may spin ever
// faster. A hit makes it squash for a second.
//
// The dashes are the server's choice; the looks are made on clients from the
// replicated hit points.

#include "enemies/Enemy.h"
#include "media/Renderable.h"

#include <cstdint>

class PlimBoss : public Enemy {
public:
    KIV_DECLARE_CLASS()

    static constexpr int32_t kHitPoints = 200000;
    // The tween rates of the fall in (5 s) and of every dash (2 s).
    static constexpr float kEntryRate = 0.2f;
    static constexpr float kDashRate = 0.5f;
    // The length of the dashes' curve handles.
    static constexpr float kDashHandle = 300.0f;

    PlimBoss();

    // Placed by its attach node; on the server a new dash when the last one
    // is over; on clients the looks; then the enemy's tick.
    void tick(double time, double dt) override;
    // The core, then the white and the children.
    void render() override;
    // Clients: the squash, and a bubble sound at most once per half second
    // unless the hit killed.
    void onHitEffect(float x, float y, float z, bool bKilled) override;
    // The kill flow, then a shock ring, a splat on the glass, the explosion
    // and a camera shake on clients.
    void onKilled(GameObject* killer) override;

    // Remote call, every machine: parts, hit points, the fall in, one circle.
    void construct();
    void local_construct();

    // The share of the hit points lost: 0 at full, 1 at none, never outside
    // that (a killing hit takes the points below zero).
    float damageFraction() const;
    // The core's tint at that share: only the green channel falls.
    static uint32_t coreColour(float damage);

    int32_t maxHitPoints = kHitPoints;
    double lastBubbleTime = 0.0;
    // Client side only.
    float spinRate = 0.0f;
    float hitWobble = 0.0f;
    Renderable core;

private:
    // Server: a 2 s curve from where the boss flies to a random point.
    void dash();
    // Clients: scales, tint and spin from the hit points.
    void updateLooks(double time, double dt);
};
