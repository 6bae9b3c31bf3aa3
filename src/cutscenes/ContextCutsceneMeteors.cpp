/*
 * Builds the lava-belt scene from one timeline that tickContents replays every frame. Hand-written
 * time windows drive the ship, the diving rock and the knock, and impact() runs once when the rock
 * reaches the ship. The kCues table covers the bubbles, narrations, shakes, pans and the shower. w
 * and h, half the design width and height, are set once in the constructor and scale every
 * position. pBigAsteroid is shared between tickContents and impact(): only it is non-null between
 * 6.001 s and the impact, and tickContents moves it only while it is non-null.
 */
#include "cutscenes/ContextCutsceneMeteors.h"

#include "core/FormatString.h"
#include "cutscenes/CutsceneEvents.h"
#include "cutscenes/CutscenePropAsteroidLava.h"
#include "cutscenes/CutscenePropSpaceship360.h"
#include "media/BlendCamera.h"
#include "media/KivGraphics.h"
#include "text/Language.h"
#include "world/EffectRandom.h"
#include "world/EffectSpawners.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Linear pans keep pace with the ship; the knock eases out; the last two
// pans ease in and out.
constexpr int kLinear = 1;
constexpr int kEaseOut = 3;
constexpr int kEaseInOut = 6;

constexpr double kShakeStrength = 0.05;
constexpr double kShakeSeconds = 1.0;

// Keeps the progress within 0 to 1, so a frame that lands just outside a window never pushes a
// prop past its end point.
float clamp01(float value)
{
    return std::clamp(value, 0.0f, 1.0f);
}

// SHOWER also pans, and SHAKE_AND_NARRATE also narrates, so a single table entry can fire two
// effects at the same moment.
enum Action { BUBBLE, NARRATE, SHAKE, PAN, SHOWER, SHAKE_AND_NARRATE };

struct Cue {
    double time;
    Action action;
    int key;
    double seconds;
};

// Each entry fires once, when cueAt reaches its time. For SHAKE the key and seconds are not read,
// and for PAN and SHOWER only the seconds are read, as the pan's duration. The shower is timed by
// its entry here, not by kShowerTime.
constexpr Cue kCues[] = {
    {10.001, BUBBLE, STR_CUTSCENEMETEORS1, 2.0},
    {12.001, BUBBLE, STR_CUTSCENEMETEORS2, 5.0},
    {17.001, BUBBLE, STR_CUTSCENEMETEORS3, 3.0},
    {19.001, SHAKE, 0, 0.0},
    {20.001, NARRATE, STR_CUTSCENEMETEORS4, 3.0},
    {23.001, BUBBLE, STR_CUTSCENEMETEORS5, 2.0},
    {25.001, NARRATE, STR_CUTSCENEMETEORS6, 3.0},
    {29.001, NARRATE, STR_CUTSCENEMETEORS7, 3.0},
    {30.001, PAN, 0, 4.0},
    {32.001, SHOWER, 0, 4.0},
    {35.001, SHAKE_AND_NARRATE, STR_CUTSCENEMETEORS8, 3.0},
};

}  // namespace

ContextCutsceneMeteors::ContextCutsceneMeteors()
    : w(float(KivGraphics::active()->designWidth / 2)), h(float(KivGraphics::active()->designHeight / 2))
{
    addStarfield();
    pShip = new CutscenePropSpaceship360;
    pShip->heading = 0.0f;
    pSpeaker = pShip;
    pProps->addChild(pShip);
}

void ContextCutsceneMeteors::tickContents(double time, double dt)
{
    const auto t = float(time);

    // The ship comes in from the left and settles mid-screen at 4.001 s.
    if (cueAt(0.001))
        panCamera(Vec3{4.0f * w, 0.0f, 0.0f}, kLinear, 4.0);
    if (time >= 0.001 && time < 4.001) {
        // Eases as (1 - cos πp) / 2. At p = 0 the ship is at x = -2w, at p = 0.5 it is at w, and
        // at p = 1 it is at 4w, where the linear cruise below picks it up.
        const float p = clamp01((t - 0.001f) * 0.25f);
        const float e = 0.5f * std::sin(kPi * p + 1.5f * kPi) + 0.5f;
        pShip->setPosition(Vec3{-2.0f * w + 6.0f * w * e, 0.0f, 0.0f});
    }
    // Then it cruises on with the camera.
    if (cueAt(4.001))
        panCamera(Vec3{8.0f * w, 0.0f, 0.0f}, kLinear, 4.0);
    if (time >= 4.001 && time < 8.001) {
        // Linear, from 4w to 8w over four seconds. This matches the 4w-per-4s linear camera pan,
        // so the ship holds its place on screen.
        const float p = clamp01((t - 4.001f) / (8.001f - 4.001f));
        pShip->setPosition(Vec3{4.0f * w + 4.0f * w * p, 0.0f, 0.0f});
    }
    // The rock dives from above the upper right corner onto the ship.
    if (cueAt(6.001)) {
        // Built with zero position and velocity, because the window below sets its position every
        // frame until the impact.
        pBigAsteroid = new CutscenePropAsteroidLava(Vec3{}, Vec3{});
        pBigAsteroid->rotation.z = kPi;
        pBigAsteroid->updateXform();
        pProps->addChild(pBigAsteroid);
    }
    // The pointer check matters because impact() clears the pointer, and the time window alone
    // would otherwise reach a cleared rock.
    if (pBigAsteroid && time >= 6.001 && time < kImpactTime) {
        const float p = clamp01((t - 6.001f) / (8.001f - 6.001f));
        // Goes from (9w, 2h) at 6.001 s to (8w, 0) at 8.001 s, the very point where the cruising
        // ship arrives at the same moment.
        pBigAsteroid->setPosition(Vec3{9.0f * w - w * p, 2.0f * h - 2.0f * h * p, 0.0f});
    }
    if (cueAt(kImpactTime))
        impact();
    // The knock throws the ship right; the camera follows the same curve.
    if (time >= kImpactTime && time < 10.001) {
        // Eases out as 1 - (1 - p)² over two seconds, moving the ship from 8w to 9w: at p = 0.5 it
        // is at 8.75w. impact() pans the camera to 9w with the same duration.
        const float p = clamp01((t - 8.001f) * 0.5f);
        const float e = 1.0f - (1.0f - p) * (1.0f - p);
        pShip->setPosition(Vec3{8.0f * w + w * e, 0.0f, 0.0f});
    }

    // The whole table is scanned every tick, and cueAt decides which entries fire on this frame.
    for (const Cue& cue : kCues) {
        if (!cueAt(cue.time))
            continue;
        switch (cue.action) {
        case BUBBLE:
            speechBubble(false, text(cue.key), cue.seconds);
            break;
        case NARRATE:
            narrate(0, text(cue.key), cue.seconds);
            break;
        case SHAKE:
            shake();
            break;
        case PAN:
            panCamera(Vec3{10.0f * w, 0.0f, 0.0f}, kEaseInOut, cue.seconds);
            break;
        case SHOWER:
            spawnShower();
            panCamera(Vec3{10.0f * w, 0.0f, 0.0f}, kEaseInOut, cue.seconds);
            break;
        case SHAKE_AND_NARRATE:
            shake();
            narrate(0, text(cue.key), cue.seconds);
            break;
        }
    }
    // cueAt fires each of these at most once; the wipe starts two seconds before the scene reports
    // that it has finished.
    if (cueAt(kWipeTime)) {
        closingWipe();
        fadeOutMusic();
    }
    if (cueAt(kEndTime))
        bFinished = true;

    KivBase::tick(time, dt);
}

void ContextCutsceneMeteors::impact()
{
    // Three fragments fly off down-left, down and down-right from where the
    // rock struck (at the origin, should the rock's own frame have been skipped).
    const Vec3 struck = pBigAsteroid ? pBigAsteroid->position : Vec3{};
    struct Fragment {
        float angle;
        float scale;
    };
    // The angles, 202.5°, 247.5° and 292.5°, point down-left, straight down and down-right. Each
    // fragment leaves at 100 units along its angle, turned to face the way it flies.
    for (const Fragment& fragment : {Fragment{9.0f * kPi / 8.0f, 0.35f}, Fragment{11.0f * kPi / 8.0f, 0.55f},
                                     Fragment{13.0f * kPi / 8.0f, 0.3f}}) {
        auto* piece = new CutscenePropAsteroidLava(
            struck, Vec3{100.0f * std::cos(fragment.angle), 100.0f * std::sin(fragment.angle), 0.0f});
        piece->rotation.z = fragment.angle;
        piece->updateXform();
        piece->setScaleXY(fragment.scale);
        pProps->addChild(piece);
    }
    if (pBigAsteroid) {
        // Marks the rock dead and drops the pointer, which ends the steering window in
        // tickContents.
        pBigAsteroid->bDead = true;
        pBigAsteroid = nullptr;
    }
    pProps->addChild(makeExplosionBurst(5, pShip->position, 10.0f, 50.0f, 0.0f, 2.0f * kPi, 1.5f, 3.0f,
                                        0xFFFFFFFF, 1.0, 2.0));
    playSound(u"bonk");
    playSound(u"rock1");
    panCamera(Vec3{9.0f * w, 0.0f, 0.0f}, kEaseOut, 2.0);
    pShip->thrust.setTarget(0.25f, 0.0f);
}

void ContextCutsceneMeteors::shake()
{
    // Resetting shakeTime to zero restarts the shake even if an earlier one is still running.
    BlendCamera* camera = blendCamera();
    camera->shakeStrength = kShakeStrength;
    camera->shakeDuration = kShakeSeconds;
    camera->shakeTime = 0.0;
    CutsceneEvents::tell(time, "shake", formatString(u"%.2f for %.1f s", kShakeStrength, kShakeSeconds));
}

void ContextCutsceneMeteors::spawnShower()
{
    // Draws from the effect generator in a fixed order: y, then x, then rotation. Changing that
    // order changes every rock.
    for (int i = 0; i < kShowerRocks; ++i) {
        // s rises from 0 to 1 over the first 50 rocks and stays at 1 for the last 25. Later rocks
        // start further right, move faster, between 100 and 300 units, and are larger, from 0.25
        // up to 1.5.
        const float s = clamp01(float(i) / 50.0f);
        const float y = -h + 2.0f * h * effectRandom();
        const float lo = 2.5f * w * s;
        const float hi = 0.5f * w + 5.5f * w * s;
        // Rock 0 starts between 11.1w and 11.6w. From rock 50 on, rocks start between 13.6w and
        // 17.1w.
        const float x = 11.1f * w + lo + effectRandom() * (hi - lo);
        auto* rock = new CutscenePropAsteroidLava(Vec3{x, y, 0.0f}, Vec3{-100.0f - 200.0f * s, 0.0f, 0.0f});
        // The heading is random within a quarter turn either way of π, from 3π/4 to 5π/4.
        rock->rotation.z = kPi - kPi / 4.0f + effectRandom() * kPi / 2.0f;
        rock->updateXform();
        rock->setScaleXY(0.25f + 1.25f * s);
        pProps->addChild(rock);
    }
}
