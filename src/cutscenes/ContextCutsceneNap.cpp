/*
 * Builds the nap scene, in which the ship follows a four-point curved route while the camera stays
 * still. pathProgress chooses how far along the route the ship is, and headingOffset adds a
 * sideways rock to the route's own heading. Both interpolators are moved only through setTarget at
 * cue times. Each tick advances them, then places the ship from the route, so all movement comes
 * from these two values. The asteroid turns at a steady rate, and skid() plays a sound panned to
 * the right edge.
 */
#include "cutscenes/ContextCutsceneNap.h"

#include "core/FormatString.h"
#include "cutscenes/CutsceneEvents.h"
#include "cutscenes/CutscenePropSpaceship360.h"
#include "cutscenes/PropSprites.h"
#include "media/KivGraphics.h"
#include "text/Language.h"
#include "world/GameObject.h"

#include <numbers>

namespace {

// Slow at both ends: (1 - cos(pi p)) / 2.
constexpr int32_t kSmoothEasing = 5;
// Radians per second.
constexpr float kAsteroidTurn = 0.25f;
// Rate 0 keeps the thrust's own rate.
constexpr float kOwnRate = 0.0f;

}  // namespace

ContextCutsceneNap::ContextCutsceneNap() : pathProgress(1.0f, kSmoothEasing), headingOffset(1.0f, kSmoothEasing)
{
    const float w = float(KivGraphics::active()->designWidth / 2);
    const float h = float(KivGraphics::active()->designHeight / 2);
    // The route starts below the bottom edge, passes right of the middle and then through the
    // asteroid's spot at (-0.1w, 0). It ends beyond the top right corner at (w, 1.3h).
    path.addPoint(Vec3{-0.75f * w, -1.3f * h, 0.0f}, Vec3{0.0f, 200.0f, 0.0f});
    path.addPoint(Vec3{0.25f * w, 0.0f, 0.0f}, Vec3{300.0f, 300.0f, 0.0f});
    path.addPoint(Vec3{-0.1f * w, 0.0f, 0.0f}, Vec3{400.0f, 0.0f, 0.0f});
    path.addPoint(Vec3{w, 1.3f * h, 0.0f}, Vec3{200.0f, 200.0f, 0.0f});

    addStarfield();
    pShip = new CutscenePropSpaceship360;
    pSpeaker = pShip;
    pProps->addChild(pShip);
    pAsteroid = new Renderable;
    pAsteroid->setSkin(propSkin(u"asteroid:40"));
    pAsteroid->setPosition(Vec3{-0.1f * w, 0.0f, 0.0f});
    pAsteroid->setScaleXY(1.5f);
    pProps->addChild(pAsteroid);
}

void ContextCutsceneNap::tickContents(double time, double dt)
{
    // Scaled by dt, so the asteroid turns 0.25 radians per second whatever the frame rate.
    pAsteroid->rotation.z += kAsteroidTurn * float(dt);
    pAsteroid->updateXform();
    // The interpolators tick before the route is read, so the ship's placement uses this frame's
    // values and not last frame's.
    headingOffset.tick(time, dt);
    pathProgress.tick(time, dt);
    float heading = 0.0f;
    // Converts the share of the route into a distance along it. evaluate writes the ship's
    // position and the route's heading at that distance.
    path.evaluate(path.totalLength * pathProgress.value, pShip->position, &heading);
    pShip->updateXform();
    // The offset is added after the route's heading, so the rocking turns the ship without moving
    // it off the route.
    pShip->heading = heading + headingOffset.value;

    if (cueAt(2.0))
        pathProgress.setTarget(0.3f, 0.5f);
    if (cueAt(3.5)) {
        skid(0.0f);
        pShip->thrust.setTarget(0.25f, kOwnRate);
    }
    // Rocks a quarter-π right, then a quarter-π left, then settles back to 0: three targets, one
    // second apart.
    if (cueAt(5.0))
        headingOffset.setTarget(std::numbers::pi_v<float> / 4.0f, 4.0f);
    if (cueAt(5.5))
        headingOffset.setTarget(-std::numbers::pi_v<float> / 4.0f, 2.0f);
    if (cueAt(6.5))
        headingOffset.setTarget(0.0f, 4.0f);
    if (cueAt(7.5)) {
        playSound(u"loseClothing");
        pShip->thrust.setTarget(1.0f, kOwnRate);
        // Moves from 0.3 to 0.65 of the route, bringing the ship onto the asteroid.
        pathProgress.setTarget(0.65f, 1.0f);
    }
    if (cueAt(8.0))
        pShip->thrust.setTarget(0.25f, kOwnRate);
    if (cueAt(10.5))
        speechBubble(false, text(STR_CUTSCENENAP1), 3.0);
    if (cueAt(13.5))
        narrate(0, text(STR_CUTSCENENAP2), 1.0);
    if (cueAt(15.5))
        narrate(0, text(STR_CUTSCENENAP3), 1.0);
    if (cueAt(17.5)) {
        skid(-0.5f);
        pShip->thrust.setTarget(1.0f, kOwnRate);
        // Target 1.0 is the end of the route, past the top right corner.
        pathProgress.setTarget(1.0f, 0.75f);
    }
    if (cueAt(19.5))
        narrate(0, text(STR_CUTSCENENAP4), 2.0);
    if (cueAt(kWipeTime)) {
        closingWipe();
        fadeOutMusic();
    }
    if (cueAt(kEndTime))
        bFinished = true;

    KivBase::tick(time, dt);
}

// The skid is heard from the right edge wherever the ship is.
void ContextCutsceneNap::skid(float pitchOffset)
{
    const float w = float(KivGraphics::active()->designWidth / 2);
    CutsceneEvents::tell(time, "sound", formatString(u"skid at x %.0f, frequency x%.2f", double(w),
                                                     double(1.0f + pitchOffset)));
    playSoundPanned(u"skid", w, pitchOffset, pitchOffset);
}
