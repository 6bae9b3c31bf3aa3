#pragma once
// The players of a fought game, one pilot a client: each reads its own
// machine's world, as a player reads the screen, and moves the pointer and
// holds the buttons. It plays as a patient player does: it lines up under
// the nearest target that its shots can hurt now, where no part that only
// stops shots (a boss's gun arm) stands in the way, fires while such a
// target is above the ship and lets the gun cool before it overheats; it
// goes for a pick-up that falls within reach, steps aside or up from the
// enemy shots and enemies coming at it, and launches its missiles at a boss
// or into a big crowd of birds.

#include "world/ControlSource.h"
#include "media/Vec3.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

class GameObject;
class HitCircle;
class LoopbackWorld;
class NetRole;
class PlayerInfo;
class PlayerObject;
class UfoBoss;
class WorldController;

class Pilot {
public:
    // The controls of client i for the next frame.
    PlayerControls steer(LoopbackWorld& world, int client);

private:
    // A shot or an enemy, where it is, how far it reaches, for how long it
    // may be trusted to keep its heading and how fast it moves (from where
    // it was in the frame before).
    struct Threat {
        float x;
        float y;
        float reach;
        float warning;
        float vx = 0.0f;
        float vy = 0.0f;
        // A beam reaches along this heading from where it stands, in a cone
        // this wide (radians), from when it opens to when it closes
        // (seconds from now): cone 0 for a shot or enemy.
        float heading = 0.0f;
        float cone = 0.0f;
        float opensIn = 0.0f;
        float closesIn = 0.0f;
    };
    // What the ship's shots may hurt: where a shot fired now would find it
    // (ahead of it when it moves), how wide it is to a shot and how far off
    // that guess may be (the faster it moves and the longer the shot takes,
    // the further).
    struct Target {
        float x;
        float y;
        float width;
        float spread;
        // For a target whose path cannot be foreseen (one that circles or
        // weaves), where it was sideways in its track, in order: it may be
        // expected to pass the same places again.
        std::vector<float> pastX;
        // Where its centre is, for a beam, which strikes the circle in its
        // cone whose centre is nearest.
        float centreY = 0.0f;
    };
    // Where a target circle was, a few times a second for the last few
    // seconds, oldest first: how well its path can be foreseen.
    struct Track {
        std::vector<Vec3> places;
        int32_t lastFrame = 0;
    };
    // How far off the guess of where the circle will be in this many
    // seconds, led along its heading, proved in its track: the same guess
    // made that long ago, against where it went.
    float guessError(const Track& track, float seconds) const;
    // A part that only stops shots, as a boss's gun arm.
    struct Blocker {
        float x;
        float y;
        float width;
        // Its circle, for a beam's cone (one wholly above the top edge is
        // looked at for beams only).
        float centreY;
        float radius;
    };
    // A beam of the ship's weapon: its muzzle's offset aside, how far
    // aside its axis drifts per pixel it climbs, and how far aside its
    // cone opens per pixel.
    struct Beam {
        float aside;
        float drift;
        float opening;
    };
    // What beams the ship's weapon has (none for a weapon of shots).
    void lookAtBeams(const PlayerObject& ship);
    // How far aside of the ship the widest of its beams reaches this high.
    float beamReach(float height) const;
    // Of the ship's beams (at x), the share that would strike the target
    // rather than a blocker nearer the ship in its cone.
    float beamsClear(const Target& target, float x, Vec3 ship) const;
    // How high the ship flies: near the bottom, lower when a target comes
    // down close to that, at the bottom on a late line; high up for a while
    // when every target flies along the bottom, to draw them up after it.
    float shipLine(WorldController& controller);
    // The targets and blockers above the ship, in what the pilot sees now.
    void lookAtTargets(WorldController& controller, Vec3 ship);
    // How many targets a shot fired from x now may be expected to hurt.
    float hitChance(float x, Vec3 ship) const;
    // Where the ship's shots find the most to hurt (the ship would rather
    // be at a pick-up, pickupPlace).
    float bestShotX(WorldController& controller, Vec3 ship) const;
    // The pick-up that the ship goes for, if any: where it will be when a
    // move made now lands, and whether the ship flies there to meet it
    // (else it waits for it on its line). The weapon's upgrades that the
    // game hands out to catch up come before standing under a big bird,
    // whose fight they shorten many times over (a level 6 lightning gun
    // deals twelve times what a level 0 one does), and they sink past the
    // ship's line too fast to wait for each in turn (a ship that waited
    // for the final boss's eight caught two or three of them).
    struct PickupSpot {
        Vec3 at;
        bool bMeet;
    };
    std::optional<PickupSpot> pickupPlace(WorldController& controller, Vec3 ship, const PlayerInfo* player) const;
    // How the ship's shots climb, learnt from watching them (a weapon's
    // shot may start slowly and speed up).
    void timeShots(WorldController& controller, Vec3 ship);
    // How long a shot takes to climb this high above the ship (nothing for
    // a height at or below it).
    float climbSeconds(float height) const;
    // How fast the circle moves, from where it was in the frame before.
    Vec3 velocity(const HitCircle& circle) const;
    // Fire is held while the gun has heat to spare and released to let it
    // cool well before it overheats, which would lock it until fully cool.
    bool gunReady(const PlayerObject& ship);
    // Of the places beside the wanted one on the ship's line and above it,
    // the one least in the way of a threat, from where the ship is going now.
    Vec3 safestPlace(float wanted, float line, Vec3 ship, const std::vector<Threat>& threats, float left,
                     float right) const;
    // How much in the way of a ship at the place from one time to another
    // (seconds from now) the threat is: 1 when it hits, 0 when it passes by.
    static float danger(const Threat& threat, Vec3 place, float from, float until);
    // How much in the way of a ship at the place the beam's cone is.
    static float beamDanger(const Threat& beam, Vec3 place);
    // The worst danger of the threat on the ship's way from start to end,
    // each place looked at when the ship will be there.
    float wayDanger(const Threat& threat, Vec3 start, Vec3 end) const;
    std::vector<Threat> threatsOn(WorldController& controller);
    // Over a late line an enemy flying a curve, or held in a roaming shape
    // that flies one, is met where the curve takes it by the time a move
    // made now lands, and heading as it will then, not where its heading
    // seen now points (a bird that homes on where the ship stood turns on
    // the way). Whether it flies a curve.
    bool leadAlongCurve(const HitCircle& circle, Threat& threat) const;
    // Where a circle that flies a curve (its own, or that of the roaming
    // shape it holds its place in) will be this many seconds from now; none
    // when it flies none or, with bWithinCurve, when its curve ends before
    // then.
    std::optional<Vec3> placeAhead(const HitCircle& circle, float seconds, bool bWithinCurve) const;
    // Over a late line an enemy that circles or weaves, whose heading tells
    // nothing of where it will be, is taken to stay where it is and to pass
    // again wherever its track passed lately (the wheeling rings of birds).
    void keepOffTrack(WorldController& controller, const HitCircle& circle, std::vector<Threat>& threats) const;
    // Adds where each target circle is now to its track.
    void followTargets(WorldController& controller);

    int32_t frames = 0;
    int32_t lastMissileFrame = 0;
    float pointerX = 0.0f;
    float lagSeconds = 0.0f;
    bool bCooling = false;
    std::vector<Target> targets;
    // What the pilot remembers of an object is kept under its UID, which
    // its machine never hands out again: an address is, to whatever is
    // made next in the freed memory, so that a new shot would take an old
    // one's speed, and which one depends on where this run's memory lies.
    // An object without a UID is seen afresh every frame.
    // Where each of the ship's shots was in the frame before, and the sums
    // of the fit of their speed to their height: weight, x, y, x^2, x y.
    std::map<int32_t, float> shotsSeen;
    std::array<double, 5> shotFit{};
    std::vector<Blocker> blockers;
    // None for a weapon of shots.
    std::vector<Beam> beams;
    std::map<int32_t, Track> tracks;
    // Where each threat was in the frame before.
    std::map<int32_t, Vec3> lastSeen;

    // Staying alive.
    // How long a move made now takes to meet what the pilot sees now.
    float moveLagSeconds = 0.0f;
    // Where the pointer is held, upwards.
    float pointerY = 0.0f;
    // Whether the ship climbs to draw up the birds that chase it along its
    // line, and until which frame it keeps to that.
    bool bLuring = false;
    int32_t lureUntil = 0;

    // Offence.
    // Whether the ship flies to meet a pick-up this frame.
    bool bFetching = false;
    // Whether this is a boss's wave.
    bool bBossWave = false;
    // Whether the fire button is down this frame while the pilot wants to
    // fire: pressed anew each time the client has sent it let go, as a
    // press shoots at once and for less heat than a hold.
    bool trigger(const NetRole& client) const;
    // How far towards the sway the ship may stand off x (which its shots
    // hurt from) and still hurt: the whole sway when nothing is hurt from x
    // or over a late line.
    float swayRoom(float x, float sway, Vec3 ship, float chance) const;
    // Whether the pick-up is worth going for: not a gift that would swap
    // the weapon for a worse one.
    bool worthTaking(const GameObject& pickup, const PlayerInfo* player) const;

    // Under a flying saucer over a late line.
    // The ship sees a saucer's volleys a second late and its moves reach
    // the server a second later still: it cannot step aside from what it
    // sees, only be elsewhere by the time the shots aimed at it arrive. It
    // stands at these places beside the saucer's stop in turn, the next
    // from this long into the stop (on the server) on.
    struct SaucerSteps {
        std::vector<float> places;
        std::vector<float> landAfter;
        // Or, with a drift (units a second), the ship crosses under the
        // stop at that pace, passing its middle this long into the stop
        // (on the server) and going no further than the reach to either
        // side: a shot aimed at where it stood falls behind it.
        float drift = 0.0f;
        float driftMiddle = 0.0f;
        float driftReach = 0.0f;
    };
    // The steps under a saucer of that kind, or null for one the pilot
    // meets as any other target.
    static const SaucerSteps* saucerSteps(const UfoBoss& saucer);
    // The saucer's leg seen last: the motion's UID, when the client started
    // it (seconds of the pilot's frames), how long it flies, where it ends
    // and the steps under the stop there.
    struct SaucerLeg {
        int32_t uid = 0;
        float startedAt = 0.0f;
        float flightSeconds = 0.0f;
        float endX = 0.0f;
        const SaucerSteps* steps = nullptr;
        // Which way the ship crosses under the stop: on the way it came.
        float driftSide = 1.0f;
    };
    // Notes each new leg of a saucer in the pilot's world; forgets it when
    // no such saucer is left.
    void watchSaucer(WorldController& controller);
    // Where a move made now should take the ship under the saucer's coming
    // or current stop, kept within the field's left and right; nothing when
    // no saucer's leg is known or the line is timely.
    std::optional<float> saucerPlace(float left, float right) const;
    // A beam strikes the circle nearest the ship in its cone, and the
    // saucer's gun arms hang below it on either side: from a step aside an
    // arm is nearer, and it takes no damage. With a beam weapon the ship
    // stays right under the stop, since the arms it sees a second late in
    // the way tell nothing of the server's (a saucer with a plasma gun
    // lasted 3,000 s and more, and died in 700-2,000 s so).
    bool beamsUnderSaucer() const;
    std::optional<SaucerLeg> saucerLeg;

    // Under a big bird over a late line.
    // A move made now lands a second or two after what the pilot sees, and
    // the bird flies on meanwhile: chasing where it is seen keeps the ship
    // where the bird was, its shots missing and more of its ships lost.
    // The ship goes where the bird's flight, seen whole from its start,
    // will have taken it by the time its shots reach it. Nothing when no
    // bird is seen, or the line is timely and the weapon fires shots.
    // Where the ship stands seen now tells little of where it will stand
    // when its shots leave: over a late line, while the place lies within
    // the bird's flight seen, every shot fired on the way there or from it
    // has its chance and fire is held throughout (the fights took less
    // time); beyond the end of that flight, the bird's next flight unknown,
    // it fires only while the bird is seen above it.
    struct BirdSpot {
        float x;
        bool bForeseen;
    };
    std::optional<BirdSpot> birdPlace(WorldController& controller, float left, float right) const;
    // With a beam weapon under a big bird, on any line.
    // The beam strikes the circle nearest the ship in its narrow cone at
    // once, and the bird roams at 200 a second: the stretch it passed over
    // in the last seconds, where the pilot stands for a weaving target,
    // holds it a third of the time. The ship goes under where its flight
    // takes it by the time a move made now lands (a lightning gun's strikes
    // hit the big bird three times as often so).
    bool leadsBird() const;
    // How far ahead the bird's flight is followed for a ship this far
    // below it: the move's lag, and for shots their climb.
    float birdLeadSeconds(float height) const;

    // Under a boss that hops from place to place over a late line (the
    // brood mother, the sphere ship).
    // Its hop seen last: the motion's UID, when the client started it
    // (seconds of the pilot's frames), how long it flies, where it starts
    // and ends, and whether the boss fires its cross of beams at each rest.
    struct HopLeg {
        int32_t uid = 0;
        float startedAt = 0.0f;
        float flightSeconds = 0.0f;
        Vec3 start;
        Vec3 end;
        bool bCross = false;
    };
    // Notes each new hop of such a boss in the pilot's world; forgets it
    // when no such boss is left.
    void watchHopper(WorldController& controller);
    // Where a move made now should take the ship: under where the boss will
    // be when the shots fired there reach it, off to the side of a cross's
    // downward beam while it burns; nothing when no hop is known or the
    // line is timely.
    std::optional<float> hopperPlace(Vec3 ship, float left, float right) const;
    std::optional<HopLeg> hopLeg;

    // Among an ordinary wave's birds over a late line.
    // Birds lay eggs that fall straight down, seen a second or more after
    // they were laid, and a move made now lands up to a second earlier or
    // later than the lag measured: the ship keeps a seen egg's way clear for
    // that much longer either side of when its move should land.
    bool bOrdinaryWave = false;
    struct Slack {
        float early = 0.0f;
        float late = 0.0f;
    };
    // How much earlier and later than the measured lag a move made now is
    // taken to land: none on a timely line, under a boss, or before the
    // wave from which the eggs fall fast.
    Slack landingSlack() const;
    // How fast the pointer moves: slower there, so that a move held up and
    // landing all at once makes a short jump.
    float pointerSpeed() const;

    // Coming back after a lost life, over a late line.
    // The ship comes back where the pointer is, inside a shield ring for its
    // first seconds: nothing a move lands on while the ring holds can hurt
    // it, and stepping out of the way of the shots seen then only takes the
    // ship off its places under a saucer's stop or under what its shots
    // hurt (kept to the saucers alone, 46 lossy wave ranges took 5 % more
    // time and lost 4 % more ships; of 21 whole games 13 won against 14).
    // Whether a move made now lands while the ship is down or its ring
    // still shields it (the ring, as all else, is seen the lag late).
    bool shieldedOnLanding(const PlayerObject& ship) const;

    // Against the final boss, on any line.
    // Its shell holds five stages of hit points, and each stage it loses
    // drops two weapon gifts and two atoms that sink over the whole field:
    // the shell is fought with whatever level the ship keeps (a level 1
    // default gun hurt it 40 % of what a level 7 one did), and by the
    // weapon more than by the level (kWeaponsBestOnFinalBoss). It fetches
    // every atom and every gift worth taking wherever it falls, a better
    // weapon first, and keeps clear of a gift that would swap its weapon
    // for a worse one (passing through one left it a level 0 laser or
    // lightning gun for the rest of the fight).
    bool bFinalBoss = false;
    // Whether the pick-up is a gift of another weapon than the ship's.
    static bool swapsWeapon(const GameObject& pickup, const PlayerInfo* player);
    // The gifts the ship should not touch, which would swap its weapon for
    // a worse one, as threats on its way, on every wave.
    void shunGifts(WorldController& controller, const PlayerInfo* player, std::vector<Threat>& threats) const;
};
