#include "Pilot.h"

#include "BossFights.h"

#include "core/ChildIterator.h"
#include "enemies/BroodMotherBoss.h"
#include "enemies/Enemy.h"
#include "enemies/PlimBoss.h"
#include "enemies/PlimRaygun.h"
#include "enemies/PlimSurfaceBoss.h"
#include "enemies/Sphereship.h"
#include "enemies/UfoBoss.h"
#include "enemies/UfoBoss1.h"
#include "enemies/UfoBoss2.h"
#include "enemies/UfoBoss3.h"
#include "enemies/UfoBoss4.h"
#include "enemies/ZorbelBoss.h"
#include "flow/GameController.h"
#include "headless/LoopbackWorld.h"
#include "media/KivGraphics.h"
#include "net/NetRole.h"
#include "net/Node.h"
#include "weapons/CollectibleAtom.h"
#include "weapons/CollectibleGift.h"
#include "weapons/FlareShot.h"
#include "weapons/ShipRing.h"
#include "weapons/SpecialBlast.h"
#include "weapons/SuperMissile.h"
#include "weapons/TaperBeam.h"
#include "weapons/Weapon.h"
#include "world/AttachNode.h"
#include "world/BezierMotion.h"
#include "world/Collectible.h"
#include "world/ComponentRef.h"
#include "world/GameObject.h"
#include "world/HitCircle.h"
#include "world/PlayerInfo.h"
#include "world/PlayerObject.h"

#include <algorithm>
#include <cmath>

namespace {

// A target circle's place is noted this many frames apart, for this many
// times (its track spans a few seconds), and a target whose course is off
// a led guess by more than its width is aimed at by where it went.
constexpr int32_t kTrackFrames = 5;
constexpr size_t kTrackPlaces = 60;
constexpr float kTrackJump = 60.0f;

// The ship keeps near the bottom, with room to step aside, and lower still
// to shoot at what comes down close to that line from below it; on a line
// this late, at the bottom.
constexpr float kShipLine = 60.0f;
constexpr float kBelowTarget = 60.0f;
constexpr float kLateLineSeconds = 0.5f;
// Under a late line the sphere ship's cross of beams (burning from 0.25 to
// 0.75 s after each rest begins) is kept clear of from this long before the
// rest (on the server) to this long into it, since a move lands up to
// ~0.7 s earlier or later than the lag measured (0.5 and 1.3 s lost twice
// as many ships under it), and this far beyond the downward beam's cone.
constexpr float kCrossBeforeRest = 1.0f;
constexpr float kCrossClearsAfter = 1.6f;
constexpr float kCrossMargin = 12.0f;
// Standing 30 to 80 towards the field's middle from under the brood mother
// lost fewer ships than under it, and as far outwards lost more.
constexpr float kBroodLean = 50.0f;
// Among an ordinary wave's birds over a late line a move may land this much
// earlier or later than the lag measured (a lost datagram holds it up, and
// the ones held behind it land together, the ship jumping the whole way at
// once): a threat's way is kept clear for that much longer either side. Wider
// (1.2 and 1.0) lost as few ships and took longer; 0.8 and 0 lost more.
// Eggs fall faster wave by wave; before this wave they fall slowly enough
// to be stepped aside from as seen, and both rules below cost more time
// there than the ships they saved were worth (waves 11-24, 16 lossy
// settings: 5,138 s -> 5,710 s, while waves 27-58 went 13,498 -> 12,980).
constexpr int32_t kFastEggsWave = 25;
constexpr float kEggLandsEarly = 0.8f;
constexpr float kEggLandsLate = 0.5f;
// There the pointer moves this fast: held-up moves land together and the
// ship jumps the whole way at once, sweeping through every egg on it; a
// slower hand keeps each jump short and the aim steady (400 and 100 lost
// more ships or took longer).
constexpr float kEggPointerSpeed = 200.0f;
// Under a saucer over a late line, the shield ring round a ship that has
// come back is trusted for a move that lands with this much of it left.
constexpr float kRingLeftOnLanding = 0.3f;
// A missile's blast hurts every target on the screen, wherever the ship
// stands, each by as much: they are launched one after another while a
// boss is on the screen, and among birds only into a crowd whose hit
// points (each bird's up to the blast's damage) come to this many blasts'
// damage: a missile is rare (one in fifty food), and a boss needs it too.
// (13 whole games over a bad line, the waves all three reached: kept for
// the bosses, 162,400 s; into a crowd worth three blasts, 160,600 s, the
// missiles spent on smaller crowds and missed at the bosses; worth five,
// 149,400 s, the square dancers' waves 38 % and the carousels' 41 % less.)
constexpr int32_t kFramesBetweenMissiles = 150;
constexpr int32_t kCrowdWorthAMissile = 5;
// The gun is let cool below this much heat reserve, and fires again above
// the second.
constexpr float kCoolBelow = 0.2f;
constexpr float kFireAbove = 0.6f;
// How wide a shot is, for what stands in its way, and how far above the
// screen's top edge it still strikes (its picture is still partly shown).
constexpr float kShotRadius = 6.0f;
constexpr float kShotLeavesAbove = 4.0f;
// How far sideways a pick-up may be for the pilot to fetch it, and how
// high, unless it is kept for the pilot's player.
constexpr float kPickupReachX = 220.0f;
constexpr float kPickupReachY = 200.0f;
// A pick-up is fetched from a little below the ship, too.
constexpr float kPickupBelow = 30.0f;
// Against the final boss a gift of a better weapon is fetched before any
// other pick-up, however much higher it is: it is worth more than every
// level the ship keeps (ships lost there each cost half the level).
constexpr float kBetterWeaponFirst = 1000.0f;
// A threat is in the way when it passes near a place of the ship's within
// this time: a shot keeps its heading that long, an enemy that turns and
// circles only a moment.
constexpr float kShotWarningSeconds = 1.2f;
constexpr float kEnemyWarningSeconds = 0.3f;
// A threat that passes further than this from the ship's circle is no danger.
constexpr float kSafeGap = 24.0f;
// About how fast the ship's shots climb, until the pilot has seen enough of
// them to know, and how much each sample's weight fades as the next comes.
constexpr float kShotSpeed = 500.0f;
constexpr double kFitLeast = 20.0;
constexpr double kFitMemory = 0.999;
// A target that swings about is aimed at no further ahead than this.
constexpr float kLeadLimit = 120.0f;
// How far off the guess of where a moving target will be may be, as a
// share of the way it moves until the shot gets there.
constexpr float kGuessShare = 0.5f;
// Fire is held while the shots may be expected to hurt this often, or,
// with the gun cool, down to the second.
constexpr float kFireChance = 0.2f;
constexpr float kLeastFireChance = 0.02f;
// Where to stand is looked for this often across the field; a place
// further off is worth a little less.
constexpr float kAimSample = 16.0f;
constexpr float kTravelCost = 0.0005f;
// How far and how often the ship sways under a boss (once in 2.5 s).
constexpr float kSway = 60.0f;
constexpr float kSwayPerFrame = 2.0f * 3.14159265f / 250.0f;
// How finely the stretch a sway may cover is looked at.
constexpr float kSwayStep = 4.0f;
// About how long a lost datagram keeps what follows it waiting, as the
// pilot reads it: the aims were tuned with the world seen this much late.
constexpr double kResendSeconds = 0.35;
constexpr float kFrameSeconds = 0.01f;
// An enemy on a curve is led along it by its heading this far on from
// where the curve takes it.
constexpr float kCurveStepSeconds = 0.1f;
// Over a late line an enemy whose heading tells nothing of where it will
// be is kept clear of wherever it passed lately, where that lies this low
// above the bottom (every so many places of its track).
constexpr float kTrackThreatHeight = 150.0f;
constexpr size_t kTrackThreatStride = 3;
// What the ship itself takes up, sideways.
constexpr float kShipHalfWidth = 24.0f;
// A charging ray gun burns straight down, in a cone this wide, within this
// many seconds (its charge, then the beam's life).
constexpr float kDownwards = 3.0f * 3.14159265f / 2.0f;
constexpr float kRaygunCone = 3.14159265f / 16.0f;
constexpr float kRaygunBurnsFor = 1.8f;
// A beam hits from a quarter of its life to three quarters.
constexpr double kBeamOpens = 0.25;
constexpr double kBeamCloses = 0.75;
// Beyond this share of the half width from the middle, a place costs more
// the nearer the side it is: less than standing off the wanted place by as
// much, so that the ship still goes to a target near a side.
constexpr float kRoomyShare = 0.6f;
constexpr float kCornerCost = 0.008f;
// The pointer moves at a hand's pace: a jump would sweep the ship across
// everything on the way in one step of the server.
constexpr float kPointerSpeed = 1500.0f;
// The way to a place is looked at this often.
constexpr float kWaySample = 12.0f;
// How far above its line the ship may rise to get out of the way, and what
// each unit of that costs: three times a unit off the wanted place, since
// higher up a shot from above leaves less time to see it, and where birds
// dance low the ship rising among them dies more and hits less.
constexpr float kRises[] = {0.0f, 50.0f, 110.0f};
constexpr float kRiseCost = 0.03f;
// Targets this close above the bottom fly alongside the ship; to draw them
// up the ship climbs this high for this many frames, then stays down for
// the second many to shoot at them.
constexpr float kAlongside = 80.0f;
constexpr float kLureHeight = 320.0f;
constexpr int32_t kLureFrames = 250;
constexpr int32_t kShootFrames = 300;

// A gift of another weapon keeps the level and changes the weapon: the
// weapons by how fast they clear a wave of birds, the best first. Fought
// with each weapon throughout (a "Treble" wave of 72 birds, six settings),
// the fork and plasma guns took 330-340 s on a clean line, the neutron gun
// 710, the default and lightning guns 730-740, the laser and gatling guns
// 1,060-1,070; over a bad line the plasma gun took 840 s, the fork gun
// 1,150, the neutron gun 2,950, the default gun 3,830, lightning 4,130, the
// laser 4,420 and the gatling gun 5,680: the plasma gun's beam strikes at
// once, where a shot climbs while the birds fly on.
constexpr Weapon::Type kWeaponsBest[] = {Weapon::WEAPON_FORK,    Weapon::WEAPON_PLASMA,    Weapon::WEAPON_NEUTRON,
                                         Weapon::WEAPON_DEFAULT, Weapon::WEAPON_LIGHTNING, Weapon::WEAPON_LASER,
                                         Weapon::WEAPON_GATLING};

// Against the final boss, fought with each weapon throughout from the top
// of the field (eight fights on a clean line and eight on a bad one, the
// same settings for each weapon): the fork gun broke the shell in 6,000 s
// of the bad line's fights and 4,000 of the clean line's, the plasma gun
// in 9,300 and 3,300, the neutron gun in 9,600 and 7,700, the default gun
// in 15,200 and 11,800, the laser in 16,200 and 14,300, the gatling gun in
// 18,600 and 17,500 and lightning in 35,500 and 13,400; the ball took the
// fork and plasma guns 4,200 and 3,100-3,700 s, the others 4,600-6,500.
constexpr Weapon::Type kWeaponsBestOnFinalBoss[] = {Weapon::WEAPON_FORK,    Weapon::WEAPON_PLASMA,
                                                    Weapon::WEAPON_NEUTRON, Weapon::WEAPON_DEFAULT,
                                                    Weapon::WEAPON_LASER,   Weapon::WEAPON_GATLING,
                                                    Weapon::WEAPON_LIGHTNING};

// Where the weapon type stands among the weapons, 0 the best.
template <size_t N>
int32_t rankIn(const Weapon::Type (&best)[N], int32_t type)
{
    return int32_t(std::find(std::begin(best), std::end(best), type) - std::begin(best));
}

int32_t weaponRank(int32_t type, bool bFinalBoss)
{
    return bFinalBoss ? rankIn(kWeaponsBestOnFinalBoss, type) : rankIn(kWeaponsBest, type);
}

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

// Whether a target circle of an enemy of one of these kinds is seen.
template <class... Kinds>
bool seenAny(WorldController& controller)
{
    bool bSeen = false;
    forEachTargetCircle(controller, [&](HitCircle& circle) {
        bSeen = bSeen || (dynamic_cast<const Kinds*>(circle.owner) || ...);
    });
    return bSeen;
}

// How fast a pick-up that sinks from above comes down (nothing for one that
// flies otherwise).
Vec3 sinkingVelocity(const GameObject& pickup)
{
    if (const auto* gift = dynamic_cast<const CollectibleGift*>(&pickup))
        return gift->velocity;
    if (const auto* atom = dynamic_cast<const CollectibleAtom*>(&pickup))
        return atom->velocity;
    return {};
}

// Whether a shot that strikes the circle hurts its owner: a part that keeps
// no hit points, as a boss's gun arm, or a spot that takes no damage only
// stops it.
bool hurts(const HitCircle& circle)
{
    const auto* enemy = dynamic_cast<const Enemy*>(circle.owner);
    return enemy && enemy->hitPoints > 0 && circle.damageMultiplier > 0.0f;
}

// What a missile's blast would take from the birds on the screen: each
// one's hit points, up to the blast's damage.
int32_t blastWorth(WorldController& controller)
{
    int32_t worth = 0;
    const GameObject* previous = nullptr;
    forEachTargetCircle(controller, [&](HitCircle& circle) {
        const auto* enemy = dynamic_cast<const Enemy*>(circle.owner);
        if (!enemy || enemy == previous || enemy->hitPoints <= 0)
            return;
        previous = enemy;
        worth += std::min(enemy->hitPoints, SpecialBlast::kDamage);
    });
    return worth;
}

// Whether a missile is on its way (another player's too): a second one
// would find the crowd already gone.
bool missileFlying(WorldController& controller)
{
    bool bFlying = false;
    forEachObjectIn(controller.layer(WorldController::LAYER_PLAYER_SHOT),
                    [&](GameObject& shot) { bFlying = bFlying || dynamic_cast<const SuperMissile*>(&shot); });
    return bFlying;
}

// How long the server's world takes to reach the pilot's eyes and the
// pilot's hand to reach the server: the round trip, and on a line that
// loses datagrams the wait for each resent one, both ways.
float lineLag(const Node& server)
{
    return float(server.ping + 2.0 * server.resendShare * kResendSeconds);
}

// How long a move made now takes to meet what the pilot sees now: its
// world is late by the way down and the pointer reaches the server by the
// way up, each held up while a lost datagram is resent (everything after it
// waits in order). Measured on the bad line (30 % lost, 200 +- 100 ms,
// where the node reads a round trip of ~0.48 s and a resent share of
// ~0.32): ~0.75 s up and ~1.05 s down; the round trip the node measures
// leaves the resent datagrams out.
constexpr double kStallSecondsPerResendShare = 3.5;

float moveLag(const Node& server)
{
    return float(server.ping + server.resendShare * kStallSecondsPerResendShare);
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
    lagSeconds = role.nodes.empty() ? 0.0f : lineLag(*role.nodes.front());
    moveLagSeconds = role.nodes.empty() ? 0.0f : moveLag(*role.nodes.front());
    const Vec3 at = ship->position;
    lookAtBeams(*ship);
    timeShots(*controller, at);
    followTargets(*controller);
    lookAtTargets(*controller, at);
    const auto* game = dynamic_cast<GameController*>(controller);
    const bool bBoss = game && BossFights::onBossWave(*game);
    bBossWave = bBoss;
    bOrdinaryWave = !bBoss && game && game->wave >= kFastEggsWave;
    bFinalBoss = seenAny<PlimSurfaceBoss, PlimBoss>(*controller);
    // Heat to spare is worth spending on a slimmer chance: a gun that stays
    // cool deals nothing (a boss took twice as long). Under a boss over a
    // late line only the surer chances are taken: there the pilot lost more
    // ships than it won time by spending heat freely (the final boss's
    // surface); among an ordinary wave's birds it is spent freely on any
    // line (24 lossy wave ranges took 7 % less time).
    const bool bSpendsHeat = lagSeconds < kLateLineSeconds || !bBoss;
    const float fireChance = bSpendsHeat ? kLeastFireChance + kFireChance * (1.0f - ship->heatReserve) : kFireChance;
    // A boss aims at where the ship is: one that keeps swaying from side to
    // side under it is seldom still there when the shots arrive. It sways
    // within the stretch from which its shots still hurt. Over a late line
    // the shots are seen too late to tell, and swaying only sweeps the ship
    // through more of the beams that fall where it cannot foresee.
    const PlayerInfo* player = world.player(client, &role);
    const std::optional<PickupSpot> pickup = pickupPlace(*controller, at, player);
    const float aim = pickup ? pickup->at.x : bestShotX(*controller, at);
    const float sway = bBoss && moveLagSeconds < kLateLineSeconds ? kSway * std::sin(float(frames) * kSwayPerFrame)
                                                                  : 0.0f;
    watchSaucer(*controller);
    watchHopper(*controller);
    const float left = controller->boundsLeft + kShipHalfWidth;
    const float right = controller->boundsRight - kShipHalfWidth;
    std::optional<float> bossPlace = saucerPlace(left, right);
    const bool bUnderSaucer = bossPlace.has_value();
    const std::optional<BirdSpot> bird =
        bossPlace || pickup ? std::nullopt : birdPlace(*controller, left, right);
    if (bird)
        bossPlace = bird->x;
    if (!bossPlace)
        bossPlace = hopperPlace(at, left, right);
    const float wanted = bossPlace.value_or(aim + swayRoom(aim, sway, at, fireChance));
    bFetching = pickup && pickup->bMeet && !bossPlace;
    // Under a saucer over a late line the gun fires whenever it is ready:
    // its arms, swinging in the way of the shots, are seen a second late
    // and tell nothing of where they hang on the server, and the ship
    // stands by the saucer's timing, not by what it sees (holding fire
    // for them, the four saucers' fights took from half as long again to
    // twice as long, and more ships were lost while they lasted).
    // So too under the final boss's ball over a late line: it dashes to a
    // new place of the server's choosing every two seconds, and is seen a
    // second late, so where it will be when the shots reach it cannot be
    // told; it is big (its fights took a tenth less time so).
    const bool bBlind = bUnderSaucer || (seenAny<PlimBoss>(*controller) && moveLagSeconds >= kLateLineSeconds);
    const bool bInLine = bBlind || (bird && bird->bForeseen) || hitChance(at.x, at) > fireChance;
    // The ship goes on from where the pointer already is: the moves made
    // since what the pilot sees are on their way.
    std::vector<Threat> threats = threatsOn(*controller);
    if (moveLagSeconds >= kLateLineSeconds && shieldedOnLanding(*ship))
        threats.clear();
    shunGifts(*controller, player, threats);
    float line = shipLine(*controller);
    if (pickup && pickup->bMeet)
        line = std::clamp(pickup->at.y, controller->boundsBottom, controller->boundsTop);
    const Vec3 place = safestPlace(wanted, line, {pointerX, pointerY, 0.0f}, threats, left, right);
    controls.inputMode = PlayerControls::MODE_MOUSE;
    const float reach = pointerSpeed() * kFrameSeconds;
    pointerX = frames == 1 ? place.x : std::clamp(place.x, pointerX - reach, pointerX + reach);
    pointerY = frames == 1 ? place.y : std::clamp(place.y, pointerY - reach, pointerY + reach);
    controls.pointerX = pointerX;
    controls.pointerY = pointerY;
    controls.bFireButton = gunReady(*ship) && bInLine && trigger(role);
    if (player && player->missiles > 0 && frames - lastMissileFrame >= kFramesBetweenMissiles &&
        (bBoss ? !targets.empty()
               : !missileFlying(*controller) && blastWorth(*controller) >= kCrowdWorthAMissile * SpecialBlast::kDamage)) {
        controls.bMissileButton = true;
        lastMissileFrame = frames;
    }
    return controls;
}

float Pilot::shipLine(WorldController& controller)
{
    float lowest = controller.boundsTop;
    int32_t hurtable = 0;
    int32_t alongside = 0;
    forEachTargetCircle(controller, [&](HitCircle& circle) {
        if (!hurts(circle) || circle.centre.y <= controller.boundsBottom - kBelowTarget)
            return;
        hurtable++;
        if (circle.centre.y < controller.boundsBottom + kAlongside)
            alongside++;
        if (circle.centre.y > controller.boundsBottom)
            lowest = std::min(lowest, circle.centre.y);
    });
    // Birds that chase the ship along its line cannot be shot from it: the
    // ship climbs a while to draw them up after it, then drops back to
    // shoot them as they come down at it again.
    if (frames >= lureUntil) {
        bLuring = !bLuring && hurtable > 0 && alongside == hurtable;
        lureUntil = frames + (bLuring ? kLureFrames : kShootFrames);
    }
    if (bLuring)
        return controller.boundsBottom + kLureHeight;
    // The final boss's shell's ray guns burn straight down from their
    // muzzles, which hang as low as the top of the ship's field over its
    // middle: over a late line, where a gun's charge is seen too late to
    // step aside from its beam, the ship flies at the top, above the
    // muzzles, out of every beam there, and its shots meet the shell where
    // it dips into the screen at once (the whole fight took half as long so
    // and lost a quarter of the ships; on a timely line, where the ship
    // steps aside from each charge, it took a third longer).
    if (seenAny<PlimRaygun>(controller) && moveLagSeconds >= kLateLineSeconds)
        return controller.boundsTop;
    // On a late line an egg laid above is seen only after it has fallen a
    // while: the ship keeps as far down as it can.
    const float line = kShipLine * std::clamp(1.0f - lagSeconds / kLateLineSeconds, 0.0f, 1.0f);
    return std::clamp(lowest - kBelowTarget, controller.boundsBottom, controller.boundsBottom + line);
}

void Pilot::lookAtTargets(WorldController& controller, Vec3 ship)
{
    targets.clear();
    blockers.clear();
    // A shot flies until it leaves the screen: a circle that reaches down
    // into the screen from above is met only where it dips in, across the
    // chord it cuts along that height. A circle wholly above the top edge
    // is struck by nothing, yet it takes a beam's strike when its centre is
    // the nearest in the cone (the final boss's ray guns over its shell).
    const float top = float(KivGraphics::activeDesignHeight() / 2) + kShotLeavesAbove;
    forEachTargetCircle(controller, [&](HitCircle& circle) {
        if (circle.centre.y < ship.y)
            return;
        if (circle.centre.y - circle.radius > top) {
            if (!beams.empty())
                blockers.push_back({circle.centre.x, top, 0.0f, circle.centre.y, circle.radius});
            return;
        }
        const float above = std::max(circle.centre.y - top, 0.0f);
        const float width = std::sqrt(circle.radius * circle.radius - above * above) + kShotRadius;
        const float y = std::min(circle.centre.y, top);
        if (!hurts(circle)) {
            blockers.push_back({circle.centre.x, y, width, circle.centre.y, circle.radius});
            return;
        }
        // A beam strikes a circle that dips into the screen wherever its
        // cone takes the circle in, not only from straight below.
        const float reach = beams.empty() ? width : circle.radius + beamReach(circle.centre.y - ship.y);
        // What the pilot sees is the server's world of half a round trip
        // ago, and a shot fired now leaves the server half a round trip
        // from now, then climbs to the target.
        const float seconds = lagSeconds + climbSeconds(y - ship.y);
        // Over a late line a target on a foreseen curve is met where the
        // curve takes it by the time the shot gets there (in thirteen whole
        // games over the bad line the waves of birds took a tenth less time
        // so, with the roaming shapes foreseen too; the double and geometry
        // waves a quarter).
        if (lagSeconds >= kLateLineSeconds) {
            if (const std::optional<Vec3> then = placeAhead(circle, seconds, true)) {
                targets.push_back({then->x, y, reach, 0.0f, {}, circle.centre.y});
                return;
            }
        }
        const Vec3 moving = velocity(circle);
        const float ahead = std::clamp(moving.x * seconds, -kLeadLimit, kLeadLimit);
        // The lead is tried on the target's own track: over a late line a
        // circling target is far from where its heading led, and is met
        // where it keeps passing instead.
        const auto track = tracks.find(circle.objectUID);
        const float error = track == tracks.end() ? -1.0f : guessError(track->second, seconds);
        if (error < 0.0f) {
            const float spread = std::hypot(moving.x, moving.y) * seconds * kGuessShare;
            targets.push_back({circle.centre.x + ahead, y, reach, spread, {}, circle.centre.y});
            return;
        }
        if (error <= reach) {
            targets.push_back({circle.centre.x + ahead, y, reach, error, {}, circle.centre.y});
            return;
        }
        Target weaving{circle.centre.x, y, reach, error, {}, circle.centre.y};
        for (const Vec3& place : track->second.places)
            weaving.pastX.push_back(place.x);
        std::sort(weaving.pastX.begin(), weaving.pastX.end());
        targets.push_back(std::move(weaving));
    });
}

void Pilot::lookAtBeams(const PlayerObject& ship)
{
    beams.clear();
    GameObject* weapon = ship.weapon();
    if (!weapon)
        return;
    for (ChildIterator walk(weapon); !walk.done(); walk.next())
        if (const auto* beam = dynamic_cast<const FlareShot*>(static_cast<KivBase*>(walk.current())))
            beams.push_back({beam->position.x, std::cos(beam->aimAngle), std::sin(beam->coneAngle / 2.0f)});
}

float Pilot::beamReach(float height) const
{
    float reach = 0.0f;
    for (const Beam& beam : beams)
        reach = std::max(reach, std::fabs(beam.aside + beam.drift * height) + beam.opening * height);
    return reach;
}

float Pilot::beamsClear(const Target& target, float x, Vec3 ship) const
{
    int32_t clear = 0;
    for (const Beam& beam : beams) {
        const bool bBlocked = std::any_of(blockers.begin(), blockers.end(), [&](const Blocker& blocker) {
            const float height = blocker.centreY - ship.y;
            const float lateral = std::fabs(blocker.x - (x + beam.aside + beam.drift * height)) - blocker.radius;
            return height > 0.0f && blocker.centreY < target.centreY && lateral < beam.opening * height;
        });
        clear += bBlocked ? 0 : 1;
    }
    return float(clear) / float(beams.size());
}

float Pilot::hitChance(float x, Vec3 ship) const
{
    float chance = 0.0f;
    for (const Target& target : targets) {
        const bool bBlocked = std::any_of(blockers.begin(), blockers.end(), [&](const Blocker& blocker) {
            // Its lower edge below where the shot would meet the target:
            // the shot strikes it first.
            return blocker.y > ship.y && blocker.y - blocker.width < target.y &&
                   std::fabs(blocker.x - x) < blocker.width;
        });
        const float clear = beams.empty() ? (bBlocked ? 0.0f : 1.0f) : beamsClear(target, x, ship);
        if (clear <= 0.0f)
            continue;
        if (!target.pastX.empty()) {
            // As often as it passed over x in its track.
            const auto from = std::lower_bound(target.pastX.begin(), target.pastX.end(), x - target.width);
            const auto to = std::upper_bound(from, target.pastX.end(), x + target.width);
            chance += clear * float(to - from) / float(target.pastX.size());
            continue;
        }
        // Sure within its width when it keeps still; the faster it moves,
        // the more the chance spreads out beside it and thins.
        const float off = std::max(std::fabs(target.x - x) - target.width, 0.0f);
        const float sigma = target.spread + 1.0f;
        chance += clear * target.width / (target.width + target.spread) * std::exp(-off * off / (2.0f * sigma * sigma));
    }
    return chance;
}

std::optional<Pilot::PickupSpot> Pilot::pickupPlace(WorldController& controller, Vec3 ship,
                                                    const PlayerInfo* player) const
{
    // One kept for this player (the weapon's upgrades the game hands out to
    // catch up, which make the bosses beatable) wherever it falls, as the
    // ship crosses the field in a moment; any other near the ship only,
    // since running after everything a boss drops runs into its guns (but
    // the final boss's, bFinalBoss). The ship flies up to meet the final
    // boss's and, over a late line, the ones kept for it and a better
    // weapon that a bird dropped, wherever they are, the nearest first; it
    // waits on its line for the others, the one that comes down to it first
    // (on a timely line it crosses the field in time for each, and flying
    // up among the birds cost ships).
    std::optional<PickupSpot> best;
    float bestOrder = 0.0f;
    forEachObjectIn(controller.layer(WorldController::LAYER_PICKUP), [&](GameObject& pickup) {
        const auto* collectible = dynamic_cast<const Collectible*>(&pickup);
        const KivBase* keptFor = collectible ? collectible->reservedCollector.pTarget : nullptr;
        if (!worthTaking(pickup, player))
            return;
        const bool bKept = keptFor == player;
        const bool bLate = moveLagSeconds >= kLateLineSeconds;
        const bool bBetterWeapon = !keptFor && !bBossWave && swapsWeapon(pickup, player);
        const bool bMeet = (bKept && bLate) || (!keptFor && bFinalBoss) || (bBetterWeapon && bLate);
        // One met is met where it will be when a move made now lands.
        const Vec3 sinking = bMeet ? sinkingVelocity(pickup) : Vec3{};
        const Vec3 at{pickup.position.x + sinking.x * moveLagSeconds, pickup.position.y + sinking.y * moveLagSeconds,
                      0.0f};
        const float dy = at.y - ship.y;
        const bool bNear = std::fabs(at.x - ship.x) < kPickupReachX && dy < kPickupReachY;
        if (!bMeet && !((bKept || (!keptFor && bNear)) && dy > -kPickupBelow))
            return;
        const float order = (bMeet ? std::hypot(at.x - ship.x, dy) : dy) -
                            (bFinalBoss && swapsWeapon(pickup, player) ? kBetterWeaponFirst : 0.0f);
        if (!best || order < bestOrder) {
            bestOrder = order;
            best = PickupSpot{at, bMeet};
        }
    });
    return best;
}

float Pilot::bestShotX(WorldController& controller, Vec3 ship) const
{
    // With nothing to shoot at, the middle keeps the most room to step aside.
    float bestValue = 0.0f;
    float best = 0.0f;
    const auto consider = [&](float x) {
        if (x < controller.boundsLeft || x > controller.boundsRight)
            return;
        const float value = hitChance(x, ship) - std::fabs(x - ship.x) * kTravelCost;
        if (value > bestValue) {
            bestValue = value;
            best = x;
        }
    };
    for (float x = controller.boundsLeft; x <= controller.boundsRight; x += kAimSample)
        consider(x);
    for (const Target& target : targets)
        if (target.pastX.empty())
            for (float across : {0.0f, 0.5f, -0.5f, 0.9f, -0.9f})
                consider(target.x + across * target.width);
    return best;
}

bool Pilot::worthTaking(const GameObject& pickup, const PlayerInfo* player) const
{
    const auto* gift = dynamic_cast<const CollectibleGift*>(&pickup);
    const PlayerObject* ship = player ? player->getShip() : nullptr;
    const auto* weapon = ship ? dynamic_cast<const Weapon*>(ship->weapon()) : nullptr;
    if (!gift || !weapon)
        return true;
    // One of the same weapon is a level more; another one is taken only
    // when it is the better weapon.
    return gift->type == weapon->type ||
           weaponRank(gift->type, bFinalBoss) < weaponRank(weapon->type, bFinalBoss);
}

void Pilot::timeShots(WorldController& controller, Vec3 ship)
{
    std::map<int32_t, float> seen;
    forEachObjectIn(controller.layer(WorldController::LAYER_PLAYER_SHOT), [&](GameObject& shot) {
        if (!shot.isValidUID())
            return;
        seen[shot.objectUID] = shot.position.y;
        const auto before = shotsSeen.find(shot.objectUID);
        const float climbed = shot.position.y - ship.y;
        if (before == shotsSeen.end() || climbed <= 0.0f)
            return;
        const float speed = (shot.position.y - before->second) / kFrameSeconds;
        if (speed <= 0.0f)
            return;
        // speed^2 = start^2 + 2 a climbed, for a shot that starts at the
        // ship and speeds up evenly (a = 0 for one of even speed): a
        // straight line fitted with the older samples fading.
        for (double& sum : shotFit)
            sum *= kFitMemory;
        const double x = climbed;
        const double y = double(speed) * speed;
        shotFit[0] += 1.0;
        shotFit[1] += x;
        shotFit[2] += y;
        shotFit[3] += x * x;
        shotFit[4] += x * y;
    });
    shotsSeen = std::move(seen);
}

float Pilot::climbSeconds(float height) const
{
    // A boss may end its hop below a ship that climbed to draw birds up
    // after it: there is nothing to climb (and the root below would be of
    // a negative number).
    if (height <= 0.0f)
        return 0.0f;
    const auto [n, sx, sy, sxx, sxy] = shotFit;
    const double spread = n * sxx - sx * sx;
    if (n < kFitLeast || spread <= 0.0)
        return height / kShotSpeed;
    const double slope = std::max((n * sxy - sx * sy) / spread, 0.0);
    const double start = std::sqrt(std::max((sy - slope * sx) / n, 1.0));
    if (slope < 1.0)
        return float(height / start);
    const double acceleration = slope / 2.0;
    return float((std::sqrt(start * start + slope * height) - start) / acceleration);
}

Vec3 Pilot::velocity(const HitCircle& circle) const
{
    const auto before = lastSeen.find(circle.objectUID);
    if (before == lastSeen.end())
        return {};
    return {(circle.centre.x - before->second.x) / kFrameSeconds, (circle.centre.y - before->second.y) / kFrameSeconds,
            0.0f};
}

bool Pilot::gunReady(const PlayerObject& ship)
{
    if (ship.heatReserve < kCoolBelow || ship.bOverheated)
        bCooling = true;
    else if (ship.heatReserve > kFireAbove)
        bCooling = false;
    return !bCooling;
}

float Pilot::swayRoom(float x, float sway, Vec3 ship, float chance) const
{
    // Over a late line the aimed shots are seen too late to step aside:
    // there the sway is kept as it is.
    if (lagSeconds >= kLateLineSeconds || hitChance(x, ship) <= chance)
        return sway;
    const float direction = sway < 0.0f ? -1.0f : 1.0f;
    float room = 0.0f;
    while (room + kSwayStep <= std::fabs(sway) && hitChance(x + direction * (room + kSwayStep), ship) > chance)
        room += kSwayStep;
    return direction * room;
}

bool Pilot::trigger(const NetRole& client) const
{
    // The first shot of a press leaves at once for half the heat of a shot
    // that holding the button brings: the trigger is pulled again and
    // again. The client sends what the buttons did since its last send, a
    // press anywhere in between counting as held: the button is down
    // through one send's frames and up through the next one's (what the
    // pilot does before the client's next send goes with it). Over a late
    // line sends held up behind a lost one arrive together and make one
    // press, yet the presses that do arrive still shoot more often for the
    // heat than a held button (12 lossy wave ranges took a sixth less time).
    return client.tickCount % 2 == 0;
}

std::vector<Pilot::Threat> Pilot::threatsOn(WorldController& controller)
{
    std::vector<Threat> threats;
    std::map<int32_t, Vec3> seen;
    const auto note = [&](const KivBase& object, Vec3 at, float reach, float warning) {
        Threat threat{at.x, at.y, reach, warning};
        if (auto before = lastSeen.find(object.objectUID); before != lastSeen.end()) {
            threat.vx = (at.x - before->second.x) / kFrameSeconds;
            threat.vy = (at.y - before->second.y) / kFrameSeconds;
        }
        if (object.isValidUID())
            seen[object.objectUID] = at;
        threats.push_back(threat);
    };
    forEachObjectIn(controller.layer(WorldController::LAYER_ENEMY_SHOT), [&](GameObject& shot) {
        note(shot, shot.position, kShotRadius, kShotWarningSeconds);
        // A beam is seen opening: the pilot keeps out of the whole cone.
        if (const auto* beam = dynamic_cast<const TaperBeam*>(&shot); beam && beam->rate > 0.0) {
            Threat& burning = threats.back();
            burning.heading = beam->heading;
            burning.cone = beam->maxWidth;
            burning.opensIn = float((kBeamOpens - beam->progress) / beam->rate);
            burning.closesIn = float((kBeamCloses - beam->progress) / beam->rate);
        }
    });
    forEachTargetCircle(controller, [&](HitCircle& circle) {
        note(circle, circle.centre, circle.radius, kEnemyWarningSeconds);
        if (!leadAlongCurve(circle, threats.back()))
            keepOffTrack(controller, circle, threats);
    });
    // A ray gun that charges is heard and seen a second before it burns
    // straight down: over a late line its beam is seen only once it burns.
    forEachTargetCircle(controller, [&](HitCircle& circle) {
        const auto* gun = dynamic_cast<const PlimRaygun*>(circle.owner);
        if (!gun || gun->state != PlimRaygun::STATE_CHARGE)
            return;
        Threat beam{gun->position.x, gun->position.y - PlimRaygun::kMuzzle, 0.0f, 0.0f};
        beam.heading = kDownwards;
        beam.cone = kRaygunCone;
        beam.closesIn = kRaygunBurnsFor;
        threats.push_back(beam);
    });
    lastSeen = std::move(seen);
    return threats;
}

namespace {

// The curve a node runs, or null when it runs none (or one that goes
// nowhere).
const BezierMotion* runningCurve(const AttachNode* node)
{
    const auto* curve = node ? dynamic_cast<const BezierMotion*>(node->runningMotion()) : nullptr;
    return curve && curve->path.segmentCount() > 0 && curve->rate > 0.0f ? curve : nullptr;
}

// Where a curve has taken its node this many seconds from now, and its
// heading there; it stays at the curve's end after that (what it does
// next is the server's).
Vec3 alongCurve(const BezierMotion& curve, float seconds, float* heading = nullptr)
{
    Vec3 place;
    const float progress = std::min(curve.progress + curve.rate * seconds, 1.0f);
    return curve.path.evaluate(curve.path.totalLength * progress, place, heading);
}

}  // namespace

std::optional<Vec3> Pilot::placeAhead(const HitCircle& circle, float seconds, bool bWithinCurve) const
{
    const auto* enemy = dynamic_cast<const Enemy*>(circle.owner);
    const AttachNode* node = enemy ? enemy->attachNode() : nullptr;
    const auto within = [&](const BezierMotion& curve) {
        return !bWithinCurve || curve.progress + curve.rate * seconds <= 1.0f;
    };
    if (const BezierMotion* curve = runningCurve(node)) {
        if (!within(*curve))
            return std::nullopt;
        const Vec3 now = alongCurve(*curve, 0.0f);
        const Vec3 then = alongCurve(*curve, seconds);
        return Vec3{circle.centre.x + then.x - now.x, circle.centre.y + then.y - now.y, 0.0f};
    }
    // A bird that holds its place in a roaming shape goes where the shape's
    // curve takes the shape, turned as the shape turns to its heading (the
    // square dancers' blocks sweep down to the ship's line). A shape that
    // spins on the spot is left to the bird's track: over a late line its
    // foreseen turn met the ship more often (the huddles' and carousels'
    // waves took a sixth longer), and aiming by it gained nothing.
    const auto* shape = node && node->attachFactor == 1.0f ? dynamic_cast<const Enemy*>(node->parent.pTarget) : nullptr;
    const AttachNode* shapeNode = shape ? shape->attachNode() : nullptr;
    const BezierMotion* curve = runningCurve(shapeNode);
    if (!curve || !within(*curve))
        return std::nullopt;
    float headingNow = 0.0f;
    float heading = 0.0f;
    const Vec3 now = alongCurve(*curve, 0.0f, &headingNow);
    const Vec3 then = alongCurve(*curve, seconds, &heading);
    const float turn = shapeNode->angleMode == AttachNode::ANGLE_HEADING ? heading - headingNow : 0.0f;
    const float dx = circle.centre.x - now.x;
    const float dy = circle.centre.y - now.y;
    return Vec3{then.x + dx * std::cos(turn) - dy * std::sin(turn), then.y + dx * std::sin(turn) + dy * std::cos(turn),
                0.0f};
}

bool Pilot::leadAlongCurve(const HitCircle& circle, Threat& threat) const
{
    if (moveLagSeconds < kLateLineSeconds)
        return false;
    const std::optional<Vec3> lands = placeAhead(circle, moveLagSeconds, false);
    if (!lands)
        return false;
    const Vec3 soon = *placeAhead(circle, moveLagSeconds + kCurveStepSeconds, false);
    threat.vx = (soon.x - lands->x) / kCurveStepSeconds;
    threat.vy = (soon.y - lands->y) / kCurveStepSeconds;
    threat.x = lands->x - threat.vx * moveLagSeconds;
    threat.y = lands->y - threat.vy * moveLagSeconds;
    return true;
}

void Pilot::keepOffTrack(WorldController& controller, const HitCircle& circle, std::vector<Threat>& threats) const
{
    if (moveLagSeconds < kLateLineSeconds)
        return;
    const auto track = tracks.find(circle.objectUID);
    if (track == tracks.end())
        return;
    const float error = guessError(track->second, moveLagSeconds);
    if (error <= circle.radius)
        return;
    // Its heading tells nothing of where it will be: it is where it was,
    // and wherever it passed lately, low enough to meet the ship.
    Threat& now = threats.back();
    now.vx = now.vy = 0.0f;
    const float low = controller.boundsBottom + kTrackThreatHeight;
    for (size_t i = 0; i < track->second.places.size(); i += kTrackThreatStride) {
        const Vec3& place = track->second.places[i];
        if (place.y < low)
            threats.push_back({place.x, place.y, circle.radius, kEnemyWarningSeconds});
    }
}

float Pilot::danger(const Threat& threat, Vec3 place, float from, float until)
{
    if (threat.cone > 0.0f)
        return until < threat.opensIn || from > threat.closesIn ? 0.0f : beamDanger(threat, place);
    // Where the threat is at from, seen from the place, and when within the
    // time it comes nearest (it keeps its heading and speed).
    const float rx = threat.x + threat.vx * from - place.x;
    const float ry = threat.y + threat.vy * from - place.y;
    const float speed2 = threat.vx * threat.vx + threat.vy * threat.vy;
    const float nearest = speed2 > 0.0f ? std::clamp(-(rx * threat.vx + ry * threat.vy) / speed2, 0.0f, until - from)
                                        : 0.0f;
    const float distance = std::hypot(rx + threat.vx * nearest, ry + threat.vy * nearest);
    return std::clamp(1.0f - (distance - threat.reach - PlayerObject::kCircleRadius) / kSafeGap, 0.0f, 1.0f);
}

float Pilot::beamDanger(const Threat& beam, Vec3 place)
{
    // How far the ship's circle stays outside the cone, as the beam tells
    // whether it is inside.
    const float dx = place.x - beam.x;
    const float dy = place.y - beam.y;
    const float along = dx * std::cos(beam.heading) + dy * std::sin(beam.heading);
    if (along < 0.0f)
        return 0.0f;
    const float across = std::fabs(-dx * std::sin(beam.heading) + dy * std::cos(beam.heading));
    const float gap = across - PlayerObject::kCircleRadius - std::sin(beam.cone / 2.0f) * along;
    return std::clamp(1.0f - gap / kSafeGap, 0.0f, 1.0f);
}

float Pilot::wayDanger(const Threat& threat, Vec3 start, Vec3 end) const
{
    const float distance = std::hypot(end.x - start.x, end.y - start.y);
    const int32_t samples = 1 + int32_t(distance / kWaySample);
    const float sampleSeconds = distance / float(samples) / kPointerSpeed;
    // Each place on the way while the ship passes it, and the end until
    // the threat would have passed.
    float worst = 0.0f;
    const Slack slack = landingSlack();
    for (int32_t k = 1; k <= samples; ++k) {
        // A move made now reaches the server a round trip after what the
        // pilot sees of the threat.
        const float lands = moveLagSeconds + float(k - 1) * sampleSeconds;
        const float from = std::max(lands - slack.early, 0.0f);
        const float until = (k == samples ? lands + threat.warning : lands + sampleSeconds) + slack.late;
        const float share = float(k) / float(samples);
        const Vec3 passing{start.x + (end.x - start.x) * share, start.y + (end.y - start.y) * share, 0.0f};
        worst = std::max(worst, danger(threat, passing, from, until));
    }
    return worst;
}

Vec3 Pilot::safestPlace(float wanted, float line, Vec3 ship, const std::vector<Threat>& threats, float left,
                        float right) const
{
    static constexpr float kSteps[] = {0.0f,   40.0f,   -40.0f, 80.0f,  -80.0f, 140.0f,
                                       -140.0f, 220.0f, -220.0f, 320.0f, -320.0f};
    Vec3 best{std::clamp(wanted, left, right), line, 0.0f};
    float bestCost = 1e9f;
    // Places beside the wanted one, and beside the ship when that is far;
    // on the ship's line, and above it to get out of the way of what comes
    // along the line (a bird that chases the ship flies down to it).
    std::vector<float> across;
    for (float step : kSteps) {
        across.push_back(std::clamp(wanted + step, left, right));
        across.push_back(std::clamp(ship.x + step, left, right));
    }
    for (float rise : kRises)
        for (float x : across) {
            const Vec3 place{x, line + rise, 0.0f};
            float cost = std::fabs(x - wanted) * 0.01f + std::fabs(x - ship.x) * 0.002f + rise * kRiseCost;
            // Near a side the ship has no room to step aside, and a boss's
            // guns sweep the bottom corners; but a pick-up that the ship
            // flies to meet is fetched wherever it is (with the way there
            // costing too, one in a corner held the ship short of it).
            const float middle = (left + right) / 2.0f;
            if (!bFetching)
                cost += std::max(std::fabs(x - middle) - kRoomyShare * (right - left) / 2.0f, 0.0f) * kCornerCost;
            // The way there is in the way too, not just the end: the ship
            // sweeps across every place between, and a shot it meets there
            // hits.
            for (const Threat& threat : threats) {
                cost += 10.0f * wayDanger(threat, ship, place);
                if (cost >= bestCost)
                    break;
            }
            if (cost < bestCost) {
                bestCost = cost;
                best = place;
            }
        }
    return best;
}

void Pilot::followTargets(WorldController& controller)
{
    if (frames % kTrackFrames != 0)
        return;
    forEachTargetCircle(controller, [&](HitCircle& circle) {
        if (!circle.isValidUID())
            return;
        Track& track = tracks[circle.objectUID];
        // A circle out of sight for a while, or put somewhere else, starts
        // a new track.
        if (!track.places.empty() && (track.lastFrame != frames - kTrackFrames ||
                                      std::hypot(circle.centre.x - track.places.back().x,
                                                 circle.centre.y - track.places.back().y) > kTrackJump))
            track.places.clear();
        track.places.push_back(circle.centre);
        if (track.places.size() > kTrackPlaces)
            track.places.erase(track.places.begin());
        track.lastFrame = frames;
    });
    std::erase_if(tracks, [&](const auto& entry) { return entry.second.lastFrame != frames; });
}

float Pilot::guessError(const Track& track, float seconds) const
{
    // -1 while the track is too short to tell.
    const float sampleSeconds = float(kTrackFrames) * kFrameSeconds;
    const size_t back = size_t(std::lround(seconds / sampleSeconds));
    const size_t count = track.places.size();
    if (count < back + 2)
        return -1.0f;
    const Vec3& then = track.places[count - 1 - back];
    const Vec3& before = track.places[count - 2 - back];
    const float vx = (then.x - before.x) / sampleSeconds;
    const float vy = (then.y - before.y) / sampleSeconds;
    const float guessX = then.x + std::clamp(vx * seconds, -kLeadLimit, kLeadLimit);
    const Vec3& now = track.places.back();
    return std::hypot(now.x - guessX, now.y - (then.y + vy * seconds));
}

const Pilot::SaucerSteps* Pilot::saucerSteps(const UfoBoss& saucer)
{
    // A step timed by the measured lag lands later, and more so after a
    // lost datagram: on a line losing 30 % one meant for 0.8 s into the
    // stop landed from 0.1 to 1.5 s in, 1.25 s on the mean.
    // The first saucer's beam burns at the lower left from 1.0 to 2.0 s into
    // the stop, its lasers go at where the ship stood 2.0 s in and strike
    // about a second later, and from 4.0 to 5.0 s its beam sweeps from
    // below it to the right: the ship stands 20 to its right until the
    // lasers' aim, 10 to its left until they strike, then 40 to its left
    // until it flies on (30 and 60 to either side lost fewer ships and
    // took longer; standing where the saucer is seen lost twice as many).
    static const SaucerSteps first{{20.0f, -10.0f, -40.0f}, {2.0f, 2.8f}};
    // The second saucer's first volley falls where the ship stood as the
    // stop began, the next two 50 and 100, then 100 and 200, to either side
    // of where it stood 1.1 and 1.6 s in: one step between, before the
    // first eggs land (~1.8 s in), and the ship keeps where it went.
    static const SaucerSteps second{{-37.5f, 37.5f}, {0.8f}};
    // The third's bolts go straight at where the ship stood as the stop
    // began and 1.1 s in, are fired 1.0 and 1.5 s in and land 0.3-0.8 s
    // later: a step between each aim and its bolts, each a little wider
    // than the 28 from the ship's centre within which a bolt strikes. The
    // steps are meant for 0.4 and 1.3 s in: with a move landing ~1.8 s after
    // what is seen, 0.1 and 1.0 lost a seventh more ships and 0.7 and 1.6
    // a tenth more.
    static const SaucerSteps third{{-34.0f, 0.0f, 34.0f}, {0.4f, 1.3f}};
    // The fourth's eggs go at where the ship stands as the stop begins and
    // every 0.2 s from 1.1 to 2.3 s in, and strike 0.8 to 1.4 s after each
    // aim. A step lands anywhere within ~0.7 s of its time and the server
    // holds the ship still while a lost datagram is resent, so no timed
    // step keeps clear: the ship crosses under the stop at 25 a second all
    // through it, from 62.5 on one side to 62.5 on the other, passing the
    // middle 1.2 s in, and is 20 or more from where each aim found it when
    // the eggs strike. It crosses the way the saucer came, so that it never
    // turns back over where it stood (crossing towards the field's middle
    // lost a third more ships; 30 a second took longer, 15 or 20 lost more
    // ships, and 20 a second passing the middle 2.2 s in lost a fifth more
    // and took a fifth longer; steps every 0.4 s lost a quarter more).
    static const SaucerSteps fourth{{}, {}, 25.0f, 1.2f, 62.5f};
    // Every place is near the stop (the fourth's crossing only passes 50 at
    // its ends): from 50 or 60 out the ship's shots hurt the saucer less
    // often (the fights took half as long again).
    if (dynamic_cast<const UfoBoss1*>(&saucer))
        return &first;
    if (dynamic_cast<const UfoBoss2*>(&saucer))
        return &second;
    if (dynamic_cast<const UfoBoss3*>(&saucer))
        return &third;
    if (dynamic_cast<const UfoBoss4*>(&saucer))
        return &fourth;
    return nullptr;
}

void Pilot::watchSaucer(WorldController& controller)
{
    const UfoBoss* saucer = nullptr;
    forEachTargetCircle(controller, [&](HitCircle& circle) {
        if (const auto* boss = dynamic_cast<const UfoBoss*>(circle.owner))
            saucer = boss;
    });
    const SaucerSteps* steps = saucer ? saucerSteps(*saucer) : nullptr;
    if (!steps || !saucer->tuning()) {
        saucerLeg.reset();
        return;
    }
    const AttachNode* node = saucer->attachNode();
    const auto* motion = node ? dynamic_cast<const BezierMotion*>(node->runningMotion()) : nullptr;
    if (!motion || !motion->isValidUID() || motion->path.segmentCount() == 0 ||
        (saucerLeg && saucerLeg->uid == motion->objectUID))
        return;
    // The leg is seen from its start, or from as far as it has come.
    SaucerLeg leg;
    leg.uid = motion->objectUID;
    leg.flightSeconds = float(1.0 / saucer->tuning()->legRate);
    Vec3 start;
    motion->path.evaluate(0.0f, start);
    leg.startedAt = float(frames) * kFrameSeconds - motion->progress * leg.flightSeconds;
    Vec3 end;
    leg.endX = motion->path.evaluate(motion->path.totalLength, end).x;
    leg.steps = steps;
    leg.driftSide = leg.endX < start.x ? -1.0f : 1.0f;
    saucerLeg = leg;
}

std::optional<float> Pilot::saucerPlace(float left, float right) const
{
    if (!saucerLeg || moveLagSeconds < kLateLineSeconds)
        return std::nullopt;
    if (beamsUnderSaucer())
        return std::clamp(saucerLeg->endX, left, right);
    const SaucerSteps& steps = *saucerLeg->steps;
    // How far into the stop (on the server) a move made now lands.
    const float lands =
        float(frames) * kFrameSeconds - saucerLeg->startedAt + moveLagSeconds - saucerLeg->flightSeconds;
    if (steps.drift > 0.0f) {
        const float centre = std::clamp(saucerLeg->endX, left + steps.driftReach, right - steps.driftReach);
        return centre + saucerLeg->driftSide *
                            std::clamp(steps.drift * (lands - steps.driftMiddle), -steps.driftReach, steps.driftReach);
    }
    size_t place = 0;
    while (place < steps.landAfter.size() && lands >= steps.landAfter[place])
        place++;
    // Every place of the stop lies inside the field.
    const auto [leftmost, rightmost] = std::minmax_element(steps.places.begin(), steps.places.end());
    return std::clamp(saucerLeg->endX, left - *leftmost, right - *rightmost) + steps.places[place];
}

bool Pilot::beamsUnderSaucer() const
{
    return saucerLeg && moveLagSeconds >= kLateLineSeconds && !beams.empty();
}

std::optional<Pilot::BirdSpot> Pilot::birdPlace(WorldController& controller, float left, float right) const
{
    if (!leadsBird())
        return std::nullopt;
    const ZorbelBoss* bird = nullptr;
    forEachTargetCircle(controller, [&](HitCircle& circle) {
        if (const auto* boss = dynamic_cast<const ZorbelBoss*>(circle.owner))
            bird = boss;
    });
    const AttachNode* node = bird ? bird->attachNode() : nullptr;
    if (!node)
        return std::nullopt;
    // Where the bird will be when a shot fired from where a move made now
    // lands reaches its height, as far as its flight seen now goes: the
    // next flight's end is the server's random pick.
    float ahead = node->position.x;
    bool bForeseen = false;
    const auto* flight = dynamic_cast<const BezierMotion*>(node->runningMotion());
    if (flight && flight->path.segmentCount() > 0 && flight->path.totalLength > 0.0f) {
        const float perSecond = flight->speed / flight->path.totalLength;
        const float horizon = birdLeadSeconds(node->position.y - pointerY);
        bForeseen = moveLagSeconds >= kLateLineSeconds && flight->progress + horizon * perSecond <= 1.0f;
        const float progress = std::min(flight->progress + horizon * perSecond, 1.0f);
        Vec3 then;
        ahead = flight->path.evaluate(flight->path.totalLength * progress, then).x;
    }
    return BirdSpot{std::clamp(ahead, left, right), bForeseen};
}

bool Pilot::leadsBird() const
{
    return moveLagSeconds >= kLateLineSeconds || !beams.empty();
}

float Pilot::birdLeadSeconds(float height) const
{
    return moveLagSeconds + (beams.empty() ? climbSeconds(height) : 0.0f);
}

void Pilot::watchHopper(WorldController& controller)
{
    const Enemy* hopper = nullptr;
    forEachTargetCircle(controller, [&](HitCircle& circle) {
        if (dynamic_cast<const BroodMotherBoss*>(circle.owner) || dynamic_cast<const Sphereship*>(circle.owner))
            hopper = static_cast<const Enemy*>(circle.owner);
    });
    if (!hopper) {
        hopLeg.reset();
        return;
    }
    const AttachNode* node = hopper->attachNode();
    const auto* motion = node ? dynamic_cast<const BezierMotion*>(node->runningMotion()) : nullptr;
    if (!motion || !motion->isValidUID() || motion->path.segmentCount() == 0 || !motion->bSpeedIsRate ||
        motion->speed <= 0.0f || (hopLeg && hopLeg->uid == motion->objectUID))
        return;
    // The hop is seen from its start, or from as far as it has come.
    HopLeg leg;
    leg.uid = motion->objectUID;
    leg.flightSeconds = 1.0f / motion->speed;
    leg.startedAt = float(frames) * kFrameSeconds - motion->progress * leg.flightSeconds;
    motion->path.evaluate(0.0f, leg.start);
    motion->path.evaluate(motion->path.totalLength, leg.end);
    leg.bCross = dynamic_cast<const Sphereship*>(hopper) != nullptr;
    hopLeg = leg;
}

std::optional<float> Pilot::hopperPlace(Vec3 ship, float left, float right) const
{
    if (!hopLeg || moveLagSeconds < kLateLineSeconds)
        return std::nullopt;
    // How far into the hop (on the server) a move made now lands, and
    // where the boss is when the shots fired from there climb to it.
    const float lands = float(frames) * kFrameSeconds - hopLeg->startedAt + moveLagSeconds;
    const float climb = climbSeconds(hopLeg->end.y - ship.y);
    const float reached = std::clamp((lands + climb) / hopLeg->flightSeconds, 0.0f, 1.0f);
    const float under = hopLeg->start.x + (hopLeg->end.x - hopLeg->start.x) * reached;
    // The brood mother's rings cannot be stepped aside from, seen this
    // late: the ship stands a little towards the field's middle from under
    // it, still within its shell's width.
    if (!hopLeg->bCross)
        return std::clamp(under + (under > (left + right) / 2.0f ? -kBroodLean : kBroodLean), left, right);
    // The cross is fired at each rest, where the hop starts and where it
    // ends: around then the ship keeps out of its downward beam's cone,
    // on the side the boss comes from or goes to, for as long as a move
    // landing early or late may take.
    const bool bLeaving = lands < kCrossClearsAfter;
    const bool bArriving = lands > hopLeg->flightSeconds - kCrossBeforeRest;
    if (!bLeaving && !bArriving)
        return std::clamp(under, left, right);
    const Vec3& rest = bLeaving ? hopLeg->start : hopLeg->end;
    const Vec3& other = bLeaving ? hopLeg->end : hopLeg->start;
    const float reach = std::sin(Sphereship::kBeamWidth / 2.0f) * std::max(rest.y - ship.y, 0.0f) +
                        PlayerObject::kCircleRadius + kCrossMargin;
    const float side = other.x < rest.x ? -1.0f : 1.0f;
    float aside = rest.x + side * reach;
    if (aside < left || aside > right)
        aside = rest.x - side * reach;
    return std::clamp(std::fabs(under - rest.x) > reach ? under : aside, left, right);
}

Pilot::Slack Pilot::landingSlack() const
{
    if (!bOrdinaryWave || moveLagSeconds < kLateLineSeconds)
        return {};
    return {kEggLandsEarly, kEggLandsLate};
}

float Pilot::pointerSpeed() const
{
    return landingSlack().early > 0.0f ? kEggPointerSpeed : kPointerSpeed;
}

bool Pilot::shieldedOnLanding(const PlayerObject& ship) const
{
    if (ship.state != PlayerObject::STATE_PLAYING)
        return true;
    if (ship.specials())
        for (ChildIterator walk(ship.specials()); !walk.done(); walk.next())
            if (const auto* ring = dynamic_cast<const ShipRing*>(walk.current()))
                return float(ring->remaining) - moveLagSeconds > kRingLeftOnLanding;
    return false;
}

void Pilot::shunGifts(WorldController& controller, const PlayerInfo* player, std::vector<Threat>& threats) const
{
    forEachObjectIn(controller.layer(WorldController::LAYER_PICKUP), [&](GameObject& pickup) {
        const auto* gift = dynamic_cast<const CollectibleGift*>(&pickup);
        if (!gift || worthTaking(pickup, player))
            return;
        Threat threat{gift->position.x, gift->position.y, gift->pickupRadius(), kShotWarningSeconds};
        threat.vx = gift->velocity.x;
        threat.vy = gift->velocity.y;
        threats.push_back(threat);
    });
}

bool Pilot::swapsWeapon(const GameObject& pickup, const PlayerInfo* player)
{
    const auto* gift = dynamic_cast<const CollectibleGift*>(&pickup);
    const PlayerObject* ship = player ? player->getShip() : nullptr;
    return gift && ship && gift->type != ship->weaponType();
}
