#include "Pilot.h"

#include "BossFights.h"

#include "core/ChildIterator.h"
#include "enemies/Enemy.h"
#include "flow/GameController.h"
#include "world/ComponentRef.h"
#include "world/GameObject.h"
#include "world/HitCircle.h"
#include "world/LoopbackWorld.h"
#include "world/PlayerInfo.h"
#include "world/PlayerObject.h"

#include <algorithm>
#include <cmath>

namespace {

// The ship keeps near the bottom, with room to step aside.
constexpr float kShipLine = 60.0f;
// How far sideways a pick-up may be for the pilot to fetch it, and how high.
constexpr float kPickupReachX = 220.0f;
constexpr float kPickupReachY = 200.0f;
// On a boss, a missile every second and a half while the boss is in line.
constexpr int32_t kFramesBetweenMissiles = 150;
// The gun is let cool below this much heat reserve, and fires again above
// the second.
constexpr float kCoolBelow = 0.2f;
constexpr float kFireAbove = 0.6f;
// How wide a shot is, for what stands in its way.
constexpr float kShotRadius = 6.0f;
// A pick-up is fetched from a little below the ship, too.
constexpr float kPickupBelow = 30.0f;
// A threat is in the way when it passes near a place of the ship's within
// this time.
constexpr float kWarningSeconds = 1.2f;
// A threat that passes further than this from the ship's circle is no danger.
constexpr float kSafeGap = 24.0f;
// About how fast the ship's shots climb.
constexpr float kShotSpeed = 500.0f;
// A target that swings about is aimed at no further ahead than this.
constexpr float kLeadLimit = 40.0f;
constexpr float kFrameSeconds = 0.01f;
// What the ship itself takes up, sideways.
constexpr float kShipHalfWidth = 24.0f;
// The pointer moves at a hand's pace: a jump would sweep the ship across
// everything on the way in one step of the server.
constexpr float kPointerSpeed = 1500.0f;
// The way to a place is looked at this often.
constexpr float kWaySample = 12.0f;

template <class Visit>
void forEachObjectIn(KivBase* layer, Visit visit)
{
    if (!layer)
        return;
    for (ChildIterator walk(layer); !walk.done(); walk.next())
        if (auto* object = dynamic_cast<GameObject*>(static_cast<KivBase*>(walk.current())); object && !object->bDead)
            visit(*object);
}

// Every circle that the ship's shots strike: the enemies', and their
// parts' that only stop shots.
template <class Visit>
void forEachTargetCircle(WorldController& controller, Visit visit)
{
    for (ChildIterator walk(&controller.targetList); !walk.done(); walk.next()) {
        HitCircle* circle = static_cast<ComponentRef*>(walk.current())->circle();
        if (circle && circle->bEnabled && circle->owner && !circle->owner->bUntouchable && !circle->owner->bDead)
            visit(*circle);
    }
}

// Whether a shot that strikes the circle hurts its owner: a part that keeps
// no hit points, as a boss's gun arm, or a spot that takes no damage only
// stops it.
bool hurts(const HitCircle& circle)
{
    const auto* enemy = dynamic_cast<const Enemy*>(circle.owner);
    return enemy && enemy->hitPoints > 0 && circle.damageMultiplier > 0.0f;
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
    const float wanted = wantedX(*controller, at);
    const bool bInLine = hurtsFrom(*controller, at);
    const float x = safestX(wanted, at, threatsOn(*controller), controller->boundsLeft + kShipHalfWidth,
                            controller->boundsRight - kShipHalfWidth);
    controls.inputMode = PlayerControls::MODE_MOUSE;
    const float reach = kPointerSpeed * kFrameSeconds;
    pointerX = frames == 1 ? x : std::clamp(x, pointerX - reach, pointerX + reach);
    controls.pointerX = pointerX;
    controls.pointerY = controller->boundsBottom + kShipLine;
    controls.bFireButton = gunReady(*ship) && bInLine;
    const auto* game = dynamic_cast<GameController*>(controller);
    const PlayerInfo* player = world.player(client, &role);
    if (bInLine && game && BossFights::onBossWave(*game) && player && player->missiles > 0 &&
        frames - lastMissileFrame >= kFramesBetweenMissiles) {
        controls.bMissileButton = true;
        lastMissileFrame = frames;
    }
    return controls;
}

float Pilot::wantedX(WorldController& controller, Vec3 ship) const
{
    float best = 0.0f;
    float bestDistance = 1e9f;
    forEachObjectIn(controller.layer(WorldController::LAYER_PICKUP), [&](GameObject& pickup) {
        const float dx = std::fabs(pickup.position.x - ship.x);
        const float dy = pickup.position.y - ship.y;
        if (dx < kPickupReachX && dy > -kPickupBelow && dy < kPickupReachY && dx < bestDistance) {
            bestDistance = dx;
            best = pickup.position.x;
        }
    });
    if (bestDistance < 1e9f)
        return best;
    forEachTargetCircle(controller, [&](HitCircle& circle) {
        if (!hurts(circle) || circle.centre.y < ship.y || circle.centre.y > controller.boundsTop)
            return;
        const float distance = std::hypot(circle.centre.x - ship.x, circle.centre.y - ship.y);
        float aimX = 0.0f;
        if (distance >= bestDistance || !clearAim(controller, circle, ship, aimX))
            return;
        bestDistance = distance;
        best = aimX;
    });
    // With nothing to shoot at, the middle keeps the most room to step aside.
    return bestDistance < 1e9f ? best : 0.0f;
}

float Pilot::ledX(const HitCircle& circle, Vec3 ship) const
{
    const auto before = lastSeen.find(&circle);
    if (before == lastSeen.end())
        return circle.centre.x;
    const float vx = (circle.centre.x - before->second.x) / kFrameSeconds;
    return circle.centre.x + std::clamp(vx * (circle.centre.y - ship.y) / kShotSpeed, -kLeadLimit, kLeadLimit);
}

bool Pilot::blocked(WorldController& controller, float x, float shipY, float y)
{
    bool bBlocked = false;
    forEachTargetCircle(controller, [&](HitCircle& circle) {
        bBlocked = bBlocked || (!hurts(circle) && circle.centre.y > shipY && circle.centre.y < y &&
                                std::fabs(circle.centre.x - x) < circle.radius + kShotRadius);
    });
    return bBlocked;
}

bool Pilot::clearAim(WorldController& controller, const HitCircle& target, Vec3 ship, float& aimX) const
{
    // The middle first, then further out towards the edges.
    static constexpr float kAcross[] = {0.0f, 0.5f, -0.5f, 0.8f, -0.8f};
    const float centre = ledX(target, ship);
    for (float across : kAcross) {
        const float x = centre + across * target.radius;
        if (!blocked(controller, x, ship.y, target.centre.y)) {
            aimX = x;
            return true;
        }
    }
    return false;
}

bool Pilot::hurtsFrom(WorldController& controller, Vec3 ship) const
{
    bool bHurts = false;
    forEachTargetCircle(controller, [&](HitCircle& circle) {
        bHurts = bHurts || (hurts(circle) && circle.centre.y > ship.y && circle.centre.y < controller.boundsTop &&
                            std::fabs(ledX(circle, ship) - ship.x) < circle.radius &&
                            !blocked(controller, ship.x, ship.y, circle.centre.y));
    });
    return bHurts;
}

bool Pilot::gunReady(const PlayerObject& ship)
{
    if (ship.heatReserve < kCoolBelow || ship.bOverheated)
        bCooling = true;
    else if (ship.heatReserve > kFireAbove)
        bCooling = false;
    return !bCooling;
}

std::vector<Pilot::Threat> Pilot::threatsOn(WorldController& controller)
{
    std::vector<Threat> threats;
    std::map<const void*, Vec3> seen;
    const auto note = [&](const void* key, Vec3 at, float reach) {
        Threat threat{at.x, at.y, reach};
        if (auto before = lastSeen.find(key); before != lastSeen.end()) {
            threat.vx = (at.x - before->second.x) / kFrameSeconds;
            threat.vy = (at.y - before->second.y) / kFrameSeconds;
        }
        seen[key] = at;
        threats.push_back(threat);
    };
    forEachObjectIn(controller.layer(WorldController::LAYER_ENEMY_SHOT),
                    [&](GameObject& shot) { note(&shot, shot.position, kShotRadius); });
    forEachTargetCircle(controller,
                        [&](HitCircle& circle) { note(&circle, circle.centre, circle.radius); });
    lastSeen = std::move(seen);
    return threats;
}

float Pilot::danger(const Threat& threat, float x, Vec3 ship, float from, float until)
{
    // Where the threat is at from, seen from the place, and when within the
    // time it comes nearest (it keeps its heading and speed).
    const float rx = threat.x + threat.vx * from - x;
    const float ry = threat.y + threat.vy * from - ship.y;
    const float speed2 = threat.vx * threat.vx + threat.vy * threat.vy;
    const float nearest = speed2 > 0.0f ? std::clamp(-(rx * threat.vx + ry * threat.vy) / speed2, 0.0f, until - from)
                                        : 0.0f;
    const float distance = std::hypot(rx + threat.vx * nearest, ry + threat.vy * nearest);
    return std::clamp(1.0f - (distance - threat.reach - PlayerObject::kCircleRadius) / kSafeGap, 0.0f, 1.0f);
}

float Pilot::wayDanger(const Threat& threat, Vec3 ship, float x)
{
    const float distance = std::fabs(x - ship.x);
    const float direction = x < ship.x ? -1.0f : 1.0f;
    const int32_t samples = 1 + int32_t(distance / kWaySample);
    const float sampleSeconds = distance / float(samples) / kPointerSpeed;
    // Each place on the way while the ship passes it, and the end until
    // the threat would have passed.
    float worst = 0.0f;
    for (int32_t k = 1; k <= samples; ++k) {
        const float from = float(k - 1) * sampleSeconds;
        const float until = k == samples ? from + kWarningSeconds : from + sampleSeconds;
        worst = std::max(worst, danger(threat, ship.x + direction * distance * float(k) / float(samples), ship, from,
                                       until));
    }
    return worst;
}

float Pilot::safestX(float wanted, Vec3 ship, const std::vector<Threat>& threats, float left, float right)
{
    static constexpr float kSteps[] = {0.0f,   40.0f,   -40.0f, 80.0f,  -80.0f, 140.0f,
                                       -140.0f, 220.0f, -220.0f, 320.0f, -320.0f};
    float best = std::clamp(wanted, left, right);
    float bestCost = 1e9f;
    // Places beside the wanted one, and beside the ship when that is far.
    std::vector<float> places;
    for (float step : kSteps) {
        places.push_back(std::clamp(wanted + step, left, right));
        places.push_back(std::clamp(ship.x + step, left, right));
    }
    for (float x : places) {
        float cost = std::fabs(x - wanted) * 0.01f + std::fabs(x - ship.x) * 0.002f;
        // The way there is in the way too, not just the end: the ship
        // sweeps across every place between, and a shot it meets there hits.
        for (const Threat& threat : threats)
            cost += 10.0f * wayDanger(threat, ship, x);
        if (cost < bestCost) {
            bestCost = cost;
            best = x;
        }
    }
    return best;
}
