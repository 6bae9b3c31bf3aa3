#include "Pilot.h"

#include "core/ChildIterator.h"
#include "headless/LoopbackWorld.h"
#include "world/ComponentRef.h"
#include "world/GameObject.h"
#include "world/HitCircle.h"
#include "world/PlayerObject.h"

#include <algorithm>
#include <cmath>

namespace {

// The ship keeps near the bottom, with room to step aside.
constexpr float kShipLine = 60.0f;
// How far sideways a pick-up may be for the pilot to fetch it, and how high.
constexpr float kPickupReachX = 220.0f;
constexpr float kPickupReachY = 200.0f;
// A missile every few seconds while a target is in sight.
constexpr int32_t kFramesBetweenMissiles = 400;
// Threats this far above the ship (and a little below) are in the way; a
// moving one when it reaches the ship's line within the warning time.
constexpr float kThreatAbove = 170.0f;
constexpr float kThreatBelow = 30.0f;
constexpr float kWarningSeconds = 1.2f;
constexpr float kEnemyClose = 50.0f;
// About how fast the ship's shots climb.
constexpr float kShotSpeed = 500.0f;
// A target that swings about is aimed at no further ahead than this.
constexpr float kLeadLimit = 40.0f;
constexpr float kFrameSeconds = 0.01f;
// What the ship itself takes up, sideways.
constexpr float kShipHalfWidth = 24.0f;

template <class Visit>
void forEachObjectIn(KivBase* layer, Visit visit)
{
    if (!layer)
        return;
    for (ChildIterator walk(layer); !walk.done(); walk.next())
        if (auto* object = dynamic_cast<GameObject*>(static_cast<KivBase*>(walk.current())); object && !object->bDead)
            visit(*object);
}

template <class Visit>
void forEachTargetCircle(WorldController& controller, Visit visit)
{
    for (ChildIterator walk(&controller.targetList); !walk.done(); walk.next()) {
        HitCircle* circle = static_cast<ComponentRef*>(walk.current())->circle();
        if (circle && circle->bEnabled && circle->owner && !circle->owner->bUntouchable && !circle->owner->bDead)
            visit(*circle);
    }
}

}  // namespace

PlayerControls Pilot::steer(LoopbackWorld& world, int client)
{
    PlayerControls controls;
    NetRole& role = *world.clients[size_t(client)];
    WorldController* controller = world.worldController(role);
    PlayerObject* ship = world.ship(client, &role);
    frames++;
    if (!controller || !ship)
        return controls;
    const Vec3 at = ship->position;
    bool bHasTarget = false;
    const float wanted = wantedX(*controller, at, bHasTarget);
    const float x = safestX(wanted, at, threatsOn(*controller), controller->boundsLeft + kShipHalfWidth,
                            controller->boundsRight - kShipHalfWidth);
    controls.inputMode = PlayerControls::MODE_MOUSE;
    controls.pointerX = x;
    controls.pointerY = controller->boundsBottom + kShipLine;
    controls.bFireButton = true;
    controls.bMissileButton = bHasTarget && frames % kFramesBetweenMissiles == 0;
    return controls;
}

float Pilot::wantedX(WorldController& controller, Vec3 ship, bool& bHasTarget) const
{
    float best = 0.0f;
    float bestDistance = 1e9f;
    forEachObjectIn(controller.layer(WorldController::LAYER_PICKUP), [&](GameObject& pickup) {
        const float dx = std::fabs(pickup.position.x - ship.x);
        const float dy = pickup.position.y - ship.y;
        if (dx < kPickupReachX && dy > -kThreatBelow && dy < kPickupReachY && dx < bestDistance) {
            bestDistance = dx;
            best = pickup.position.x;
        }
    });
    if (bestDistance < 1e9f) {
        bHasTarget = true;
        return best;
    }
    forEachTargetCircle(controller, [&](HitCircle& circle) {
        if (circle.centre.y < ship.y || circle.centre.y > controller.boundsTop)
            return;
        const float distance = std::hypot(circle.centre.x - ship.x, circle.centre.y - ship.y);
        if (distance >= bestDistance)
            return;
        bestDistance = distance;
        best = circle.centre.x;
        // Aimed ahead of a target that moves sideways.
        if (auto before = lastSeen.find(&circle); before != lastSeen.end()) {
            const float vx = (circle.centre.x - before->second.x) / kFrameSeconds;
            best += std::clamp(vx * (circle.centre.y - ship.y) / kShotSpeed, -kLeadLimit, kLeadLimit);
        }
    });
    bHasTarget = bestDistance < 1e9f;
    return bHasTarget ? best : 0.0f;
}

std::vector<Pilot::Threat> Pilot::threatsOn(WorldController& controller)
{
    std::vector<Threat> threats;
    std::map<const void*, Vec3> seen;
    const auto note = [&](const void* key, Vec3 at, float reach, bool bShot) {
        Threat threat{at.x, at.y, reach};
        threat.bShot = bShot;
        if (auto before = lastSeen.find(key); before != lastSeen.end()) {
            threat.vx = (at.x - before->second.x) / kFrameSeconds;
            threat.vy = (at.y - before->second.y) / kFrameSeconds;
        }
        seen[key] = at;
        threats.push_back(threat);
    };
    forEachObjectIn(controller.layer(WorldController::LAYER_ENEMY_SHOT),
                    [&](GameObject& shot) { note(&shot, shot.position, 16.0f, true); });
    forEachTargetCircle(controller,
                        [&](HitCircle& circle) { note(&circle, circle.centre, circle.radius, false); });
    lastSeen = std::move(seen);
    return threats;
}

float Pilot::danger(const Threat& threat, float x, Vec3 ship)
{
    const float dy = threat.y - ship.y;
    const float reach = kShipHalfWidth + threat.reach;
    if (!threat.bShot) {
        // A big enemy comes as close as its lower edge.
        const float gap = dy - threat.reach;
        return gap > -kThreatBelow - threat.reach && gap < kEnemyClose && std::fabs(threat.x - x) < reach
                   ? 1.0f - std::max(gap, 0.0f) / kEnemyClose
                   : 0.0f;
    }
    // Close by: in the way wherever it heads.
    if (dy > -kThreatBelow && dy < kThreatAbove && std::fabs(threat.x - x) < reach)
        return 1.0f - dy / (kThreatAbove + kThreatBelow);
    // Coming down: where it crosses the ship's line.
    if (threat.vy < -1.0f && dy > 0.0f) {
        const float seconds = dy / -threat.vy;
        if (seconds < kWarningSeconds && std::fabs(threat.x + threat.vx * seconds - x) < reach)
            return 1.0f - seconds / kWarningSeconds;
    }
    return 0.0f;
}

float Pilot::safestX(float wanted, Vec3 ship, const std::vector<Threat>& threats, float left, float right)
{
    static constexpr float kSteps[] = {0.0f,   40.0f,   -40.0f, 80.0f,  -80.0f, 140.0f,
                                       -140.0f, 220.0f, -220.0f, 320.0f, -320.0f};
    float best = std::clamp(wanted, left, right);
    float bestCost = 1e9f;
    for (float step : kSteps) {
        const float x = std::clamp(wanted + step, left, right);
        float cost = std::fabs(step) * 0.01f + std::fabs(x - ship.x) * 0.002f;
        // The way there is in the way too, not just the end.
        for (const Threat& threat : threats)
            cost += 10.0f * std::max({danger(threat, x, ship), danger(threat, (x + ship.x) / 2.0f, ship)});
        if (cost < bestCost) {
            bestCost = cost;
            best = x;
        }
    }
    return best;
}
